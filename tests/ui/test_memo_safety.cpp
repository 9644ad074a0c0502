// The main window on a data folder that may be changed behind its back (a sync
// engine) or left by a crash: the journal of the memo being typed, the reading of a
// page changed on disk, the conflict copy of a page changed on both sides, and the
// restore of an earlier version from the menu; a sealed memo through all of them.
#include "EarlierVersions.h"
#include "MainWindowFixture.h"
#include "MemoSafety.h"
#include "MemoSeals.h"
#include "RecoveryJournal.h"
#include "SaveFailure.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace {

// What the program writes to stderr while it lives.
class TStderrCapture
{
public:
    TStderrCapture()
    {
        EXPECT_TRUE(File.open());
        std::fflush(stderr);
        Saved = ::dup(2);
        ::dup2(File.handle(), 2);
    }
    ~TStderrCapture() { Stop(); }
    QString Stop()
    {
        if (Saved >= 0) {
            std::fflush(stderr);
            ::dup2(Saved, 2);
            ::close(Saved);
            Saved = -1;
            File.seek(0);
            Text = QString::fromLocal8Bit(File.readAll());
        }
        return Text;
    }

private:
    QTemporaryFile File;
    int Saved = -1;
    QString Text;
};

class TMemoSafetyTest : public TMainWindowTest
{
protected:
    std::string JournalPath() const { return RecoveryJournal::PathIn(FolderBytes()); }
    bool JournalExists() const { return QFileInfo::exists(QString::fromStdString(JournalPath())); }

    // Seeds page 0 with memos, as a previous run would have saved them.
    void SeedPage0(const std::vector<std::pair<int, std::string>>& memos)
    {
        TButtonsMemo page(0, FolderBytes());
        for (const auto& [slot, text] : memos)
            page.SetMemo(slot, text);
        page.Save();
    }

    // Another machine's version of page 0 arrives by rename, as a sync engine writes it.
    void ReplacePage0(int slot, const std::string& text)
    {
        const QString other = PathOf(QStringLiteral("elsewhere"));
        QDir().mkpath(other);
        const QString theirs = other + QStringLiteral("/TabData_00.ini");
        QFile::remove(theirs);
        ASSERT_TRUE(QFile::copy(PathOf(QStringLiteral("TabData_00.ini")), theirs));
        {
            TButtonsMemo page(0, QFile::encodeName(other).toStdString());
            page.SetMemo(slot, text);
            page.Save();
        }
        ASSERT_EQ(::rename(QFile::encodeName(theirs).constData(),
                      QFile::encodeName(PathOf(QStringLiteral("TabData_00.ini"))).constData()),
            0);
    }

    QStringList ConflictCopies() const
    {
        return QDir(Folder.path()).entryList({QStringLiteral("*.sync-conflict-*")}, QDir::Files);
    }
};

TEST_F(TMemoSafetyTest, TypedMemoIsJournaledAndACommitRemovesTheJournal)
{
    Open();
    ClickSlot(3);
    ToggleMode();
    Type(QStringLiteral("draft"));
    // When typing pauses (the timer's run-out, taken here at once).
    Window->Safety().Journal().WriteNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return JournalExists(); }, 10000));
    const auto entry = RecoveryJournal::Read(FolderBytes());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Page, 0);
    EXPECT_EQ(entry->Slot, 3);
    EXPECT_EQ(entry->Memo, "draft\r\n");
    EXPECT_EQ(QFileInfo(QString::fromStdString(JournalPath())).permissions() & 0x0077, 0);

    ToggleMode(); // view mode commits the memo
    EXPECT_TRUE(QTest::qWaitFor([&] { return !JournalExists(); }, 10000));
    // In view mode nothing is journaled.
    Window->Safety().Journal().WriteNow();
    Close();
    EXPECT_FALSE(JournalExists());
}

// Typing that never pauses for the 2 seconds is journaled all the same, about 5
// seconds after its first key.
TEST_F(TMemoSafetyTest, SteadyTypingIsJournaledWithoutAPause)
{
    Open();
    ClickSlot(1);
    ToggleMode();
    QElapsedTimer typing;
    typing.start();
    int keys = 0;
    while (!JournalExists() && typing.elapsed() < 9000) {
        Type(QStringLiteral("k"));
        ++keys;
        QTest::qWait(200);
    }
    ASSERT_TRUE(JournalExists()) << keys << " keys in " << typing.elapsed() << " ms were never journaled";
    const auto entry = RecoveryJournal::Read(FolderBytes());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Slot, 1);
    EXPECT_GE(entry->Memo.size(), 10u) << "the keys typed before the journal was written";
    Close();
}

