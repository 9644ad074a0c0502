// Showing and committing memos through the real window: a typing session down
// to the bytes of the page data file, the top trim, the reload and restore
// commands, the tab title, and a save that fails.
#include "MainWindowFixture.h"

#include <QCheckBox>

namespace {

using TMainMemos = TMainWindowTest;

// Return, Return, three spaces, Return, "abc メモ", Return, "def" puts three blank lines above the
// first real one. Selecting another slot or tab is what stores the text. The file is compared byte
// for byte before Close, so the later save at shutdown can't hide a wrong result of the Save
// label.
TEST_F(TMainMemos, SessionCommitsOnEverySelectionAndSavesThePageFileByteForByte)
{
    Open();
    ClickSlot(3);
    ToggleMode();
    ASSERT_TRUE(Window->Memos().WriteMode());
    PressReturn();
    PressReturn();
    Type("   ");
    PressReturn();
    Type("abc ");
    Commit(QStringLiteral("メモ"));
    PressReturn();
    Type("def");

    // Slot 5: slot 3 gets the typed text, top-trimmed, and its caption; view mode again.
    ClickSlot(5);
    EXPECT_EQ(Page(0).Memos[3], Sj("abc メモ\r\ndef"));
    // The caption comes from the first line left after the trim, so "def" plays no part in it.
    EXPECT_EQ(Caption(3), Sj(" abc メモ") + std::string(18, ' '));
    EXPECT_EQ(CheckedSlot(), 5);
    EXPECT_FALSE(Window->Memos().WriteMode());
    EXPECT_EQ(Child<TToolText>("StaticText_Edit_Enable")->text(), QStringLiteral("回覧ﾓｰﾄﾞ"));
    EXPECT_EQ(EditorText(), "");

    // A tab change in write mode commits into the page that was current.
    ToggleMode();
    // Slot 5 is empty at this point, so the commit stores exactly "xyz". If the commit ran after
    // the page index had changed, the text would land on page 2, which is why slot 0 there is
    // checked to be empty.
    Type("xyz");
    ClickTab(2);
    EXPECT_EQ(Window->Memos().Pages().GetTabIndex(), 2);
    EXPECT_EQ(Page(0).Memos[5], "xyz");
    EXPECT_EQ(Page(2).Memos[0], "");
    EXPECT_FALSE(Window->Memos().WriteMode());

    ClickTool(Child<TToolText>("StaticText_Save"));
    EXPECT_EQ(ReadBytes(PathOf("TabData_00.ini")), FixtureBytes("session_TabData_00.ini"));
    Close();
    // The exact list also proves that page 2, which was shown but not changed, gets no file.
    EXPECT_EQ(FolderEntries(), QStringList({"Rivuka.ini", "TabData_00.ini"}));
    EXPECT_NE(ReadBytes(PathOf("Rivuka.ini")).find("TabIndex=2\r\n"), std::string::npos);

    // The next start shows the same page; page 0 comes back with slot 5 selected.
    Open();
    EXPECT_EQ(Child<QTabBar>("TabControl1")->currentIndex(), 2);
    ClickTab(0);
    EXPECT_EQ(CheckedSlot(), 5);
    // The slot held "xyz" without a line break before the save. Text read back from a page file
    // ends each line with a break, so the restart adds "\r\n".
    EXPECT_EQ(EditorText(), "xyz\r\n");
    EXPECT_EQ(Caption(3), Sj(" abc メモ") + std::string(18, ' '));
}

TEST_F(TMainMemos, TopTrimDropsLeadingBlankLinesOnly)
{
    struct TCase
    {
        const char* Name;
        bool Ticked;
        std::string Typed;
        std::string Stored;
    };
    const TCase cases[] = {
        {"blank lines and spaces go", true, "\r\n\r\n   \r\nabc\r\n\r\nx", "abc\r\n\r\nx"},
        {"a tab counts as blank", true, "\t\r\nabc", "abc"},
        {"only blank lines leave nothing", true, "\r\n \r\n\r\n", ""},
        {"a full-width space is not blank", true, Sj("　\r\nabc"), Sj("　\r\nabc")},
        {"not ticked keeps everything", false, "\r\n\r\nabc", "\r\n\r\nabc"},
    };
    Open();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The tick box must be set before write mode is left, since the commit reads it then. Each
        // round starts and ends in view mode, so the two toggles stay paired from case to case.
        Child<QCheckBox>("CheckBox_Uetume")->setChecked(c.Ticked);
        ToggleMode();
        Window->Support().SetText(c.Typed);
        ToggleMode(); // leaving write mode commits
        EXPECT_EQ(Page(0).Memos[0], c.Stored);
        EXPECT_EQ(EditorText(), c.Stored); // the editor loses the lines as well
        EXPECT_EQ(Caption(0), Page(0).GetCaption(0));
    }
}

