// The viewer window beside the real main window: the fill from the main
// window's pop-up item, the status panels, the menu rules of an editor that is
// always writable, its own keys, and that nothing typed in it reaches a memo.
#include "MainWindowFixture.h"
#include "TF_View.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStatusBar>
#include <set>

namespace {

// Drives the viewer and the main window together. The fixture builds a TF_View next to the main
// window and lends it through Viewer; a test then opens the main window and triggers PM_ViewForm,
// which copies the editor's text into the viewer and shows it. From there the copy lives on its
// own, with its own status, menu, keys and font. Each suffix here, put after PM, names a menu
// action whose enabled state is compared; PM_SelectAll is left out and checked separately.
const char* const Suffixes[] = {"_Undo", "_Copy", "_Copy_Excel", "_Copy_Excel2", "_Paste", "_Paste_Excel",
    "_Cut", "_Delete", "_Delete_EmptyLine", "_Date", "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku",
    "_HtmlLink", "_Html_InsertTitle", "_Google", "_TrimRight", "_Trim", "_SpaceChange", "_InsertStr_Left",
    "_InsertStr_Right"};

const QString ViewCaption = QStringLiteral("このウィンドウのメモは回覧用で編集しても保存されません。");

class TViewWindow : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        // The fixture itself serves as the viewer's dialogs, so its input boxes take InputAnswers
        // and are recorded in Inputs. The viewer must exist before Open, which already hands it
        // the browser path.
        View = std::make_unique<TF_View>(*this);
        Viewer = View.get();
    }

    void TearDown() override
    {
        // The base goes first, while the View that Viewer refers to still exists.
        TMainWindowTest::TearDown();
        View.reset();
    }

    void OpenWithMemo(const std::string& commaText)
    {
        // The commas separate lines: one,two is read as one and two, each ended by CR LF. The file
        // must be there before Open reads it.
        WriteBytes(PathOf("TabData_00.ini"), "[Button0]\r\nMemo=" + commaText + "\r\n");
        Open();
    }

    void Fill()
    {
        Child<QAction>("PM_ViewForm")->trigger();
        // Showing and activation arrive through the event loop, and the viewer's shortcuts work
        // only in the active window. A failed wait leaves this helper alone, not the test that
        // called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(View.get()));
        View->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(View.get()));
        ChildOf<TMemoEdit>(*View, QStringLiteral("RichEdit1"))->setFocus();
    }

    std::string ViewText() const { return View->Support().GetText(); }
    std::string Status(int panel) const { return QStringToSjis(View->StatusText(panel)); }

    // A right click in the viewer's editor, then the menu closed again.
    void OpenPopup()
    {
        QWidget* viewport = ChildOf<TMemoEdit>(*View, QStringLiteral("RichEdit1"))->viewport();
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        EXPECT_TRUE(ChildOf<QMenu>(*View, QStringLiteral("PopupMenu1"))->isVisible());
        ChildOf<QMenu>(*View, QStringLiteral("PopupMenu1"))->hide();
        View->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(View.get()));
        ChildOf<TMemoEdit>(*View, QStringLiteral("RichEdit1"))->setFocus();
    }

    std::set<std::string> Enabled() const
    {
        std::set<std::string> names;
        for (const char* suffix : Suffixes) {
            auto* item = View->findChild<QAction*>(QStringLiteral("PM") + QString::fromLatin1(suffix));
            // EXPECT, as ASSERT cannot be used in a function that returns a value; a missing
            // action is reported here and then skipped by the null check.
            EXPECT_NE(item, nullptr) << suffix;
            if (item != nullptr && item->isEnabled())
                names.insert(suffix);
        }
        return names;
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(ChildOf<TMemoEdit>(*View, QStringLiteral("RichEdit1")), key, modifiers);
    }

    std::unique_ptr<TF_View> View;
};