TEST_F(TMemoSafetyTest, AStartPutsTheJournaledMemoBackAndSaysSo)
{
    SeedPage0({{2, "stored"}});
    TRecoveryEntry entry;
    entry.Page = 0;
    entry.Slot = 2;
    entry.Memo = Sj("打ちかけのメモ");
    entry.Host = RecoveryJournal::ThisHost();
    RecoveryJournal::Write(FolderBytes(), entry);

    Open();
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Page(0).Memos[2], Sj("打ちかけのメモ") + "\r\n");
    // Said whole: in the narrow panel's tool tip and in a notice after the paint.
    const QString said = QStringLiteral("前回保存されなかったメモを復元しました（タブ 1 のメモ 3）");
    EXPECT_TRUE(Window->StatusText(3).contains(said));
    EXPECT_EQ(Child<QLabel>("StatusBar1_Panel3")->toolTip(), said);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Notices.empty(); }, 5000));
    EXPECT_EQ(Notices, std::vector<QString> {said});
    EXPECT_FALSE(JournalExists());
    // Saved at once, the stored version kept as an earlier version.
    EXPECT_NE(ReadBytes(PathOf(QStringLiteral("TabData_00.ini"))).find(Sj("打ちかけのメモ")), std::string::npos);
    const auto versions = EarlierVersions::List(Page(0).FilePath());
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_NE(ReadBytes(QString::fromStdString(versions[0].Path)).find("stored"), std::string::npos);
}

// The restored memo is the one shown, on its page, and it loses its leading blank
// lines as its commit would have taken them with 上詰 ticked.
TEST_F(TMemoSafetyTest, TheRestoredMemoIsShownTrimmedAsACommitWouldTrimIt)
{
    struct TCase
    {
        const char* Name;
        bool Trim;
        std::string Restored;
    };
    const TCase cases[] = {
        {"上詰 ticked", true, Sj("　字下げ\r\n二行目\r\n")},
        {"上詰 not ticked", false, "\r\n \r\n" + Sj("　字下げ\r\n二行目\r\n")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(PathOf("Rivuka.ini"), std::string("[Edit]\r\nTopTrim=") + (c.Trim ? "1" : "0") + "\r\n");
        TRecoveryEntry entry;
        entry.Page = 3;
        entry.Slot = 5;
        entry.Memo = "\r\n \r\n" + Sj("　字下げ\r\n二行目\r\n"); // Enter, a space, Enter first
        entry.Host = RecoveryJournal::ThisHost();
        RecoveryJournal::Write(FolderBytes(), entry);

        Open();
        EXPECT_EQ(Page(3).Memos[5], c.Restored);
        EXPECT_EQ(Child<QTabBar>("TabControl1")->currentIndex(), 3);
        EXPECT_EQ(CheckedSlot(), 5);
        EXPECT_EQ(EditorText(), c.Restored);
        if (c.Trim) {
            EXPECT_FALSE(SlotButton(5)->text().trimmed().isEmpty()) << "the button is not blank";
        }
        EXPECT_TRUE(Window->StatusText(3).contains(QStringLiteral("（タブ 4 のメモ 6）")));
        Close();
    }
}

// A conflict found by the save at the close is said on stderr, and the next start
// names the conflict copy in panel 3.
TEST_F(TMemoSafetyTest, AConflictAtTheCloseIsSaidThenAndAtTheNextStart)
{
    SeedPage0({{2, "memo 2"}, {6, "memo 6"}});
    Open();
    ClickSlot(2);
    ToggleMode();
    Type(QStringLiteral("typed "));
    // The same memo changed there too: the one case a merge by memo cannot settle.
    ReplacePage0(2, "memo 2 changed there");
    Window->Safety().CheckFolderNow();
    TStderrCapture stderrText;
    Close();
    const QString said = stderrText.Stop();
    const QStringList copies = ConflictCopies();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(said.contains(copies[0])) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("typed"))) << "no memo text on stderr";

    Open();
    EXPECT_TRUE(Window->StatusText(3).contains(copies[0])) << Window->StatusText(3).toStdString();
    Close();
    // Told once: the start after that has nothing to tell.
    Open();
    EXPECT_FALSE(Window->StatusText(3).contains(copies[0])) << Window->StatusText(3).toStdString();
}

