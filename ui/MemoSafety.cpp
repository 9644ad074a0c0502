#include "MemoSafety.h"

#include "CheckedFileWrite.h"
#include "Dialogs.h"
#include "EarlierVersions.h"
#include "ErrorText.h"
#include "FileNameEx.h"
#include "MemoEdit.h"
#include "RecoveryJournal.h"
#include "RivukaError.h"
#include "SjisBridge.h"
#include "EditSupport.h"
#include "MemoSession.h"
#include "VersionRestore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString FileNameText(const std::string& path)
{
    return QFileInfo(PathText(path)).fileName();
}

QString TimeText(std::time_t time)
{
    return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

} // namespace

TMemoSafety::TMemoSafety(QWidget& window, TDialogs& dialogs, TMemoSession& session, TEditSupport& support,
    QPlainTextEdit* editor, TStatus status)
    : QObject(&window)
    , Window(window)
    , Dialogs(dialogs)
    , Memos(session.Memos())
    , Support(support)
    , Folder(session.DataFolder())
    , Status(std::move(status))
{
    connect(&session, &TMemoSession::Committed, this, &TMemoSafety::MemoCommitted);
    connect(&session, &TMemoSession::Saved, this, &TMemoSafety::Saved);
    MemoJournal = std::make_unique<TMemoJournal>(
        Folder,
        [this]() -> std::optional<TRecoveryEntry> {
            if (!Memos.WriteMode())
                return std::nullopt;
            TRecoveryEntry entry;
            entry.Page = Memos.Pages().GetTabIndex();
            entry.Slot = Memos.CurrentSlot();
            // A sealed memo is journalled sealed: its clear text is never on disk.
            entry.Memo = Memos.TextForSlot();
            entry.Host = RecoveryJournal::ThisHost();
            return entry;
        },
        this);
    // Typing costs a timer restart; the text is read when typing pauses.
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        if (Memos.WriteMode())
            MemoJournal->TextChanged();
    });
    SettleTimer.setSingleShot(true);
    SettleTimer.setInterval(300);
    connect(&SettleTimer, &QTimer::timeout, this, &TMemoSafety::CheckFolder);
    connect(&Watcher, &QFileSystemWatcher::directoryChanged, &SettleTimer, qOverload<>(&QTimer::start));
    connect(&Watcher, &QFileSystemWatcher::fileChanged, &SettleTimer, qOverload<>(&QTimer::start));
    // Set up once the event loop runs: the first show does not wait for the watch.
    QTimer::singleShot(0, this, &TMemoSafety::WatchFolder);
}

TMemoSafety::~TMemoSafety() = default;

void TMemoSafety::WatchFolder()
{
    // A file replaced by a rename drops out of the watch; the folder's change
    // brings it back in.
    const QString folder = PathText(Folder);
    QStringList paths;
    if (QFileInfo(folder).isDir())
        paths << folder;
    for (int i = 0; i < Memos.Pages().Count(); ++i) {
        const QString page = PathText(Memos.Pages().Pages.AsItIs(i).FilePath());
        if (QFileInfo::exists(page))
            paths << page;
    }
    const QStringList watched = Watcher.files() + Watcher.directories();
    QStringList missing;
    for (const QString& path : paths)
        if (!watched.contains(path))
            missing << path;
    if (!missing.isEmpty())
        Watcher.addPaths(missing);
}

void TMemoSafety::CheckFolderNow()
{
    SettleTimer.stop();
    CheckFolder();
}

void TMemoSafety::CheckFolder()
{
    WatchFolder();
    if (!Started)
        return;
    bool current = false;
    bool any = false;
    try {
        for (int i = 0; i < Memos.Pages().Count(); ++i) {
            const bool isCurrent = i == Memos.Pages().GetTabIndex();
            // The memo being edited counts as a change of our own.
            if (isCurrent && Memos.WriteMode())
                continue;
            if (Memos.Pages().Pages[i]->ReloadIfChangedOnDisk()) {
                any = true;
                current = current || isCurrent;
            }
        }
    } catch (const RivukaError& error) {
        // A file caught half-way by its writer; its next change brings another look.
        Status(3, ErrorText(error));
        return;
    }
    if (!any)
        return;
    ShowNotices(); // merges that kept a conflict copy say so
    Memos.ShowTabTitles();
    if (current) {
        Memos.ShowButtonCaptions();
        Memos.ShowCurrentMemo();
    }
    Status(3, TMemoSafety::tr(" 他の場所で変更されたページを読み込みました"));
}

QString TMemoSafety::RestoreJournal()
{
    Started = true;
    const RecoveryJournal::TRestored restored = RecoveryJournal::RestoreInto(Memos.Pages(), Folder, Memos.TopTrim());
    // What the start merged (a replaced save, the journal's memo) is told once the
    // window is up.
    QTimer::singleShot(0, this, [this] { ShowNotices(); });
    if (!restored.Restored)
        return {};
    // The restored memo is the one shown, so the user sees what came back.
    Memos.Pages().SetTabIndex(restored.Page);
    Memos.Pages().Pages[restored.Page]->SetButtonIndex(restored.Slot);
    return TMemoSafety::tr(" 前回保存されなかったメモを復元しました（タブ %1 のメモ %2）")
        .arg(restored.Page + 1)
        .arg(restored.Slot + 1);
}