TEST_F(TViewWindow, EachFillReplacesTheCopyWhileTheStatusWaitsForTheUser)
{
    OpenWithMemo("one,two");
    EXPECT_TRUE(View->isHidden());
    Fill();
    EXPECT_FALSE(View->isModal());
    EXPECT_EQ(View->windowTitle(), ViewCaption);
    EXPECT_EQ(ViewText(), "one\r\ntwo\r\n");
    EXPECT_EQ(Status(0), Sj("1 桁 , 1 行")); // the first show
    EXPECT_EQ(Status(1), "0.0 k");

    // Eight letters typed at the start move the caret from column 1 to 9; the size goes from 10 to
    // 18 bytes, which still shows as 0.0 k.
    QTest::keyClicks(ChildOf<TMemoEdit>(*View, QStringLiteral("RichEdit1")), "scribble");
    EXPECT_EQ(Status(0), Sj("9 桁 , 1 行"));
    EXPECT_EQ(Status(1), "0.0 k");

    // Closing only hides; the text stays for the next show.
    View->close();
    EXPECT_TRUE(View->isHidden());
    EXPECT_EQ(ViewText(), "scribbleone\r\ntwo\r\n");

    ToggleMode();
    // Not yet committed to the memo, so the fill has to copy the editor's present text. The viewer
    // was hidden, so this show also puts the caret panel back from column 9 to 1.
    Window->Support().SetText("three");
    Fill();
    EXPECT_EQ(ViewText(), "three\r\n");
    EXPECT_EQ(View->windowTitle(), ViewCaption);
    Fill(); // already visible: no new show, the panels keep their texts
    EXPECT_EQ(Status(0), Sj("1 桁 , 1 行"));

    QTest::keyClicks(ChildOf<TMemoEdit>(*View, QStringLiteral("RichEdit1")), "xy");
    EXPECT_EQ(Status(0), Sj("3 桁 , 1 行"));
    // The button empties the text but leaves the panel at column 3; the click into the editor
    // below brings it up to date.
    QTest::mouseClick(ChildOf<QToolButton>(*View, QStringLiteral("SpeedButton1")), Qt::LeftButton);
    EXPECT_EQ(ViewText(), "");
    EXPECT_EQ(Status(0), Sj("3 桁 , 1 行"));
    QTest::mouseClick(ChildOf<TMemoEdit>(*View, QStringLiteral("RichEdit1"))->viewport(), Qt::LeftButton);
    EXPECT_EQ(Status(0), Sj("1 桁 , 1 行"));
}

TEST_F(TViewWindow, EditsInTheViewerNeverReachTheMemoOrItsFile)
{
    OpenWithMemo("one,two");
    const std::string fileBefore = ReadBytes(PathOf("TabData_00.ini"));
    // In write mode the next toggle commits the main editor, so an edit that leaked there from the
    // viewer would land in the memo.
    ToggleMode();
    Fill();
    QTest::keyClicks(ChildOf<TMemoEdit>(*View, QStringLiteral("RichEdit1")), "changed ");
    View->Support().AppendLine("more");
    ToggleMode(); // commits the main editor
    Child<QAction>("MM_Save")->trigger();
    EXPECT_EQ(Page(0).Memos[0], "one\r\ntwo\r\n");
    EXPECT_EQ(EditorText(), "one\r\ntwo\r\n");
    EXPECT_EQ(ReadBytes(PathOf("TabData_00.ini")), fileBefore);
    Close();
    EXPECT_EQ(ReadBytes(PathOf("TabData_00.ini")), fileBefore);
}

TEST_F(TViewWindow, TheCopyGoesThroughTheMainEditorsLineAccess)
{
    const std::string longLine(5000, 'a');
    OpenWithMemo(longLine + ",b");
    Fill();
    // Of the 5000 letters 4096 arrive and the other 904 are dropped, not moved to a next line.
    EXPECT_EQ(ViewText(), longLine.substr(0, 4096) + "\r\nb\r\n");

    // With wrap on, every displayed row arrives as a line of its own.
    const std::string row(300, 'x');
    ToggleMode();
    Window->Support().SetText(row);
    ClickTool(Child<TToolText>("StaticText_Orikaesi"));
    // The row count depends on font and width, so it is taken from the editor. A count of 1 would
    // mean nothing was wrapped and the comparison would prove nothing, hence the assert.
    const int rows = Window->Support().LineCount();
    ASSERT_GT(rows, 1);
    Fill();
    EXPECT_EQ(View->Support().LineCount(), rows);
    std::string joined = ViewText();
    std::erase(joined, '\r');
    std::erase(joined, '\n');
    EXPECT_EQ(joined, row);
}

TEST_F(TViewWindow, MenuRulesSeeAnEditorThatIsAlwaysWritable)
{
    struct TCase
    {
        const char* Name;
        std::string Text;
        int SelectFrom, SelectLength; // the caret line is the line of the selection's end
        bool Clipboard;
        std::set<std::string> Expected;
    };
    const std::set<std::string> writeOnly
        = {"_Undo", "_Date", "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku"};
    std::set<std::string> all(std::begin(Suffixes), std::end(Suffixes));
    std::set<std::string> allButLinks = all;
    allButLinks.erase("_HtmlLink");
    allButLinks.erase("_Html_InsertTitle");
    const std::vector<TCase> cases = {
        {"nothing selected, no clipboard, no link", "plain\r\n", 0, 0, false, writeOnly},
        {"selection, clipboard text and a link", "see http://p/\r\n", 0, 3, true, all},
        {"a capital scheme is no link", "see HTTP://p/\r\n", 0, 3, true, allButLinks},
        {"link in another line than the caret's", "http://p/\r\nplain\r\n", 11, 0, false, writeOnly},
    };

    // The main window stays in view mode: its read-only editor plays no part here.
    OpenWithMemo("x");
    Fill();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        View->Support().SetText(c.Text);
        View->Support().SetSelection(c.SelectFrom, c.SelectLength);
        // Set before the menu opens, as the items are switched on and off at that moment; clearing
        // keeps a case from inheriting the previous one's text.
        if (c.Clipboard)
            QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        else
            QGuiApplication::clipboard()->clear();
        OpenPopup();
        EXPECT_EQ(Enabled(), c.Expected);
        EXPECT_TRUE(View->findChild<QAction*>(QStringLiteral("PM_SelectAll"))->isEnabled());
    }
    EXPECT_FALSE(Window->Memos().WriteMode());
}