TEST_F(TMemoSafetyTest, APageChangedOnDiskIsShownUnlessItHoldsAnEdit)
{
    SeedPage0({{2, "memo 2"}, {6, "memo 6"}});
    Open();
    // Viewing only: the other machine's version is read and shown.
    ReplacePage0(6, "memo 6 changed there");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Caption(6).find("changed there") != std::string::npos; }, 10000));
    EXPECT_EQ(Page(0).Memos[6], "memo 6 changed there\r\n");

    // Editing memo 2 in write mode: the page is not replaced under the user's hands.
    ClickSlot(2);
    ToggleMode();
    Type(QStringLiteral("typed "));
    ReplacePage0(6, "memo 6 changed again");
    Window->Safety().CheckFolderNow();
    EXPECT_EQ(EditorText(), "typed memo 2\r\n");
    EXPECT_EQ(Page(0).Memos[6], "memo 6 changed there\r\n");

    // Both sides changed the page, in different memos: both changes are kept, no copy.
    Close();
    TButtonsMemo saved(0, FolderBytes());
    EXPECT_EQ(saved.Memos[2], "typed memo 2\r\n");
    EXPECT_EQ(saved.Memos[6], "memo 6 changed again\r\n");
    EXPECT_TRUE(ConflictCopies().isEmpty());
    EXPECT_TRUE(Notices.empty());
}

// The same memo changed on both sides: ours stays, theirs goes to a conflict copy,
// and the notice names the page and the memo; the restore offers the copy.
TEST_F(TMemoSafetyTest, SaveTellsOfTheConflictCopyByPageAndMemo)
{
    SeedPage0({{6, "memo 6"}});
    Open();
    ClickSlot(6);
    ToggleMode();
    Type(QStringLiteral("mine "));
    ReplacePage0(6, "theirs");
    Child<QAction>("MM_Save")->trigger();
    EXPECT_EQ(Page(0).Memos[6], "mine memo 6\r\n");
    ASSERT_EQ(ConflictCopies().size(), 1);
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_TRUE(Notices[0].contains(QStringLiteral("タブ 1 のメモ 7")));
    EXPECT_TRUE(Notices[0].contains(ConflictCopies().value(0, QStringLiteral("<none>"))));
    // The next save has nothing more to tell.
    Child<QAction>("MM_Save")->trigger();
    EXPECT_EQ(Notices.size(), 1u);

    Choice = std::nullopt;
    Child<QAction>("MM_Load_Version")->trigger();
    ASSERT_FALSE(Offered.isEmpty());
    EXPECT_TRUE(Offered[0].startsWith(QStringLiteral("競合コピー "))) << Offered[0].toStdString();
}

TEST_F(TMemoSafetyTest, MenuRestoresAnEarlierVersionOfThePage)
{
    SeedPage0({{0, Sj("買い物リスト")}, {6, Sj("パスワード")}});
    Open();
    ClickSlot(6);
    ToggleMode();
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_Delete);
    ToggleMode();
    Child<QAction>("MM_Save")->trigger();
    ASSERT_EQ(Page(0).Memos[6], "");

    ASSERT_NE(Child<QAction>("MM_Load_Version"), nullptr);
    EXPECT_EQ(Child<QAction>("MM_Load_Version")->text(), QStringLiteral("以前の版から復元…"));
    Choice = std::nullopt; // cancelled: nothing changes
    Child<QAction>("MM_Load_Version")->trigger();
    ASSERT_EQ(Offered.size(), 1);
    EXPECT_TRUE(Offered[0].contains(QStringLiteral("パスワード"))) << Offered[0].toStdString();
    EXPECT_FALSE(Offered[0].contains(QStringLiteral("買い物リスト")));
    EXPECT_EQ(Page(0).Memos[6], "");

    Choice = 0;
    Child<QAction>("MM_Load_Version")->trigger();
    EXPECT_EQ(Page(0).Memos[6], Sj("パスワード") + "\r\n");
    EXPECT_EQ(EditorText(), Sj("パスワード") + "\r\n");
    EXPECT_EQ(QStringToSjis(SlotButton(6)->text()).find(Sj("パスワード")) != std::string::npos, true);
    // The cleared page became an earlier version in turn.
    const auto versions = EarlierVersions::List(Page(0).FilePath());
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(ReadBytes(QString::fromStdString(versions[0].Path)).find(Sj("パスワード")), std::string::npos);
    EXPECT_TRUE(Errors.empty());
}

// A version that holds a NUL (a file damaged on the way) comes back with a space in
// its place, on disk at once, and panel 3 says so.
TEST_F(TMemoSafetyTest, ARestoredVersionBringsNoNul)
{
    SeedPage0({{0, "now"}});
    const std::string backup = FolderBytes() + "/backup";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(backup)));
    WriteBytes(QString::fromStdString(backup + "/TabData_00.20261201-080000.ini"),
        "[Button0]\r\nMemo=\"HEAD_X" + std::string(1, '\0') + "HEAD_Y\"\r\n[Button1]\r\nMemo=after\r\n");
    Open();
    Choice = 0;
    Child<QAction>("MM_Load_Version")->trigger();
    EXPECT_EQ(Page(0).Memos[0], "HEAD_X HEAD_Y\r\n");
    EXPECT_EQ(Page(0).Memos[1], "after\r\n");
    const std::string stored = ReadBytes(PathOf(QStringLiteral("TabData_00.ini")));
    EXPECT_EQ(stored.find('\0'), std::string::npos);
    EXPECT_NE(stored.find("HEAD_X HEAD_Y"), std::string::npos);
    EXPECT_TRUE(Window->StatusText(3).contains(QStringLiteral("NUL 文字 1 個"))) << Window->StatusText(3).toStdString();
}

