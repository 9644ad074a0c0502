// A save that fails at the end of a run: the user is asked at a close; where nobody
// can answer, the unsaved memos go to the rescue folder before the program ends.
#include "CommandGuard.h"
#include "HeldMemo.h"
#include "RescueFolder.h"
#include "SaveFailure.h"
#include "TF_Main.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <ctime>

void TF_Main::CloseUnattended()
{
    Unattended = true;
    // A question or message box that waits for an answer nobody gives.
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    close();
}

bool TF_Main::SaveBeforeClose()
{
    // The end after a signal saves in EndRun, without a question.
    if (Unattended || FirstShow || !Presenter || RunEnded)
        return true;
    for (;;) {
        try {
            CommitAndWriteFiles();
            return true;
        } catch (const std::exception& error) {
            const TSaveFailureChoice choice
                = Dialogs.AskAfterFailedSave(this, SaveFailureQuestion(QString::fromUtf8(error.what())));
            if (Unattended)
                return true; // a signal dismissed the question: EndRun keeps the memos
            if (choice == TSaveFailureChoice::KeepOpen)
                return false;
            if (choice == TSaveFailureChoice::RescueAndEnd) {
                QString message;
                if (KeepUnsavedMemos(error.what(), &message)) {
                    Dialogs.ShowError(this, message);
                    RescuedAtClose = true;
                    return true;
                }
                // No place took them: the user decides again rather than lose them.
                if (Unattended)
                    return true; // EndRun tries once more
                if (Dialogs.AskAfterFailedRescue(this, message) == TSaveFailureChoice::KeepOpen)
                    return false;
            }
        }
    }
}

bool TF_Main::EndRun()
{
    // A window that was never shown never showed a memo: committing its empty
    // editor would wipe the selected memo, and its settings were never read.
    if (RunEnded || FirstShow || !Presenter)
        return true;
    RunEnded = true;
    if (RescuedAtClose)
        return false;
    try {
        CommitAndWriteFiles();
        return true;
    } catch (const std::exception& error) {
        QString message;
        KeepUnsavedMemos(error.what(), &message);
        Dialogs.ShowError(this, message);
        return false;
    }
}

bool TF_Main::KeepUnsavedMemos(const char* error, QString* message)
{
    THeldMemo held;
    held.Memo = Presenter->HeldMemo();
    held.TopPos = Presenter->HeldTopPos();
    held.Caption = Presenter->HeldCaption();
    TRescueChoice rescue;
    QString rescueError;
    if (HasUnsavedMemos(Presenter->Pages(), held)) {
        try {
            rescue = WriteRescue(
                Presenter->Pages(), held, DataFolderPath, TRescuePlaces::FromEnvironment(), std::time(nullptr));
        } catch (const std::exception& failure) {
            rescueError = QString::fromUtf8(failure.what());
        }
    }
    *message = ShutdownFailureMessage(
        QString::fromUtf8(error), QFile::decodeName(rescue.Folder.c_str()), rescueError, rescue.Lasting);
    // Said on stderr first: the message box may wait for somebody who is not there.
    std::fprintf(stderr, "Rivuka: %s\n", message->toUtf8().constData());
    std::fflush(stderr);
    return rescueError.isEmpty();
}
