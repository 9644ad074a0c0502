// The menus of the main window driven as a user drives them: the enabled states
// each menu shows when it opens, the shortcut keys (also of disabled items), the
// dialogs of the settings menu, and the commands with steps of their own.
#include "../MenuItemSuffixes.h"
#include "ExternalTools.h"
#include "FontChoice.h"
#include "MainWindowFixture.h"
#include "SupportPage.h"
#include "TF_About.h"
#include "TF_View.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <set>

// Takes the addresses the desktop would open, so no test starts a browser.
class TOpenedUrls : public QObject
{
    Q_OBJECT
public:
    // URL handlers belong to the whole process, so while this object lives, every openUrl call for
    // these three schemes lands in its slot. Qt finds the slot by the name "Open", so renaming it
    // breaks the link without a compile error.
    TOpenedUrls()
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // The handlers must go before the object does, or a later test that opens an address would
    // call into a destroyed receiver.
    ~TOpenedUrls() override
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList Opened;

public slots:
    // The fully encoded form keeps percent escapes, so tests compare the address as it would be
    // sent and not a prettified version.
    void Open(const QUrl& url) { Opened.push_back(url.toString(QUrl::FullyEncoded)); }
};

namespace {

class TMainMenus : public TMainWindowTest
{
protected:
    // The memo goes into the file exactly as given, so callers write it in the stored form: a
    // comma separates lines and quotes keep a line with spaces together. "one,two" shows up as
    // "one\r\ntwo\r\n". No ButtonIndex is written, so slot 0 is selected.
    TF_Main* OpenWithMemo(const std::string& memo)
    {
        WriteBytes(PathOf("TabData_00.ini"), "[Button0]\r\nMemo=" + memo + "\r\n");
        Open();
        FocusEditor();
        return Window.get();
    }

    // Shortcuts are matched only in an active window, so the wait must come before any simulated
    // key. Opening a menu can take the focus, which is why the menu helpers end with this call
    // too.
    void FocusEditor()
    {
        Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Child<TMemoEdit>("RichEdit")->setFocus();
    }

    // The result is null when no action has that name, and the callers use it unchecked, so a
    // misspelt name crashes the test instead of failing it.
    QAction* Item(const std::string& name) const
    {
        return Window->findChild<QAction*>(QString::fromStdString(name));
    }

    // Names are returned without their prefix, so one expected set serves both the main menu
    // ("MM") and the pop-up ("PM").
    std::set<std::string> Enabled(const std::string& prefix) const
    {
        std::set<std::string> names;
        for (const char* suffix : Suffixes) {
            if (Item(prefix + suffix)->isEnabled())
                names.insert(suffix);
        }
        return names;
    }

    // A right click in the editor, then the menu closed again.
    void OpenPopup()
    {
        // A scroll area gets its mouse and context menu events through its viewport, so the event
        // is sent there, with the position in viewport coordinates and again in screen
        // coordinates.
        QWidget* viewport = Child<TMemoEdit>("RichEdit")->viewport();
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        EXPECT_TRUE(Child<QMenu>("PopupMenu1")->isVisible());
        Child<QMenu>("PopupMenu1")->hide();
        FocusEditor();
    }

    // A click on "編集(&E)" in the menu bar, then the menu closed again.
    void OpenEditMenu()
    {
        QMenuBar* bar = Child<QMenuBar>("MainMenu1");
        // A real click on the centre of the menu's title makes the menu open the way it does for a
        // user, which is what sets off the refresh of its items.
        QTest::mouseClick(
            bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(Child<QMenu>("MM_Edit")->menuAction()).center());
        EXPECT_TRUE(Child<QMenu>("MM_Edit")->isVisible());
        Child<QMenu>("MM_Edit")->hide();
        FocusEditor();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key(key), modifiers);
    }
};

