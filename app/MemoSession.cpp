/*
 * Ties the presenter, the settings and the seals to one data folder and settles what becomes of
 * the memos when a run ends. A close, the end of the run and the end of the desktop session all
 * write through CommitAndWriteFiles, and an exception from it can lead to KeepUnsavedMemos. A
 * rescue made at the close is remembered, so that the later EndRun neither writes nor rescues
 * again.
 */
#include "MemoSession.h"

#include "DataFileNames.h"
#include "EarlierVersions.h"
#include "ErrorText.h"
#include "FileNameEx.h"
#include "HeldMemo.h"
#include "MemoSeals.h"
#include "RescueFolder.h"

#include <QFile>
#include <cstdio>
#include <ctime>

// The initialisers read Folder because dataFolder has been moved from by then. Members are
// destroyed in reverse order, so the presenter goes before the seals it points to.
TMemoSession::TMemoSession(std::string dataFolder, TMemoEditor& editor, TMemoView& view, QObject* parent)
    : QObject(parent)
    , Folder(std::move(dataFolder))
    , Seal(std::make_unique<TSealRun>(Folder))
    , Presenter(std::make_unique<TMemoPresenter>(Folder, editor, view))
{
    Presenter->SetSeals(&Seal->Seals);
    Presenter->SetHeldMemoFile(THeldMemo::FileOf(Folder));
    Presenter->SetCommitted([this] { emit Committed(); });
}

// Defined here because the header only declares TSealRun, and unique_ptr needs the whole type to
// delete it.
TMemoSession::~TMemoSession() = default;

std::string TMemoSession::SettingsPath() const
{
    TFileNameEx name;
    name.SetFolder(Folder);
    name.SetFileName(SettingsFileName);
    return name.FullPath();
}

const TMainSettings& TMemoSession::LoadSettings()
{
    Values = TMainSettings::Read(SettingsPath());
    Presenter->Pages().SetTabIndex(Values.TabIndex);
    Presenter->SetTopTrim(Values.TopTrim);
    Presenter->SetTitleAlignLeft(Values.TitleAlignLeft);
    Presenter->Hold(THeldMemo::ReadOf(Folder));
    Seal->KeepKeysInKeyring(Values.SealKeyring);
    // A negative size means the default, while 0 is passed on as 0. The widening comes before the
    // multiplication: 2048 MB is 2147483648 bytes, one more than a 32-bit int holds.
    const int budgetMB = Values.BackupSizeMB >= 0 ? Values.BackupSizeMB : EarlierVersions::DefaultSizeBudgetMB;
    EarlierVersions::SetSizeBudget(std::uint64_t(budgetMB) * 1024 * 1024);
    return Values;
}

void TMemoSession::OpenReadOnly()
{
    ReadOnlyData = true;
    Presenter->SetReadOnly(true);
}

void TMemoSession::Save()
{
    Presenter->Save();
    emit Saved();
}

void TMemoSession::CommitAndWriteFiles()
{
    if (ReadOnlyData)
        return;
    // The commit comes before SavePages so that the text still in the editor reaches its page
    // first. A throw at any step skips the rest, and Saved is not emitted.
    Presenter->CommitCurrentMemo();
    Presenter->SavePages();
    Values.TabIndex = Presenter->Pages().GetTabIndex();
    Values.TopTrim = Presenter->TopTrim();
    Values.TitleAlignLeft = Presenter->TitleAlignLeft();
    Values.Write(SettingsPath());
    Presenter->Held().Write(THeldMemo::FileOf(Folder));
    emit Saved();
}

bool TMemoSession::SaveBeforeClose(const TAsk& askAfterSave, const TAsk& askAfterRescue)
{
    // The end after a signal saves in EndRun, without a question.
    if (Unattended || !Started || RunEnded)
        return true;
    for (;;) {
        try {
            CommitAndWriteFiles();
            return true;
        } catch (const std::exception& error) {
            const TSaveFailureChoice choice = askAfterSave(SaveFailureQuestion(ErrorText(error)));
            if (Unattended)
                return true; // a signal dismissed the question: EndRun keeps the memos
            if (choice == TSaveFailureChoice::KeepOpen)
                return false;
            if (choice == TSaveFailureChoice::RescueAndEnd) {
                QString message;
                if (KeepUnsavedMemos(ErrorText(error), &message)) {
                    emit EndFailed(message);
                    RescuedAtClose = true;
                    return true;
                }
                // No place took them: the user decides again rather than lose them.
                if (Unattended)
                    return true; // EndRun tries once more
                // Any answer but KeepOpen goes round the loop and tries the data folder again.
                if (askAfterRescue(message) == TSaveFailureChoice::KeepOpen)
                    return false;
            }
        }
    }
}

bool TMemoSession::EndRun()
{
    if (RunEnded || !Started)
        return true;
    // Set before the write, so that a repeated call, even one from a slot of EndFailed, returns at
    // the first test.
    RunEnded = true;
    if (RescuedAtClose)
        return false;
    try {
        CommitAndWriteFiles();
        return true;
    } catch (const std::exception& error) {
        QString message;
        KeepUnsavedMemos(ErrorText(error), &message);
        emit EndFailed(message);
        return false;
    }
}

void TMemoSession::SaveForSessionEnd()
{
    // RunEnded stays untouched here, so an EndRun that follows still writes.
    if (!Started)
        return;
    // The session may end without anybody to read a question.
    try {
        CommitAndWriteFiles();
    } catch (const std::exception& error) {
        QString message;
        KeepUnsavedMemos(ErrorText(error), &message);
        emit EndFailed(message);
    }
}

bool TMemoSession::KeepUnsavedMemos(const QString& error, QString* message)
{
    const THeldMemo held = Presenter->Held();
    TRescueChoice rescue;
    QString rescueError;
    // With nothing unsaved, the folder and rescueError both stay empty: the message is the error
    // alone and the result is true.
    if (HasUnsavedMemos(Presenter->Pages(), held)) {
        try {
            rescue = WriteRescue(Presenter->Pages(), held, Folder, TRescuePlaces::FromEnvironment(), std::time(nullptr));
        } catch (const std::exception& failure) {
            rescueError = ErrorText(failure);
        }
    }
    *message = ShutdownFailureMessage(
        error, QFile::decodeName(rescue.Folder.c_str()), rescueError, rescue.Lasting);
    // Said on stderr first: the message box may wait for somebody who is not there.
    std::fprintf(stderr, "Rivuka: %s\n", message->toUtf8().constData());
    std::fflush(stderr);
    return rescueError.isEmpty();
}
