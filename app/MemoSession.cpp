#include "MemoSession.h"

#include "DataFileNames.h"
#include "FileNameEx.h"
#include "HeldMemo.h"
#include "RescueFolder.h"

#include <QFile>
#include <cstdio>
#include <ctime>

TMemoSession::TMemoSession(std::string dataFolder, TMemoEditor& editor, TMemoView& view, QObject* parent)
    : QObject(parent)
    , Folder(std::move(dataFolder))
    , Presenter(std::make_unique<TMemoPresenter>(Folder, editor, view))
{
    Presenter->SetHeldMemoFile(SettingsPath());
    Presenter->SetCommitted([this] { emit Committed(); });
}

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
    Presenter->Hold(THeldMemo::Read(SettingsPath()));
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
    Presenter->CommitCurrentMemo();
    Presenter->SavePages();
    Values.TabIndex = Presenter->Pages().GetTabIndex();
    Values.TopTrim = Presenter->TopTrim();
    Values.TitleAlignLeft = Presenter->TitleAlignLeft();
    Values.Write(SettingsPath());
    Presenter->Held().Write(SettingsPath());
    emit Saved();
}

bool TMemoSession::SaveBeforeClose(const TAsk& ask)
{
    // The end after a signal saves in EndRun, without a question.
    if (Unattended || !Started || RunEnded)
        return true;
    for (;;) {
        try {
            CommitAndWriteFiles();
            return true;
        } catch (const std::exception& error) {
            const TSaveFailureChoice choice = ask(SaveFailureQuestion(QString::fromUtf8(error.what())));
            if (Unattended)
                return true; // a signal dismissed the question: EndRun keeps the memos
            if (choice == TSaveFailureChoice::KeepOpen)
                return false;
            if (choice == TSaveFailureChoice::RescueAndEnd) {
                KeepUnsavedMemos(error.what());
                RescuedAtClose = true;
                return true;
            }
        }
    }
}

bool TMemoSession::EndRun()
{
    if (RunEnded || !Started)
        return true;
    RunEnded = true;
    if (RescuedAtClose)
        return false;
    try {
        CommitAndWriteFiles();
        return true;
    } catch (const std::exception& error) {
        KeepUnsavedMemos(error.what());
        return false;
    }
}

void TMemoSession::SaveForSessionEnd()
{
    if (!Started)
        return;
    // The session may end without anybody to read a question.
    try {
        CommitAndWriteFiles();
    } catch (const std::exception& error) {
        KeepUnsavedMemos(error.what());
    }
}

void TMemoSession::KeepUnsavedMemos(const char* error)
{
    const THeldMemo held = Presenter->Held();
    QString folder, rescueError;
    if (HasUnsavedMemos(Presenter->Pages(), held)) {
        try {
            folder = QFile::decodeName(WriteRescue(Presenter->Pages(), held, Folder, std::time(nullptr)).c_str());
        } catch (const std::exception& failure) {
            rescueError = QString::fromUtf8(failure.what());
        }
    }
    const QString message = ShutdownFailureMessage(QString::fromUtf8(error), folder, rescueError);
    // Said on stderr first: the message box may wait for somebody who is not there.
    std::fprintf(stderr, "Rivuka: %s\n", message.toUtf8().constData());
    std::fflush(stderr);
    emit EndFailed(message);
}
