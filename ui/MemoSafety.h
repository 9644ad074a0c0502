// What keeps the main window's memos safe beyond one save: the recovery journal of
// the memo being typed, the watch on the data folder that a sync engine may change,
// the notices of conflict copies and the restore of an earlier version of a page.
// The window owns one; it follows the session's commits and saves. The logic lives
// in store/ (CheckedFileWrite, EarlierVersions, RecoveryJournal, VersionRestore).
#pragma once

#include "CheckedFileWrite.h"
#include "MemoJournal.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QWidget;
class TDialogs;
class TEditSupport;
class TMemoPresenter;
class TMemoSession;
struct TEarlierVersion;

class TMemoSafety : public QObject
{
    Q_OBJECT
public:
    using TStatus = std::function<void(int panel, const QString& text)>;
    // window: the main window (parent of dialogs and notices), dialogs: what it asks
    // and tells through; session: its pages and saves; support and editor: its
    // editor; status shows a text in a status bar panel. All outlive this object.
    TMemoSafety(QWidget& window, TDialogs& dialogs, TMemoSession& session, TEditSupport& support,
        QPlainTextEdit* editor, TStatus status);
    ~TMemoSafety() override;

    // At the first show, before the current memo is shown: a journal left by a
    // crash goes back into its slot. Returns what status panel 3 is to say once
    // the memo is shown (empty: nothing was restored). Throws RivukaError
    // when the page cannot be saved (the journal stays for the next start). The
    // watch on the folder reads pages again only from then on.
    QString RestoreJournal();
    // The editor text went into its slot (a commit): the journal is not needed.
    void MemoCommitted();
    // A save wrote the pages: the journal goes, conflict copies made on the way are told.
    void Saved();
    // Looks at the data folder now rather than when the watcher reports.
    void CheckFolderNow();

    // The menu item 「以前の版から復元…」: the current page's earlier versions to
    // choose from; the chosen one replaces the page.
    void RestoreEarlierVersion();

    TMemoJournal& Journal() { return *MemoJournal; }

    // A notice that needs no answer: its first line in status panel 3, the whole
    // text in a notice that does not wait (TDialogs::ShowNotice).
    void Notify(const QString& text);

private:
    void WatchFolder();
    void CheckFolder();
    // The conflict copies made and the earlier versions that could not be kept.
    void ShowNotices();
    QString MergeConflictText(const DataFileGuard::TMergeConflict& conflict) const;

    QWidget& Window;
    TDialogs& Dialogs;
    TMemoPresenter& Memos;
    TEditSupport& Support;
    std::string Folder;
    TStatus Status;
    bool Started = false;
    std::unique_ptr<TMemoJournal> MemoJournal;
    QFileSystemWatcher Watcher;
    QTimer SettleTimer; // a sync engine's rename comes with several events
};