TEST_F(TViewWindow, ItsOwnKeysActOnTheStateAtTheKeyPress)
{
    OpenWithMemo("x");
    Fill();
    View->Support().SetText("abc");

    // Cut is Ctrl+T and undo is Ctrl+Y here.
    View->Support().SetSelection(0, 1);
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(ViewText(), "bc");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a"));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ViewText(), "abc");

    // Opened with nothing on the clipboard, Ctrl+V pastes what the clipboard holds at the key press.
    QGuiApplication::clipboard()->clear();
    OpenPopup();
    // The item stays disabled from this opening, so the paste below proves that the key judges the
    // clipboard anew and not by the menu's state.
    EXPECT_FALSE(View->findChild<QAction*>(QStringLiteral("PM_Paste"))->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("P"));
    View->Support().SetSelection(0, 0);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ViewText(), "Pabc");
    // With nothing selected Ctrl+C is inert: the clipboard keeps its text.
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("P"));

    // Shift+Ins indents the selected lines instead of pasting.
    View->Support().SelectAll();
    // The clipboard holds P, so a paste would leave just P in place of the selection. Indenting
    // puts two blanks in front and ends the line with CR LF.
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(ViewText(), "  Pabc\r\n");
}

TEST_F(TViewWindow, PrefixAndSuffixBoxesAskInTheViewer)
{
    struct TCase
    {
        const char* Item;
        std::optional<QString> Answer; // nothing: Cancel
        QString Caption, Prompt;
        std::string Expected;
    };
    const QString left = QStringLiteral("行頭に文字を追加");
    const QString right = QStringLiteral("行末に文字を追加");
    // Each of the two lines gets the text once, and the empty end after the last CR LF gets none;
    // a cancel changes nothing.
    const std::vector<TCase> cases = {
        {"PM_InsertStr_Left", QStringLiteral("> "), left,
            QStringLiteral("行頭に追加する文字を入力して下さい。"), "> a\r\n> b\r\n"},
        {"PM_InsertStr_Right", QStringLiteral(";"), right,
            QStringLiteral("行末に追加する文字を入力して下さい。"), "a;\r\nb;\r\n"},
        {"PM_InsertStr_Left", std::nullopt, left,
            QStringLiteral("行頭に追加する文字を入力して下さい。"), "a\r\nb\r\n"},
    };
    OpenWithMemo("x");
    Fill();
    for (const TCase& c : cases) {
        View->Support().SetText("a\r\nb\r\n");
        View->Support().SelectAll();
        Inputs.clear();
        InputAnswers = {c.Answer};
        View->findChild<QAction*>(QString::fromLatin1(c.Item))->trigger();
        ASSERT_EQ(Inputs.size(), 1u);
        EXPECT_EQ(Inputs[0].Caption, c.Caption);
        EXPECT_EQ(Inputs[0].Prompt, c.Prompt);
        EXPECT_EQ(Inputs[0].Start, QString());
        EXPECT_EQ(ViewText(), c.Expected);
    }
}

TEST_F(TViewWindow, BrowserPathIsTakenOnceAndFontsStaySeparate)
{
    WriteBytes(PathOf("Rivuka.ini"), "[Option]\r\nWebBrowser=/usr/bin/firefox\r\n");
    Open();
    // Taken over at Open, before any fill; the later change reaches the main window alone.
    EXPECT_EQ(View->Support().BrowserPath, "/usr/bin/firefox");
    InputAnswers = {QStringLiteral("/usr/bin/chromium")};
    Child<QAction>("MM_WebBrowser")->trigger();
    EXPECT_EQ(Window->Support().BrowserPath, "/usr/bin/chromium");
    EXPECT_EQ(View->Support().BrowserPath, "/usr/bin/firefox");

    const std::string viewFont = View->Support().GetFontName();
    Window->Support().SetFontName("DejaVu Sans Mono");
    Window->Support().SetFontSize(14);
    Fill();
    EXPECT_EQ(View->Support().GetFontName(), viewFont);
    // Still 9 though the main editor was set to 14: a fill brings over the text, not the font.
    EXPECT_EQ(View->Support().GetFontSize(), 9);
}

} // namespace