TEST_F(TMainMenus, EachMenuRefreshesItsOwnItemsWhenItOpens)
{
    OpenWithMemo("alpha");
    // Two characters are selected and the clipboard has text, so in view mode it is the mode alone
    // that keeps cut and paste disabled.
    Window->Support().SetSelection(0, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));

    // View mode: only the items that read the selection.
    OpenEditMenu();
    const std::set<std::string> viewWithSelection = {"_Copy", "_Copy_Excel", "_Copy_Excel2", "_Google"};
    EXPECT_EQ(Enabled("MM"), viewWithSelection);
    // All pop-up items but one are still enabled, since opening the edit menu must not touch the
    // other menu. The exception is the link item.
    EXPECT_EQ(Enabled("PM").size(), std::size(Suffixes) - 1) << "the pop-up keeps its design states";
    EXPECT_FALSE(Item("PM_HtmlLink")->isEnabled());

    OpenPopup();
    EXPECT_EQ(Enabled("PM"), viewWithSelection);

    // Write mode, nothing selected, no clipboard text: what needs only write mode.
    ToggleMode();
    // With no selection and an empty clipboard, items that need either one stay disabled in write
    // mode, which leaves the five below.
    Window->Support().SetSelection(0, 0);
    QGuiApplication::clipboard()->clear();
    OpenPopup();
    const std::set<std::string> writeOnly
        = {"_Undo", "_Date", "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku"};
    EXPECT_EQ(Enabled("PM"), writeOnly);
    EXPECT_EQ(Enabled("MM"), viewWithSelection) << "the main menu keeps its last states";

    // Items outside the rules keep their design states.
    for (QAction* item :
        {Child<QAction>("MM_WriteMode"), Item("MM_SelectAll"), Item("PM_SelectAll"), Child<QAction>("PM_ViewForm")})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_FALSE(Child<QMenu>("Show1")->menuAction()->isEnabled());
    EXPECT_TRUE(Child<QMenu>("Show1")->actions().isEmpty());
}

// The keys act on the enabled states of the moment they are pressed, not on those
// of the last opening of the pop-up; a disabled key never reaches the editor.
TEST_F(TMainMenus, PopupKeysActOnTheStateAtTheKeyPressAndNeverFallThroughToTheEditor)
{
    TOpenedUrls urls;
    // The quotes hold "line one" together and the comma starts the second line, giving the two
    // lines of the expected text. The link begins at offset 10: eight characters and a
    // two-character break.
    OpenWithMemo("\"line one\",https://example.com/x");
    QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
    const std::string original = "line one\r\nhttps://example.com/x\r\n";
    const int linkLine = static_cast<int>(original.find("https"));

    // The steps share one window, editor and clipboard, and each builds on the text left by the
    // one before, so they can't be reordered or run alone.
    struct TStep
    {
        const char* Name;
        std::function<void()> Act;
        std::string Text; // the editor afterwards
        qsizetype Opened; // addresses opened so far
    };
    const TStep steps[] = {
        {"F3 before the pop-up ever opened",
            [&] {
                // A single argument places the caret without selecting, here at the start of the
                // link line, which is what F3 acts on.
                Window->Support().SetSelection(linkLine);
                Key(Qt::Key_F3);
            },
            original, 1},
        {"Ctrl+V in view mode", [&] { Key(Qt::Key_V, Qt::ControlModifier); }, original, 1},
        {"Ctrl+Z in view mode", [&] { Key(Qt::Key_Z, Qt::ControlModifier); }, original, 1},
        {"F3 off the link line",
            [&] {
                Window->Support().SetSelection(0);
                Key(Qt::Key_F3);
            },
            original, 1},
        // The pop-up opened in view mode with nothing selected, then write mode.
        {"typing works",
            [&] {
                OpenPopup();
                ToggleMode();
                Window->Support().SetSelection(0);
                QTest::keyClicks(Child<TMemoEdit>("RichEdit"), "ab");
            },
            "ab" + original, 1},
        {"Ctrl+A and Ctrl+C copy",
            [&] {
                Key(Qt::Key_A, Qt::ControlModifier);
                Key(Qt::Key_C, Qt::ControlModifier);
                // The editor's own copy puts plain "\n" breaks on the clipboard, unlike the "\r\n"
                // that EditorText returns.
                EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abline one\nhttps://example.com/x\n"));
            },
            "ab" + original, 1},
        {"Ctrl+V pastes",
            [&] {
                Window->Support().SetSelection(0);
                // The copy step has just replaced the clipboard's content, so the text to paste
                // must be set again.
                QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
                Key(Qt::Key_V, Qt::ControlModifier);
            },
            "PASTEDab" + original, 1},
        {"Shift+Ins without a selection neither pastes nor indents",
            [&] {
                Window->Support().SetSelection(0);
                Key(Qt::Key_Insert, Qt::ShiftModifier);
            },
            "PASTEDab" + original, 1},
        {"Shift+Ins indents instead of pasting",
            [&] {
                // "PASTEDab" and "line one" are eight characters each and the break adds two, so
                // 18 covers exactly the first line. Only that line gets the two spaces.
                Window->Support().SetSelection(0, 18); // the first line and its break
                Key(Qt::Key_Insert, Qt::ShiftModifier);
            },
            "  PASTEDab" + original, 1},
        {"Ctrl+T cuts",
            [&] {
                // The two spaces of the indent and "PASTED" make eight characters, so the cut
                // leaves "ab" in front again.
                Window->Support().SetSelection(0, 8);
                Key(Qt::Key_T, Qt::ControlModifier);
            },
            "ab" + original, 1},
        // Back in view mode: every editing key is inert again.
        {"Ctrl+V does not paste",
            [&] {
                ToggleMode();
                Window->Support().SetSelection(0);
                Key(Qt::Key_V, Qt::ControlModifier);
            },
            "ab" + original, 1},
        {"Shift+Del does not cut",
            [&] {
                Window->Support().SetSelection(0, 4);
                Key(Qt::Key_Delete, Qt::ShiftModifier);
            },
            "ab" + original, 1},
    };
    // Text and address count are both checked after every step, so a key that does something extra
    // fails at its own step. The count stays at 1 after the first F3, which proves that F3 off the
    // link line opened nothing.
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Act();
        EXPECT_EQ(EditorText(), step.Text);
        EXPECT_EQ(urls.Opened.size(), step.Opened);
    }
    EXPECT_EQ(urls.Opened.value(0), QStringLiteral("https://example.com/x"));
    EXPECT_FALSE(Item("PM_Paste")->isEnabled()) << "the last key press refreshed the pop-up";
}