TEST_F(TMainMemos, RestoreCommandsBringBackTheCacheOrTheFile)
{
    // ButtonIndex=2 makes slot 2 the selected one on opening, so the typing below goes in front of
    // "saved".
    std::string file = "[Tab]\r\nTitle=t\r\nButtonIndex=2\r\n\r\n[Button2]\r\nMemo=saved\r\nTopPos=0\r\n\r\n";
    WriteBytes(PathOf("TabData_00.ini"), file);
    Open();
    ToggleMode();
    Type("X");
    // Clicking the slot that is already selected commits as well and returns to view mode, hence
    // the second toggle. After the "Y" three versions differ: "saved" in the file, "Xsaved" in the
    // cache and the uncommitted text in the editor.
    ClickSlot(2); // commits "Xsaved\r\n" into the cache
    ToggleMode();
    Type("Y");

    Child<QAction>("MM_Load_C")->trigger();
    EXPECT_EQ(EditorText(), "Xsaved\r\n");
    EXPECT_TRUE(Window->Memos().WriteMode());

    Child<QAction>("MM_Load_File")->trigger();
    EXPECT_EQ(EditorText(), "saved\r\n");
    EXPECT_EQ(Caption(2), Page(0).GetCaption(2));
    EXPECT_TRUE(Window->Memos().WriteMode());
    // Restoring from the file replaces the cached memo but writes nothing to disk.
    EXPECT_EQ(ReadBytes(PathOf("TabData_00.ini")), file);
}

TEST_F(TMainMemos, ManualReloadAsksFirstThenDropsEveryChange)
{
    WriteBytes(PathOf("TabData_00.ini"), "[Tab]\r\nButtonIndex=0\r\n\r\n[Button4]\r\nMemo=four\r\n");
    WriteBytes(
        PathOf("TabData_03.ini"), "[Tab]\r\nTitle=three\r\nButtonIndex=1\r\n\r\n[Button1]\r\nMemo=one\r\n");
    Open();
    // Moving the window off its default place makes the position check below show that the dialog
    // follows the window.
    Window->move(300, 100);
    ClickTab(3);
    ToggleMode();
    // Page 3 opens on slot 1 because of its ButtonIndex, so the click on slot 4 stores "changed
    // one\r\n" in slot 1.
    Type("changed ");
    ClickSlot(4); // page 3, slot 4
    // This change is on a page that isn't shown, so the reload has to cover more than the current
    // page to undo it.
    Page(0).SetMemo(4, "edited elsewhere");
    ToggleMode();
    Type("typed");

    ConfirmAnswer = false;
    Child<QAction>("MM_Load")->trigger();
    ASSERT_EQ(Confirms.size(), 1u);
    EXPECT_EQ(
        Confirms[0].Text, QStringLiteral("起動後に更新したメモは破棄されます。\r読み込みを実行しますか？"));
    EXPECT_EQ(Confirms[0].TopLeft, Window->pos() + QPoint(100, 200));
    // A refusal must leave both the uncommitted editor text and the committed cache as they were.
    EXPECT_EQ(EditorText(), "typed");
    EXPECT_EQ(Page(3).Memos[1], "changed one\r\n");

    ConfirmAnswer = true;
    Child<QAction>("MM_Load")->trigger();
    EXPECT_EQ(Page(3).Memos[1], "one\r\n");
    EXPECT_EQ(Page(0).Memos[4], "four\r\n");
    // The reload keeps the user's place: page 3 and slot 4 stay selected although the file of page
    // 3 names slot 1. That file has no memo for slot 4, so the editor ends up empty and "typed" is
    // gone.
    EXPECT_EQ(Window->Memos().Pages().GetTabIndex(), 3);
    EXPECT_EQ(Page(3).GetButtonIndex(), 4);
    EXPECT_TRUE(Page(3).Modified); // the slot chosen again is a change of its own
    EXPECT_EQ(CheckedSlot(), 4);
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(Child<QTabBar>("TabControl1")->tabText(3), QStringLiteral("three"));
    EXPECT_EQ(Caption(1), Page(3).GetCaption(1));
    EXPECT_TRUE(Window->Memos().WriteMode());
}

