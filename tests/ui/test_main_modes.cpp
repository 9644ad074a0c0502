// The two modes as the user sees them, the tool texts' pressed look, the wrap
// toggle and the copy-paste assist.
#include "ColorNumber.h"
#include "MainWindowFixture.h"

#include <QCheckBox>
#include <QScrollBar>

namespace {

using TMainModes = TMainWindowTest;

// One row of the mode table: what the main window must show in one mode. The int colours go
// through ColorFromNumber before they are compared, while CaptionColor is compared as it is.
// Caption holds UTF-8 bytes.
struct TModeLook
{
    bool ReadOnly;
    int EditorBackground;
    const char* Caption;
    int CaptionBackground;
    QColor CaptionColor;
    bool CopyPasteEnabled;
    bool UrlEnabled;
};

// The two rows differ in every field. Copy-paste belongs to view mode and the URL button to write
// mode, so exactly one of the two buttons is enabled at a time.
const TModeLook ViewLook = {true, 14351100, "回覧ﾓｰﾄﾞ", 8454143, QColor(255, 0, 0), true, false};
const TModeLook WriteLook = {false, 0xFFFFFF, "書き込み", 16777153, QColor(0, 0, 255), false, true};

// Uses EXPECT rather than ASSERT, so one call reports every field that is off. The caller's
// SCOPED_TRACE tells which step it was.
void ExpectLook(TF_Main& window, const TModeLook& look)
{
    EXPECT_EQ(ChildOf<TMemoEdit>(window, QStringLiteral("RichEdit"))->isReadOnly(), look.ReadOnly);
    EXPECT_EQ(ChildOf<TMemoEdit>(window, QStringLiteral("RichEdit"))->palette().color(QPalette::Base), ColorFromNumber(look.EditorBackground));
    EXPECT_EQ(ChildOf<TToolText>(window, QStringLiteral("StaticText_Edit_Enable"))->text(), QString::fromUtf8(look.Caption));
    EXPECT_EQ(BackgroundOf(ChildOf<TToolText>(window, QStringLiteral("StaticText_Edit_Enable"))), ColorFromNumber(look.CaptionBackground));
    EXPECT_EQ(TextColorOf(ChildOf<TToolText>(window, QStringLiteral("StaticText_Edit_Enable"))), look.CaptionColor);
    EXPECT_TRUE(ChildOf<TToolText>(window, QStringLiteral("StaticText_Edit_Enable"))->font().bold());
    EXPECT_EQ(ChildOf<QToolButton>(window, QStringLiteral("SpeedButton_CopyPaste"))->isEnabled(), look.CopyPasteEnabled);
    // A disabled button must not stay down. With the button enabled the condition is false
    // whatever its state: a copy-paste button that is down in view mode gives true && !true, which
    // passes.
    EXPECT_FALSE(ChildOf<QToolButton>(window, QStringLiteral("SpeedButton_CopyPaste"))->isChecked() && !look.CopyPasteEnabled);
    EXPECT_EQ(ChildOf<QToolButton>(window, QStringLiteral("SpeedButton_GetUrl"))->isEnabled(), look.UrlEnabled);
    EXPECT_FALSE(ChildOf<QToolButton>(window, QStringLiteral("SpeedButton_GetUrl"))->isChecked() && !look.UrlEnabled);
}

// Each step starts in the mode the step before it left, so the steps cannot be reordered or
// dropped singly.
TEST_F(TMainModes, EveryWayInAndOutOfWriteModeShowsTheModeTable)
{
    Open();
    {
        SCOPED_TRACE("start");
        ExpectLook(*Window, ViewLook);
    }
    // Pressed before the first step, so that the last check can tell that write mode released it.
    Child<QToolButton>("SpeedButton_CopyPaste")->click(); // down in view mode
    ASSERT_TRUE(Child<QToolButton>("SpeedButton_CopyPaste")->isChecked());

    struct TStep
    {
        const char* Name;
        std::function<void()> Act;
        // A reference is enough, since both rows are constants that outlive the array.
        const TModeLook& Look;
    };
    // The expected looks alternate from view mode: write, view, write, view, write, view. "again"
    // is there to re-enter write mode, so that the tab click has a mode to leave.
    const TStep steps[] = {
        {"release on the mode text", [this] { ToggleMode(); }, WriteLook},
        {"right-button release toggles too",
            [this] { ClickTool(Child<TToolText>("StaticText_Edit_Enable"), Qt::RightButton); }, ViewLook},
        {"menu item", [this] { Child<QAction>("MM_WriteMode")->trigger(); }, WriteLook},
        {"memo button", [this] { ClickSlot(2); }, ViewLook},
        {"again", [this] { ToggleMode(); }, WriteLook},
        {"tab", [this] { ClickTab(1); }, ViewLook},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Act();
        ExpectLook(*Window, step.Look);
        // Checks the mode kept behind the widgets too, so the look and the real state cannot drift
        // apart.
        EXPECT_EQ(Window->Memos().WriteMode(), !step.Look.ReadOnly);
    }
    // Write mode put the copy-paste toggle up; view mode enables it but leaves it up.
    EXPECT_FALSE(Child<QToolButton>("SpeedButton_CopyPaste")->isChecked());
}

TEST_F(TMainModes, LeavingWriteModeClosesTheUrlDropAreaAndEmptiesUndo)
{
    Open();
    // The URL button is disabled in view mode, so write mode has to come before the click.
    ToggleMode();
    Child<QToolButton>("SpeedButton_GetUrl")->click();
    // The drop area counts as open or closed by its height, with 0 for closed.
    EXPECT_GT(Child<QFrame>("Panel_Url_Drag")->height(), 0);
    Type("abc");
    ToggleMode();
    EXPECT_FALSE(Child<QToolButton>("SpeedButton_GetUrl")->isChecked());
    EXPECT_EQ(Child<QFrame>("Panel_Url_Drag")->height(), 0);
    EXPECT_FALSE(Child<TMemoEdit>("RichEdit")->document()->isUndoAvailable());
}

TEST_F(TMainModes, PressedToolTextTurnsGreyWithALoweredRimUntilReleased)
{
    Open();
    // ASSERT stops the test here if a frame is missing, before one is dereferenced below.
    for (int tag = 1; tag <= 15; ++tag)
        ASSERT_NE(Child<QFrame>(QStringLiteral("FrameBevel%1").arg(tag)), nullptr);
    TToolText* undo = Child<TToolText>("StaticText_Undo");
    // The tag links a tool text to its frame by name: tag 3 gives FrameBevel3.
    QFrame* rim = Child<QFrame>(QStringLiteral("FrameBevel%1").arg(undo->Tag));
    EXPECT_EQ(undo->Tag, 3);
    // The rim is one pixel larger on each side: a text at (10, 10) sized 50x20 needs a rim at (9,
    // 9) sized 52x22.
    EXPECT_EQ(rim->geometry(), undo->geometry().adjusted(-1, -1, 1, 1));
    EXPECT_EQ(rim->frameShadow(), QFrame::Raised);

    ToggleMode();
    Type("x");
    // Press and release are sent apart, because a whole click would leave no moment to see the
    // pressed look.
    QTest::mousePress(undo, Qt::LeftButton);
    EXPECT_EQ(BackgroundOf(undo), ColorFromNumber(15724527));
    EXPECT_EQ(rim->frameShadow(), QFrame::Sunken);
    QTest::mouseRelease(undo, Qt::LeftButton);
    EXPECT_EQ(BackgroundOf(undo), ColorFromNumber(13553407));
    EXPECT_EQ(rim->frameShadow(), QFrame::Raised);
}

TEST_F(TMainModes, WrapToggleKeepsTheTopLineAndSwitchesTheCaptionLook)
{
    Open();
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + " " + std::string(120, 'w') + "\r\n";
    Window->Support().SetText(text);
    const int line50 = static_cast<int>(text.find("line 50 "));
    Window->Support().SetTopPos(line50);
    // Without this, the later checks could fail because the scroll never got there, not because of
    // the toggle.
    ASSERT_EQ(Window->Support().GetTopPos(), line50);

    ClickTool(Child<TToolText>("StaticText_Orikaesi"));
    EXPECT_TRUE((Child<TMemoEdit>("RichEdit")->lineWrapMode() != QPlainTextEdit::NoWrap));
    EXPECT_EQ(Window->Support().GetTopPos(), line50);
    QFont font = Child<TToolText>("StaticText_Orikaesi")->font();
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(TextColorOf(Child<TToolText>("StaticText_Orikaesi")), QColor(0, 0, 255));

    ClickTool(Child<TToolText>("StaticText_Orikaesi"));
    EXPECT_FALSE((Child<TMemoEdit>("RichEdit")->lineWrapMode() != QPlainTextEdit::NoWrap));
    EXPECT_EQ(Window->Support().GetTopPos(), line50);
    // QFont is a value, so the copy taken after the first click must be fetched again.
    font = Child<TToolText>("StaticText_Orikaesi")->font();
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(TextColorOf(Child<TToolText>("StaticText_Orikaesi")), QColor(255, 0, 0));
    EXPECT_EQ(BackgroundOf(Child<TToolText>("StaticText_Orikaesi")), ColorFromNumber(14927558));
}

TEST_F(TMainModes, CopyPasteAssistCopiesTheWordUnderAClickInViewMode)
{
    // Written before Open(), so that the page is there to be loaded at the start.
    WriteBytes(PathOf("TabData_00.ini"), "[Button0]\r\nMemo=\"alpha beta gamma\"\r\n");
    Open();
    Child<QToolButton>("SpeedButton_CopyPaste")->click();
    EXPECT_EQ(Window->StatusText(2), QString()); // the click empties the size panel

    TMemoEdit* editor = Child<TMemoEdit>("RichEdit");
    // This cursor only serves to find a place on screen; moving it leaves the editor's own caret
    // alone.
    QTextCursor cursor(editor->document());
    // "beta" covers positions 6 to 9, so 8 lies between its "e" and "t".
    cursor.setPosition(8); // inside "beta"
    // cursorRect() answers in viewport coordinates, which is why the click goes to the viewport
    // and not to the editor.
    const QPoint inBeta = editor->cursorRect(cursor).center();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, inBeta);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("beta"));
    // The word is a secret copy: it leaves the clipboard after the set time.
    EXPECT_EQ(Window->StatusText(3), QStringLiteral(" Copy: beta … 20 秒後に消去"));
    // The release in the editor refreshed the caret status.
    EXPECT_FALSE(Window->StatusText(2).isEmpty());
}

} // namespace
