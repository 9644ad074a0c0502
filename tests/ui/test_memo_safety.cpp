// The main window on a data folder that may be changed behind its back (a sync
// engine) or left by a crash: the journal of the memo being typed, the reading of a
// page changed on disk, the conflict copy of a page changed on both sides, and the
// restore of an earlier version from the menu.
#include "EarlierVersions.h"
#include "MainWindowFixture.h"
#include "MemoSafety.h"
#include "RecoveryJournal.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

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
    EXPECT_TRUE(Window->StatusText(3).contains(QStringLiteral("復元しました")));
    EXPECT_FALSE(JournalExists());
    // Saved at once, the stored version kept as an earlier version.
    EXPECT_NE(ReadBytes(PathOf(QStringLiteral("TabData_00.ini"))).find(Sj("打ちかけのメモ")), std::string::npos);
    const auto versions = EarlierVersions::List(Page(0).FilePath());
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_NE(ReadBytes(QString::fromStdString(versions[0].Path)).find("stored"), std::string::npos);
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

    // Both sides changed the page: ours is written, theirs kept beside it.
    Close();
    TButtonsMemo saved(0, FolderBytes());
    EXPECT_EQ(saved.Memos[2], "typed memo 2\r\n");
    const QStringList copies = ConflictCopies();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].startsWith(QStringLiteral("TabData_00.sync-conflict-")));
    EXPECT_NE(ReadBytes(PathOf(copies[0])).find("memo 6 changed again"), std::string::npos);
}

TEST_F(TMemoSafetyTest, SaveTellsOfTheConflictCopy)
{
    SeedPage0({{6, "memo 6"}});
    Open();
    ClickSlot(2);
    ToggleMode();
    Type(QStringLiteral("mine"));
    ReplacePage0(6, "theirs");
    Child<QAction>("MM_Save")->trigger();
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_TRUE(Notices[0].contains(QStringLiteral("TabData_00.ini")));
    EXPECT_TRUE(Notices[0].contains(ConflictCopies().value(0, QStringLiteral("<none>"))));
    // The next save has nothing more to tell.
    Child<QAction>("MM_Save")->trigger();
    EXPECT_EQ(Notices.size(), 1u);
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

} // namespace