TEST_F(TMainMemos, TabTitleFromTheInputBoxAndCancelKeepsItButStillSaves)
{
    Open();
    ClickTab(1);
    // One answer is queued and the first prompt uses it up. The second prompt finds none, which
    // counts as Cancel.
    InputAnswers.push_back(QStringLiteral("仕事"));
    ClickTool(Child<TToolText>("StaticText_Tab"));
    ASSERT_EQ(Inputs.size(), 1u);
    EXPECT_EQ(Inputs[0].Caption, QStringLiteral("タブ名の入力"));
    EXPECT_EQ(Inputs[0].Prompt, QStringLiteral("タブに表示する文字を入力して下さい"));
    EXPECT_EQ(Inputs[0].Start, QString());
    EXPECT_EQ(Page(1).GetTitle(), Sj("仕事"));
    EXPECT_EQ(Child<QTabBar>("TabControl1")->tabText(1), QStringLiteral("仕事"));

    ClickTab(2);
    ClickTool(Child<TToolText>("StaticText_Tab")); // Cancel
    EXPECT_EQ(Child<QTabBar>("TabControl1")->tabText(2), QString());
    // Even a cancelled prompt marks the page as changed, and that mark is what makes the save
    // below create a file for a page without memos.
    EXPECT_TRUE(Page(2).Modified);
    ClickTool(Child<TToolText>("StaticText_Save"));
    EXPECT_TRUE(QFile::exists(PathOf("TabData_02.ini")));
}

TEST_F(TMainMemos, FailedSaveShowsTheMessageKeepsTheTextAndTheNextSaveWrites)
{
    // The temporary file's name is taken by a folder: the write fails, also for root.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_00.ini.tmp"));
    Open();
    ToggleMode();
    Type("keep me");
    ClickTool(Child<TToolText>("StaticText_Save"));

    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Errors[0].contains("TabData_00.ini")) << Errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(PathOf("TabData_00.ini")));
    // The mark has to survive the failure, because the next save would otherwise have no reason to
    // write this page.
    EXPECT_TRUE(Page(0).Modified);
    EXPECT_EQ(EditorText(), "keep me");
    EXPECT_TRUE(Window->Memos().WriteMode());

    ASSERT_TRUE(QDir(Folder.path()).rmdir("TabData_00.ini.tmp"));
    Child<QAction>("MM_Save")->trigger();
    EXPECT_EQ(Errors.size(), 1u);
    // A line with a space is stored in quotes; single words such as "saved" are stored bare.
    EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("Memo=\"keep me\"\r\n"), std::string::npos);
    EXPECT_FALSE(Page(0).Modified);
}

TEST_F(TMainMemos, ShutdownStopsAtAFailedPageWriteAndLeavesTheSettingsAlone)
{
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_00.ini.tmp"));
    Open();
    ToggleMode();
    Type("lost");
    // Closing saves the pages before the settings. The failed page write ends the sequence, so
    // neither a page file nor Rivuka.ini appears beside the blocking folder.
    Close();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(FolderEntries(), QStringList({"TabData_00.ini.tmp"}));
}

TEST_F(TMainMemos, SlotOutsideTheRangeSelectsSlotZero)
{
    // An index of 40 from the file falls back to slot 0 instead of being used to reach a slot.
    WriteBytes(PathOf("TabData_00.ini"), "[Tab]\r\nButtonIndex=40\r\n\r\n[Button0]\r\nMemo=zero\r\n");
    Open();
    EXPECT_EQ(CheckedSlot(), 0);
    EXPECT_EQ(EditorText(), "zero\r\n");
}

TEST_F(TMainMemos, AlignmentItemSwitchesEveryCaption)
{
    WriteBytes(PathOf("TabData_00.ini"), "[Tab]\r\n\r\n[Button1]\r\nMemo=ab\r\n");
    Open();
    // One leading space, two letters and 24 spaces make 27 characters. After the switch the
    // caption is the bare text, without the space in front or the padding.
    EXPECT_EQ(Caption(1), " ab" + std::string(24, ' '));
    Child<QAction>("MM_ButtonTitle_Left")->trigger();
    EXPECT_FALSE(Child<QAction>("MM_ButtonTitle_Left")->isChecked());
    EXPECT_EQ(Caption(1), "ab");
    EXPECT_EQ(Caption(0), "");
}

} // namespace
