// TMemoSession: a run of Rivuka on one data folder, without widgets: the presenter
// of the pages and memos, the settings, the held memo across runs, read-only mode,
// and the saving: the user's save, the writes at the end of a run, and what happens
// when they fail (ask at a close by the user, else the rescue folder).
//
// The windows observe it: they show what the presenter tells its view, react to
// Committed and Saved (the safety net), show the message of EndFailed, and answer
// the one question they are handed (SaveBeforeClose). Nothing here calls a window.
//
// Ownership: the session owns the presenter (which owns the pages); the editor and
// the view are the caller's and outlive it. Texts are code page 932 bytes.
#pragma once

#include "MainSettings.h"
#include "MemoPresenter.h"
#include "SaveFailure.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

struct TSealRun;

class TMemoSession : public QObject
{
    Q_OBJECT
public:
    // Reads every page data file of dataFolder; throws RivukaError when one exists
    // but cannot be read, and then nothing has been written.
    TMemoSession(std::string dataFolder, TMemoEditor& editor, TMemoView& view, QObject* parent = nullptr);
    ~TMemoSession() override;

    TMemoPresenter& Memos() { return *Presenter; }
    const std::string& DataFolder() const { return Folder; }
    std::string SettingsPath() const;

    // ---- settings and the held memo ----
    // Reads the settings file and the memo held at the end of the last run: the
    // presenter takes the page, the top trim, the caption alignment and the held
    // memo; the returned values are the windows' to apply. Throws RivukaError when
    // the file exists but cannot be read (the defaults stay).
    const TMainSettings& LoadSettings();
    // The values written at the end of the run; the windows keep theirs up to date
    // before the end (the presenter's own values are taken at the write).
    TMainSettings& Settings() { return Values; }

    // ---- sealed memos (MemoSeals.h) ----
    TSealRun& Sealing() { return *Seal; }

    // ---- read-only mode ----
    // A data folder that cannot be written: the memos are shown in view mode only
    // and nothing is written.
    void OpenReadOnly();
    bool ReadOnly() const { return ReadOnlyData; }

    // ---- saving ----
    // The user's save: commit, then every modified page. Throws RivukaError.
    void Save();

    // ---- the end of a run ----
    // The memos are shown: from now on the end commits and writes (a session that
    // never showed a memo would wipe the selected one with an empty editor).
    void Start() { Started = true; }
    bool IsStarted() const { return Started; }
    // A close by the user writes first. When a write fails, askAfterSave gets the
    // question's text and says what to do; when the rescue chosen then finds no
    // place either, askAfterRescue gets its message and says try again or keep the
    // program open. False keeps the program open.
    using TAsk = std::function<TSaveFailureChoice(const QString& question)>;
    bool SaveBeforeClose(const TAsk& askAfterSave, const TAsk& askAfterRescue);
    // Nobody can answer a question from now on (a signal): a failed end goes to the
    // rescue folder without asking.
    void EndUnattended() { Unattended = true; }
    bool IsUnattended() const { return Unattended; }
    // The end of the run's writes (the first call only): false when a file could not
    // be written; EndFailed then said where the unsaved memos went.
    bool EndRun();
    // The writes for the end of the desktop session (the program may be killed
    // right after); a failure goes to the rescue folder.
    void SaveForSessionEnd();

signals:
    // The editor's text went into its slot (leaving write mode).
    void Committed();
    // The pages were written.
    void Saved();
    // A write at the end failed: message says so and where the unsaved memos went.
    // It has been said on stderr already.
    void EndFailed(const QString& message);

private:
    // Commit, the modified pages, the settings, the held memo.
    void CommitAndWriteFiles();
    // The rescue folder and stderr; *message is what to show. False when the memos
    // were unsaved and no place took them.
    bool KeepUnsavedMemos(const QString& error, QString* message);

    std::string Folder;
    std::unique_ptr<TSealRun> Seal; // before the presenter, which uses its seals
    std::unique_ptr<TMemoPresenter> Presenter;
    TMainSettings Values;
    bool ReadOnlyData = false;
    bool Started = false;
    bool Unattended = false; // nobody can answer a question at the close
    bool RunEnded = false; // EndRun has run
    bool RescuedAtClose = false; // the user chose the rescue folder at the close
};
