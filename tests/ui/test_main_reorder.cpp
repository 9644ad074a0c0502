// The arrows under the memo buttons: reordering within a page, and the temporary
// memory that carries a memo to another slot or page, also across a restart.
#include "ColorNumber.h"
#include "MainWindowFixture.h"

#include <QLabel>

namespace {

class TMainReorder : public TMainWindowTest
{
protected:
    void Down() { QTest::mouseClick(Child<QToolButton>("SpeedButton_Down"), Qt::LeftButton); }
    void Up() { QTest::mouseClick(Child<QToolButton>("SpeedButton_Up"), Qt::LeftButton); }
    void HoldMode()
    {
        QTest::mouseClick(Child<QToolButton>("SpeedButton_Move"), Qt::LeftButton);
        ASSERT_FALSE(Child<QToolButton>("SpeedButton_Move")->isChecked());
    }
    QString Panel(int panel) const { return Window->StatusText(panel); }

    // Page 0 with the given memos and slot selected.
    void WritePage(int selected, const std::vector<std::pair<int, std::string>>& memos)
    {
        std::string bytes = "[Tab]\r\nButtonIndex=" + std::to_string(selected) + "\r\n";
        for (const auto& [slot, memo] : memos)
            bytes += "[Button" + std::to_string(slot) + "]\r\nMemo=" + memo + "\r\n";
        WriteBytes(PathOf("TabData_00.ini"), bytes);
    }

    // A memo long enough to scroll, and the top position of its 50th line.
    static std::string LongMemo(int* line50)
    {
        std::string text;
        for (int i = 0; i < 200; ++i)
            text += "line " + std::to_string(i) + "\r\n";
        *line50 = static_cast<int>(text.find("line 50\r\n"));
        return text;
    }
};

TEST_F(TMainReorder, ArrowsInReorderModeSwapWithTheNeighbour)
{
    WritePage(4, {{0, "zero"}, {4, "four"}, {5, "five"}, {16, "last"}});
    Open();
    ToggleMode();
    Type("X");
    Down();
    EXPECT_FALSE(Window->Memos().WriteMode()) << "the typed text is committed first";
    EXPECT_EQ(Page(0).Memos[5], "Xfour\r\n");
    EXPECT_EQ(Page(0).Memos[4], "five\r\n");
    EXPECT_EQ(Page(0).GetButtonIndex(), 5);
    EXPECT_EQ(CheckedSlot(), 5);
    EXPECT_EQ(Caption(5).substr(0, 6), " Xfour");
    EXPECT_EQ(Caption(4).substr(0, 5), " five");
    EXPECT_EQ(EditorText(), "Xfour\r\n");
    Up();
    EXPECT_EQ(Page(0).Memos[4], "Xfour\r\n");
    EXPECT_EQ(CheckedSlot(), 4);

    // At the ends nothing moves.
    struct TCase
    {
        int Slot;
        bool DownArrow;
    };
    for (const TCase& c : {TCase {16, true}, TCase {0, false}}) {
        SCOPED_TRACE(c.Slot);
        ClickSlot(c.Slot);
        c.DownArrow ? Down() : Up();
        EXPECT_EQ(CheckedSlot(), c.Slot);
        EXPECT_EQ(Page(0).Memos[16], "last\r\n");
        EXPECT_EQ(Page(0).Memos[0], "zero\r\n");
    }
    ClickTool(Child<TToolText>("StaticText_Save"));
    EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("[Button5]\r\nMemo=five"), std::string::npos);
}

TEST_F(TMainReorder, MoveToggleSwitchesCaptionsAndColoursOnly)
{
    Open();
    struct TLook
    {
        bool Reorder;
        const char* Move;
        const char* Down;
        const char* Up;
        QColor Color;
    };
    const TLook looks[] = {
        {false, "一時移動", "↓切取", "↑貼付", QColor(255, 0, 0)},
        {true, "上下移動", "↓", "↑", QColor(0, 0, 255)},
    };
    for (const TLook& look : looks) {
        QTest::mouseClick(Child<QToolButton>("SpeedButton_Move"), Qt::LeftButton);
        EXPECT_EQ(Child<QToolButton>("SpeedButton_Move")->isChecked(), look.Reorder);
        EXPECT_EQ(Child<QToolButton>("SpeedButton_Move")->text(), QString::fromUtf8(look.Move));
        EXPECT_EQ(Child<QToolButton>("SpeedButton_Down")->text(), QString::fromUtf8(look.Down));
        EXPECT_EQ(Child<QToolButton>("SpeedButton_Up")->text(), QString::fromUtf8(look.Up));
        for (QWidget* button : {Child<QToolButton>("SpeedButton_Move"), Child<QToolButton>("SpeedButton_Down"), Child<QToolButton>("SpeedButton_Up")})
            EXPECT_EQ(TextColorOf(button), look.Color);
    }
}

TEST_F(TMainReorder, HeldMemoMovesToAnotherPageWithItsTopLine)
{
    int line50 = 0;
    const std::string memo = LongMemo(&line50);
    Open();
    ClickSlot(2);
    Window->Support().SetText(memo);
    Window->Support().SetTopPos(line50);
    ASSERT_EQ(Window->Support().GetTopPos(), line50);
    HoldMode();
    Down();
    EXPECT_EQ(Page(0).Memos[2], "");
    EXPECT_EQ(Caption(2), "");
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(CheckedSlot(), 2);
    const QString caption = QString::fromLatin1(" line 0").leftJustified(27);
    EXPECT_EQ(Panel(0), caption);

    // Switching page and mode keeps what is held.
    ClickTab(3);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Move"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Move"), Qt::LeftButton);
    EXPECT_EQ(Panel(0), caption);
    ClickSlot(7);
    Up();
    EXPECT_EQ(Page(3).Memos[7], memo);
    EXPECT_EQ(EditorText(), memo);
    EXPECT_EQ(Window->Support().GetTopPos(), line50);
    EXPECT_EQ(Caption(7), caption.toStdString());
    EXPECT_EQ(Panel(0), QString());

    // Nothing held: up changes nothing.
    ClickSlot(8);
    Up();
    EXPECT_EQ(Page(3).Memos[8], "");
    EXPECT_EQ(Page(3).Memos[7], memo);
}