void TMemoSafety::MemoCommitted()
{
    MemoJournal->Discard();
    // The page may have changed on disk while it was being edited.
    if (Started)
        SettleTimer.start();
}

void TMemoSafety::Saved()
{
    // The memo is in its file now: a crash can no longer lose it.
    MemoJournal->Discard();
    ShowNotices();
}

void TMemoSafety::ShowNotices()
{
    const DataFileGuard::TNotices notices = DataFileGuard::TakeNotices();
    QStringList lines;
    for (const std::string& copy : notices.ConflictCopies)
        lines << TMemoSafety::tr("%1 は他の場所でも変更されていました。こちらの内容で保存し、他方の内容を %2 として残しました。")
                     .arg(FileNameText(copy.substr(0, copy.find(".sync-conflict-"))) + QStringLiteral(".ini"),
                         FileNameText(copy));
    for (const DataFileGuard::TMergeConflict& conflict : notices.MergeConflicts)
        lines << MergeConflictText(conflict);
    for (const RivukaError& error : notices.BackupErrors)
        lines << TMemoSafety::tr("以前の版を残せませんでした: %1").arg(ErrorText(error));
    if (!lines.isEmpty()) {
        const QString text = lines.join(QLatin1Char('\n'));
        // A save at the close leaves a notice on screen no time to be read: stderr says
        // it too (with no window on show, the notice itself goes there).
        if (Window.isVisible()) {
            std::fprintf(stderr, "Rivuka: %s\n", text.toLocal8Bit().constData());
            std::fflush(stderr);
        }
        Notify(text);
    }
    // A save that merged another machine's memos into a page shows them.
    if (notices.MergedPages.empty())
        return;
    Memos.ShowTabTitles();
    Memos.ShowButtonCaptions();
    const std::string current = Memos.Page().FilePath();
    for (const DataFileGuard::TMergedPage& merged : notices.MergedPages) {
        const auto& taken = merged.TheirSlots;
        if (merged.Path == current && std::find(taken.begin(), taken.end(), Memos.CurrentSlot()) != taken.end()) {
            Memos.ShowCurrentMemo();
            break;
        }
    }
}

QString TMemoSafety::MergeConflictText(const DataFileGuard::TMergeConflict& conflict) const
{
    int page = 0;
    while (page < Memos.Pages().Count() && Memos.Pages().Pages.AsItIs(page).FilePath() != conflict.Path)
        ++page;
    QStringList memos;
    for (const int slot : conflict.Slots)
        memos << QString::number(slot + 1);
    QString what = memos.isEmpty() ? QString() : TMemoSafety::tr("メモ %1").arg(memos.join(QStringLiteral("、")));
    if (conflict.Title)
        what = what.isEmpty() ? TMemoSafety::tr("タイトル") : what + TMemoSafety::tr("とタイトル");
    return TMemoSafety::tr("タブ %1 の%2は他の場所でも別の内容に変更されていました。こちらの内容を残し、"
                          "他方の内容を %3 として残しました（「以前の版から復元…」で選べます）。"
                          "他のメモは両方の変更を合わせました。")
        .arg(page + 1)
        .arg(what, FileNameText(conflict.ConflictCopy));
}

void TMemoSafety::Notify(const QString& text)
{
    Status(3, QLatin1Char(' ') + text.section(QLatin1Char('\n'), 0, 0));
    Dialogs.ShowNotice(&Window, text);
}

void TMemoSafety::RestoreEarlierVersion()
{
    Memos.SetWriteMode(false);
    TButtonsMemo& page = Memos.Page();
    std::vector<TEarlierVersion> versions = EarlierVersions::ConflictCopies(page.FilePath());
    const std::size_t copies = versions.size();
    for (TEarlierVersion& version : EarlierVersions::List(page.FilePath()))
        versions.push_back(std::move(version));
    if (versions.empty()) {
        Status(3, TMemoSafety::tr(" このページの以前の版はありません"));
        return;
    }
    QStringList items;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        const TEarlierVersion& version = versions[i];
        QStringList captions;
        for (const int slot : VersionRestore::DifferingSlots(page, version.Path)) {
            std::string caption = VersionRestore::CaptionIn(version.Path, slot);
            if (caption.empty())
                caption = page.GetCaption(slot);
            captions << (caption.empty() ? TMemoSafety::tr("(空)") : SjisToQString(caption).trimmed());
        }
        items << TMemoSafety::tr("%1%2　%3").arg(i < copies ? TMemoSafety::tr("競合コピー ") : QString(), TimeText(version.SavedAt),
            captions.isEmpty() ? TMemoSafety::tr("今と同じ内容")
                               : TMemoSafety::tr("違うメモ: ") + captions.join(QStringLiteral("、")));
    }
    const std::optional<int> chosen = Dialogs.ChooseVersion(&Window, items);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(versions.size()))
        return;
    const std::size_t nulBytes = VersionRestore::Restore(page, versions[*chosen].Path);
    Saved();
    Memos.ShowTabTitles();
    Memos.ShowButtonCaptions();
    Memos.ShowCurrentMemo();
    QString said = TMemoSafety::tr(" %1 の版に戻しました").arg(TimeText(versions[*chosen].SavedAt));
    if (nulBytes > 0)
        said += TMemoSafety::tr("（NUL 文字 %1 個を空白に置換）").arg(nulBytes);
    Status(3, said);
}