// The clear text of a sealed memo is in no file the program writes: the page after
// an edit and its earlier version in backup/, the journal of the typing, the merge
// bases in the state folder, a conflict copy of the same memo changed elsewhere, the
// held memo, and the rescue folder of a close whose save fails. Every file under the
// data folder and the home folder (the state folder is there) is read.
TEST_F(TMemoSafetyTest, ASealedMemoIsInClearInNoFile)
{
    WriteBytes(PathOf("Rivuka.ini"), "[Option]\r\nSealKeyring=0\r\n");
    TSealKeys keys(FolderBytes(), nullptr, TArgonLimits {1, 8192});
    keys.CreateFirstKey("kumo");
    const TMemoSeals seals(keys);
    SeedPage0({{0, seals.Seal("bank\r\nstored-4711\r\n")}, {1, seals.Seal("mail\r\nstored-4712\r\n")}});
    const std::string clearWords[] = {"stored-4711", "stored-4712", "typed-9911", "theirs-5522"};
    const auto filesInClear = [&] {
        QStringList found;
        int read = 0;
        for (const QString& root : {Folder.path(), Home.path()}) {
            QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                const std::string bytes = ReadBytes(path);
                ++read;
                for (const std::string& word : clearWords)
                    if (bytes.find(word) != std::string::npos)
                        found << path;
            }
        }
        EXPECT_GE(read, 3);
        return found;
    };
    const auto opens = [&](const std::string& stored, const char* word) {
        const auto clear = seals.Unseal(stored);
        return clear && clear->find(word) != std::string::npos;
    };

    Open();
    PassphraseAnswers = {QString("kumo")};
    ToggleMode(); // write mode asks the passphrase
    ASSERT_TRUE(Window->Memos().WriteMode());
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_End, Qt::ControlModifier);
    Type(QStringLiteral("typed-9911"));
    Window->Safety().Journal().WriteNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return JournalExists(); }, 10000));
    const auto journaled = RecoveryJournal::Read(FolderBytes());
    ASSERT_TRUE(journaled);
    EXPECT_TRUE(opens(journaled->Memo, "typed-9911"));
    EXPECT_EQ(filesInClear(), QStringList());

    // Another machine sealed its own change of the same memo meanwhile: the save keeps
    // ours and puts theirs into a conflict copy; the stored version goes to backup/.
    ReplacePage0(0, seals.Seal("bank\r\ntheirs-5522\r\n"));
    Child<QAction>("MM_Save")->trigger();
    ASSERT_EQ(ConflictCopies().size(), 1);
    EXPECT_TRUE(opens(Page(0).Memos[0], "typed-9911"));
    EXPECT_FALSE(QDir(PathOf("backup")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    EXPECT_EQ(filesInClear(), QStringList());

    // The other sealed memo into the temporary memory, saved there.
    ClickSlot(1);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Move"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Down"), Qt::LeftButton);
    EXPECT_TRUE(opens(Window->Memos().HeldMemo(), "stored-4712"));
    Child<QAction>("MM_Save")->trigger();
    EXPECT_NE(ReadBytes(HeldMemoPath()).find("Memo=mail,rivuka-sealed:1:"), std::string::npos);

    // An edit, and a close whose save fails: the memos go to the rescue folder.
    ClickSlot(0);
    ToggleMode();
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_End, Qt::ControlModifier);
    Type(QStringLiteral(" typed-9911"));
    for (const char* name : {"TabData_00.ini.tmp", "Rivuka.ini.tmp"})
        ASSERT_TRUE(QDir(Folder.path()).mkdir(name));
    SaveAnswers = {TSaveFailureChoice::RescueAndEnd};
    EXPECT_TRUE(Window->close());
    Close();
    const QDir rescues(Home.filePath("state/Rivuka/rescue"));
    const QStringList rescued = rescues.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(rescued.size(), 1);
    const TButtonsMemo rescuedPage(0, QFile::encodeName(rescues.filePath(rescued[0])).toStdString());
    EXPECT_TRUE(opens(rescuedPage.Memos[0], " typed-9911"));
    EXPECT_NE(ReadBytes(rescues.filePath(rescued[0]) + "/Rivuka.ini").find("Memo=mail,rivuka-sealed:1:"), std::string::npos);
    EXPECT_EQ(filesInClear(), QStringList());
}

} // namespace