TEST_F(TMainReorder, CutWhileAMemoIsHeldLeavesEverySlotAlone)
{
    WritePage(0, {{0, "first"}, {1, "second"}, {3, "third"}});
    Open();
    HoldMode();
    Down();
    ClickSlot(1);
    Down(); // the temporary memory is in use
    EXPECT_EQ(Page(0).Memos[1], "second\r\n");
    EXPECT_EQ(EditorText(), "second\r\n");
    EXPECT_EQ(Panel(0).trimmed(), QStringLiteral("first"));
    EXPECT_EQ(Panel(3), QStringLiteral(" 一時メモリは使用中です。↑貼付で戻して下さい"));

    // An up onto a slot with text replaces that text with the held memo.
    ClickSlot(3);
    Up();
    EXPECT_EQ(Page(0).Memos[3], "first\r\n");
    EXPECT_EQ(Panel(0), QString());

    // A cut of an empty slot holds nothing, so the next up does nothing.
    ClickSlot(5);
    Down();
    EXPECT_TRUE(Window->Memos().HeldMemo().empty());
    ClickSlot(1);
    Up();
    EXPECT_EQ(Page(0).Memos[1], "second\r\n");
}

TEST_F(TMainReorder, HeldMemoSurvivesARestart)
{
    // A memo with a quote, a comma and two lines.
    WritePage(2, {{2, "\"say \"\"hi\"\", all\",second"}});
    Open();
    Close();
    EXPECT_EQ(ReadBytes(PathOf("Rivuka.ini")).find("TempMemo"), std::string::npos)
        << "nothing held, no trace";
    EXPECT_FALSE(QFile::exists(HeldMemoPath())) << "nothing held, no trace";

    Open();
    HoldMode();
    Down();
    const QString caption = Panel(0);
    Close();
    EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("[Button2]\r\nMemo=\r\n"), std::string::npos);
    // The held memo is this machine's: out of the data folder's settings file.
    EXPECT_EQ(ReadBytes(PathOf("Rivuka.ini")).find("TempMemo"), std::string::npos);
    const std::string settings = ReadBytes(HeldMemoPath());
    EXPECT_NE(settings.find("[TempMemo]\r\nMemo=\"say \"\"hi\"\", all\",second\r\nTopPos=0\r\nCaption=\" say "
                            "\"\"hi\"\", all             \"\r\n"),
        std::string::npos)
        << settings;

    Open();
    EXPECT_EQ(Panel(0), caption);
    EXPECT_EQ(Window->Memos().HeldMemo(), "say \"hi\", all\r\nsecond\r\n");
    HoldMode();
    ClickSlot(9);
    Up();
    EXPECT_EQ(Page(0).Memos[9], "say \"hi\", all\r\nsecond\r\n");
    Close();
    // Put back: the next start holds nothing.
    Open();
    EXPECT_TRUE(Window->Memos().HeldMemo().empty());
    EXPECT_EQ(Panel(0), QString());
}

// A memo that an older version held in the settings file moves to this machine's
// held memo file at the owner's start; the settings file then holds none, so no other
// machine takes it too, and putting it back does not bring it back.
TEST_F(TMainReorder, AnOlderVersionsHeldMemoIsTakenOverOnce)
{
    WriteBytes(PathOf("Rivuka.ini"), "[Form]\r\nLeft=7\r\n\r\n[TempMemo]\r\nMemo=older,held\r\nTopPos=0\r\nCaption=\" older\"\r\n\r\n");
    EXPECT_EQ(THeldMemo::ReadOf(FolderBytes()).Memo, "older\r\nheld\r\n") << "read where it is";
    THeldMemo::TakeOver(FolderBytes());
    EXPECT_EQ(THeldMemo::Read(THeldMemo::FileOf(FolderBytes())).Memo, "older\r\nheld\r\n");
    EXPECT_TRUE(THeldMemo::Read(QFile::encodeName(PathOf("Rivuka.ini")).toStdString()).Memo.empty());
    EXPECT_NE(ReadBytes(PathOf("Rivuka.ini")).find("[Form]\r\nLeft=7\r\n"), std::string::npos);

    Open();
    EXPECT_EQ(Window->Memos().HeldMemo(), "older\r\nheld\r\n");
    HoldMode();
    ClickSlot(4);
    Up();
    Close();
    THeldMemo::TakeOver(FolderBytes());
    Open();
    EXPECT_TRUE(Window->Memos().HeldMemo().empty());
}

// Page 0 is written with the slot the memo left, then page 1 cannot be written: the
// settings stay as they were, but the held memo is kept all the same.
TEST_F(TMainReorder, HeldMemoSurvivesAFailedPageWriteAtShutdown)
{
    WritePage(2, {{2, "held"}});
    Open();
    HoldMode();
    Down();
    ClickTab(1);
    ToggleMode();
    Type("new");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_01.ini.tmp"));
    Close();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("[Button2]\r\nMemo=\r\n"), std::string::npos);

    ASSERT_TRUE(QDir(Folder.path()).rmdir("TabData_01.ini.tmp"));
    Open();
    EXPECT_EQ(Window->Memos().HeldMemo(), "held\r\n");
}

} // namespace