TEST_F(TMainMenus, WindowKeysActAnywhereAndCtrlWRefreshesTheEditMenuFirst)
{
    OpenWithMemo("memo");
    // The design state of Undo is enabled; the refresh before the toggle sees view mode.
    ASSERT_TRUE(Item("MM_Undo")->isEnabled());
    // The focus is moved out of the editor first, so the key can work only if the shortcut belongs
    // to the whole window.
    Child<QTabBar>("TabControl1")->setFocus();
    QTest::keyClick(Child<QTabBar>("TabControl1"), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(Window->Memos().WriteMode());
    EXPECT_FALSE(Item("MM_Undo")->isEnabled());

    // The letter goes in front of "memo" and isn't committed by hand. Finding "xmemo" in the file
    // shows that saving takes in the text still being edited.
    QTest::keyClicks(Child<TMemoEdit>("RichEdit"), "x");
    Child<QTabBar>("TabControl1")->setFocus();
    QTest::keyClick(Child<QTabBar>("TabControl1"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Window->Memos().WriteMode()) << "saving keeps write mode";
    EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("Memo=xmemo"), std::string::npos);

    Child<TMemoEdit>("RichEdit")->setFocus();
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(Window->Memos().WriteMode());
}

TEST_F(TMainMenus, SettingsDialogsChangeTitleFontAndBrowser)
{
    Open();
    const QString prefix = QStringLiteral("Rivuka　-　");

    // The first prompt takes "abc" and the second the empty optional, which means Cancel. The
    // second prompt must start with the title set by the first.
    InputAnswers = {QStringLiteral("abc"), std::nullopt};
    Child<QAction>("MM_SoftTitle")->trigger();
    EXPECT_EQ(Window->windowTitle(), prefix + "abc");
    Child<QAction>("MM_SoftTitle")->trigger(); // Cancel
    EXPECT_EQ(Window->windowTitle(), prefix + "abc");
    ASSERT_EQ(Inputs.size(), 2u);
    EXPECT_EQ(Inputs[1].Caption, QStringLiteral("タイトルバー文字の入力"));
    EXPECT_EQ(Inputs[1].Prompt, QStringLiteral("タイトに表示する文字を入力して下さい"));
    EXPECT_EQ(Inputs[1].Start, QStringLiteral("abc"));

    // The answerer holds this variable by reference, so changing it between the two triggers
    // switches from a chosen font to Cancel without installing another answerer.
    std::optional<QFont> answer;
    const FontAnswerer previous = SetFontAnswerer([&](const QFont& start) {
        EXPECT_EQ(start, Child<TMemoEdit>("RichEdit")->font());
        return answer;
    });
    QFont chosen(QStringLiteral("IPAPGothic"), 14);
    // Bold applies at once but isn't kept across a restart, so it tells the live font from the one
    // read back from the settings.
    chosen.setBold(true);
    answer = chosen;
    Child<QAction>("MM_Font")->trigger();
    EXPECT_TRUE(Child<TMemoEdit>("RichEdit")->font().bold());
    answer.reset(); // Cancel
    Child<QAction>("MM_Font")->trigger();
    EXPECT_EQ(Child<TMemoEdit>("RichEdit")->font().pointSize(), 14);
    // The answerer refers to local variables of this test, so the previous one must be put back
    // before they go out of scope.
    SetFontAnswerer(previous);

    InputAnswers = {QStringLiteral("/opt/browser/bin/run")};
    Child<QAction>("MM_WebBrowser")->trigger();
    EXPECT_EQ(Window->Support().BrowserPath, "/opt/browser/bin/run");
    EXPECT_EQ(Inputs.back().Caption, QStringLiteral("ブラウザ指定"));

    // Title, font name and size, and browser come back; the bold style does not.
    Close();
    Open();
    EXPECT_EQ(Window->windowTitle(), prefix + "abc");
    EXPECT_EQ(Window->Support().GetFontName(), "IPAPGothic");
    EXPECT_EQ(Window->Support().GetFontSize(), 14);
    EXPECT_FALSE(Child<TMemoEdit>("RichEdit")->font().bold());
    EXPECT_EQ(Window->Support().BrowserPath, "/opt/browser/bin/run");
}

TEST_F(TMainMenus, PrefixAndSuffixItemsOfBothMenusAskAndInsert)
{
    struct TCase
    {
        const char* Item;
        // An empty optional stands for Cancel, which must leave the text unchanged, as the last
        // row expects.
        std::optional<QString> Answer;
        const char* Caption;
        std::string Text;
    };
    const TCase cases[] = {
        {"PM_InsertStr_Left", QStringLiteral("> "), "行頭に文字を追加", "> a\r\n> b\r\nc"},
        {"MM_InsertStr_Left", QStringLiteral("> "), "行頭に文字を追加", "> a\r\n> b\r\nc"},
        {"MM_InsertStr_Right", QStringLiteral(";"), "行末に文字を追加", "a;\r\nb;\r\nc"},
        {"PM_InsertStr_Right", std::nullopt, "行末に文字を追加", "a\r\nb\r\nc"},
    };
    Open();
    ToggleMode();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        Window->Support().SetText("a\r\nb\r\nc");
        // "a\r\n" and "b\r\n" are three characters each, so the selection ends right before "c"
        // and that line gets no prefix or suffix.
        Window->Support().SetSelection(0, 6); // "a", "b" and their breaks
        InputAnswers = {c.Answer};
        Item(c.Item)->trigger();
        EXPECT_EQ(EditorText(), c.Text);
        EXPECT_EQ(Inputs.back().Caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(Inputs.back().Start, QString());
    }
    EXPECT_EQ(Inputs.back().Prompt, QStringLiteral("行末に追加する文字を入力して下さい。"));
}

TEST_F(TMainMenus, CopyTwoCopiesTheLinesAfterTheFirst)
{
    struct TCase
    {
        const char* Name;
        std::string Text;
        bool Wrap;
        QString Clipboard;
    };
    // Each copied line gets a "\r\n", the last one too, so "b" and "c" give "b\r\nc\r\n". The 400
    // letters fill several displayed lines, so the command goes ahead, but they are one text line
    // with none after it. The clipboard is therefore emptied, whereas the unwrapped single line
    // leaves it alone.
    const TCase cases[] = {
        {"three lines", "a\r\nb\r\nc", false, QStringLiteral("b\r\nc\r\n")},
        {"one line leaves the clipboard", "a", false, QStringLiteral("before")},
        // The count is of displayed lines, the split of text lines.
        {"one long wrapped line", std::string(400, 'w'), true, QString()},
    };
    Open();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The label toggles wrapping, so it is clicked only when the current state differs from
        // the one the case needs.
        if ((Child<TMemoEdit>("RichEdit")->lineWrapMode() != QPlainTextEdit::NoWrap) != c.Wrap)
            ClickTool(Child<TToolText>("StaticText_Orikaesi"));
        // A known text on the clipboard makes "left alone" distinguishable from "replaced by
        // nothing".
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Window->Support().SetText(c.Text);
        ClickTool(Child<TToolText>("StaticText_Copy2"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.Clipboard);
        EXPECT_EQ(EditorText(), c.Text);
    }
}

TEST_F(TMainMenus, AppendPasteAndClearActOnlyInWriteMode)
{
    OpenWithMemo("abc");
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    ClickTool(Child<TToolText>("StaticText_Paste_Add"));
    ClickTool(Child<TToolText>("StaticText_Clear"));
    EXPECT_EQ(EditorText(), "abc\r\n") << "view mode";

    ToggleMode();
    // The text is set without a final break. The append adds one before the pasted text and
    // another after it, so "abc" and "x" become two full lines.
    Window->Support().SetText("abc");
    ClickTool(Child<TToolText>("StaticText_Paste_Add"));
    EXPECT_EQ(EditorText(), "abc\r\nx\r\n");

    // Clear leaves the slot alone until the next commit: the cache restore brings it back.
    ClickTool(Child<TToolText>("StaticText_Clear"));
    EXPECT_EQ(EditorText(), "");
    // The slot still holds what was read from the file, so the restored text is "abc\r\n", without
    // the appended "x" that was never committed.
    Child<QAction>("MM_Load_C")->trigger();
    EXPECT_EQ(EditorText(), "abc\r\n");
    EXPECT_TRUE(Window->Memos().WriteMode());

    ClickTool(Child<TToolText>("StaticText_Clear"));
    // Choosing another slot commits the cleared editor, and this is what really empties slot 0 and
    // its caption.
    ClickSlot(1);
    EXPECT_EQ(Page(0).Memos[0], "");
    EXPECT_EQ(Caption(0), "");
}

TEST_F(TMainMenus, ViewerGetsAFreshCopyEachTime)
{
    TF_View view(*this);
    Viewer = &view;
    OpenWithMemo("one,two");
    Child<QAction>("PM_ViewForm")->trigger();
    EXPECT_TRUE(view.isVisible());
    // The viewer must not be modal, since the user goes on working in the main window while it is
    // open, as the steps below do.
    EXPECT_FALSE(view.isModal());
    EXPECT_EQ(view.windowTitle(), QStringLiteral("このウィンドウのメモは回覧用で編集しても保存されません。"));
    EXPECT_EQ(view.Support().GetText(), "one\r\ntwo\r\n");

    // Text scribbled in the viewer must neither reach the editor nor survive the next opening,
    // which fills the viewer again from the editor's current text.
    view.Support().SetText("scribble");
    ToggleMode();
    Window->Support().SetText("three");
    Child<QAction>("PM_ViewForm")->trigger();
    EXPECT_EQ(view.Support().GetText(), "three\r\n");
    EXPECT_EQ(EditorText(), "three");
    // Opening the viewer doesn't commit: it shows "three" while the slot keeps the memo from the
    // file.
    EXPECT_EQ(Page(0).Memos[0], "one\r\ntwo\r\n");
    // The viewer is a local object and is destroyed before the fixture's window, so the window
    // must drop its pointer first.
    Window->SetViewer(nullptr);
}

TEST_F(TMainMenus, HelpItemsOpenTheGuideAndTheModalAboutBox)
{
    TOpenedUrls urls;
    Open();
    Child<QAction>("MM_Help_Web")->trigger();
    EXPECT_EQ(urls.Opened, QStringList({QString::fromStdString(SupportPageUrl())}));

    TF_About about(Window.get());
    Window->SetAboutBox(&about);
    QWidget* modal = nullptr;
    // The box is modal, so the trigger below doesn't return until it closes. The timer is queued
    // beforehand and fires inside the box's own event loop, where it notes the active modal widget
    // and presses the button. Without it the test would hang.
    QTimer::singleShot(0, &about, [&] {
        modal = QApplication::activeModalWidget();
        about.Button1Click();
    });
    Child<QAction>("MM_About")->trigger();
    EXPECT_EQ(modal, &about);
    EXPECT_FALSE(about.isVisible());
    // As with the viewer, the box lives on this function's stack and the window must not keep a
    // pointer to it.
    Window->SetAboutBox(nullptr);
}

TEST_F(TMainMenus, ToolProgramsTakeTheFirstThatStarts)
{
    QTemporaryDir bin;
    // The files need only exist with the right permissions. They are never run, because the start
    // functions here record the path instead of launching it.
    auto makeProgram = [&](const char* name, bool executable) {
        const QString path = bin.filePath(QString::fromLatin1(name));
        WriteBytes(path, "#!/bin/sh\n");
        QFile::setPermissions(path, executable ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
        return path;
    };
    makeProgram("xterm", true);
    makeProgram("konsole", true);
    makeProgram("x-terminal-emulator", false); // not executable: not a program
    QStringList tried;
    // It reports failure for the first path it is given and success from the second on, judged by
    // the length of the list. The list must therefore be cleared before each new search.
    auto failFirst = [&](const QString& path) {
        tried.push_back(QFileInfo(path).fileName());
        return tried.size() > 1;
    };
    const QString started = StartFirstProgram(TerminalPrograms(), failFirst, {bin.path()});
    // xterm was created first but konsole is tried first, so the order comes from the program list
    // and not from the folder. The file without the execute permission isn't tried at all.
    EXPECT_EQ(tried, QStringList({"konsole", "xterm"}));
    EXPECT_EQ(started, bin.filePath("xterm"));

    makeProgram("x-terminal-emulator", true);
    tried.clear();
    StartFirstProgram(TerminalPrograms(), failFirst, {bin.path()});
    EXPECT_EQ(tried.value(0), QStringLiteral("x-terminal-emulator"));

    // The folder holds no calculator, so the returned path is empty.
    EXPECT_TRUE(StartFirstProgram(CalculatorPrograms(), failFirst, {bin.path()}).isEmpty());

    // None starts: the status bar names the ones found; none found: the ones looked for.
    auto failAll = [](const QString&) { return false; };
    // The returned text is the message for the status bar. It names just the three programs
    // present in the folder, in the order they were tried.
    EXPECT_EQ(StartToolProgram(QStringLiteral("端末"), TerminalPrograms(), failAll, {bin.path()}),
        QStringLiteral(" 端末を起動できません (x-terminal-emulator, konsole, xterm)"));
    tried.clear();
    // An empty message means success: the first program fails, the second starts, and the search
    // ends before xterm.
    EXPECT_EQ(StartToolProgram(QStringLiteral("端末"), TerminalPrograms(), failFirst, {bin.path()}), QString());
    EXPECT_EQ(tried, QStringList({"x-terminal-emulator", "konsole"}));

    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    // With PATH pointing to an empty folder, the real menu commands find no program on any
    // machine, so the messages are the same everywhere and nothing is launched. The old value is
    // put back at the end for the tests that follow.
    qputenv("PATH", QFile::encodeName(empty.path()));
    Open();
    Child<QAction>("MM_Calc")->trigger();
    EXPECT_EQ(Window->StatusText(3),
        QStringLiteral(" 電卓が見つかりません (gnome-calculator, kcalc, mate-calc, galculator, qalculate-gtk, xcalc)"));
    Child<QAction>("MM_Cmd")->trigger();
    EXPECT_EQ(Window->StatusText(3),
        QStringLiteral(" 端末が見つかりません (x-terminal-emulator, gnome-terminal, konsole, xfce4-terminal, "
                       "mate-terminal, lxterminal, qterminal, xterm)"));
    qputenv("PATH", path);
    // A missing tool is reported in the status bar only, without an error box.
    EXPECT_TRUE(Errors.empty());
}

TEST_F(TMainMenus, ExitClosesTheWindowAndTheShutdownSaves)
{
    Open();
    bool closed = false;
    QObject::connect(Window.get(), &TF_Main::Closed, [&] { closed = true; });
    ToggleMode();
    // The text is still uncommitted when the window is told to exit, so the file check at the end
    // proves that shutdown commits the editor before it saves.
    QTest::keyClicks(Child<TMemoEdit>("RichEdit"), "kept");
    Child<QAction>("MM_Exit")->trigger();
    // The signal has already arrived when the trigger returns, before the fixture's Close runs the
    // shutdown that writes the page.
    EXPECT_TRUE(closed);
    Close();
    EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("Memo=kept"), std::string::npos);
}

} // namespace

#include "test_main_menus.moc"
