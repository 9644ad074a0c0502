// The command table and the menus built from it: the enabled states a refresh
// gives each editing item, the places, captions and keys of the items in the
// three menus, and the keys that act on the state of the moment they are pressed.
#include "../MenuItemSuffixes.h"
#include "EditSupport.h"
#include "EditorCommands.h"
#include "MemoEdit.h"
#include "RecordingDialogs.h"
#include "SjisBridge.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Japanese text is handed to the editor as Shift_JIS bytes, so literals with Japanese characters
// have to pass through here. Plain ASCII is the same in both encodings and can be given directly.
std::string Sj(const char* utf8)
{
    return QStringToSjis(QString::fromUtf8(utf8));
}

// Gives each test a real, active window with an editor that Support works on. The fixture is
// itself the dialogs object, which is why the tests hand *this to each TEditorMenu.
class TEditorCommandsTest : public testing::Test, public TRecordingDialogs
{
protected:
    void SetUp() override
    {
        Window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(Window.get());
        // The window is the parent and deletes the editor, so the member Editor is a plain pointer
        // that must not be deleted.
        Editor = new TMemoEdit(Window.get());
        layout->addWidget(Editor);
        Window->resize(300, 200);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Window->activateWindow();
        // setFocus takes effect only in an active window, so both waits have to succeed before the
        // editor is given the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Editor->setFocus();
        Support.Editor = Editor;
        Support.OwnerForm = Window.get();
        // The clipboard outlives a test. Text left there by an earlier one would enable the paste
        // items.
        QGuiApplication::clipboard()->clear();
    }

    // Takes the editor and the menus created under the window with it. Editor and Support.Editor
    // point to nothing valid afterwards, so no test code may use them from here on.
    void TearDown() override { Window.reset(); }

    // Searches the whole tree below the window and gives nullptr when nothing has that name. The
    // main and the viewer pop-up both use PM_ names, so a lookup is clear only while one of them
    // exists.
    QAction* Item(const std::string& name) const
    {
        return Window->findChild<QAction*>(QString::fromStdString(name));
    }

    // Collects suffixes rather than full names, so one expected set can serve both prefixes:
    // PM_Undo and MM_Undo both give "_Undo".
    std::set<std::string> Enabled(const std::string& prefix) const
    {
        std::set<std::string> names;
        for (const char* suffix : Suffixes) {
            QAction* item = Item(prefix + suffix);
            // A missing item is reported as a failure and left out of the set, and the remaining
            // items are still looked at.
            EXPECT_NE(item, nullptr) << prefix << suffix;
            if (item != nullptr && item->isEnabled())
                names.insert(suffix);
        }
        return names;
    }

    // The menu as lines: "name caption key", submenus indented.
    static void Dump(const QMenu* menu, const QString& indent, QStringList& lines)
    {
        for (const QAction* action : menu->actions()) {
            QString line = indent + action->objectName();
            // A separator is listed by its object name alone, such as "N7", so its place in the
            // menu is checked too.
            if (!action->isSeparator())
                line += QLatin1Char(' ') + action->text();
            // toString() gives the portable form, such as "Ctrl+Z", which does not change with the
            // language of the system.
            if (!action->shortcut().isEmpty())
                line += QLatin1Char(' ') + action->shortcut().toString();
            lines.push_back(line);
            // The line of the submenu itself is already in the list, so its items follow directly
            // below it, two spaces further in.
            if (action->menu() != nullptr)
                Dump(action->menu(), indent + QStringLiteral("  "), lines);
        }
    }

    std::unique_ptr<QWidget> Window;
    TMemoEdit* Editor = nullptr;
    TEditSupport Support;
};

TEST_F(TEditorCommandsTest, RefreshFollowsModeSelectionClipboardAndLink)
{
    auto* menu = new QMenu(Window.get());
    auto* items = new TEditorMenu(TEditorMenuKind::MainPopup, menu, Support, {Window.get(), *this});
    struct TCase
    {
        const char* Name;
        std::string Text;
        bool Write;
        int SelStart;
        int SelLength;
        bool ClipboardText;
        std::set<std::string> Expected;
    };
    const std::set<std::string> all(std::begin(Suffixes), std::end(Suffixes));
    // What write mode alone enables, with no selection, no clipboard text and no link.
    const std::set<std::string> writeOnly = {"_Undo", "_Date", "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku"};
    const TCase cases[] = {
        {"view mode, selection, clipboard, link", "see http://p/1\r\n", false, 0, 3, true,
            {"_Copy", "_Copy_Excel", "_Copy_Excel2", "_Google", "_HtmlLink"}},
        {"view mode, selection, clipboard, no link", "plain\r\n", false, 0, 3, true,
            {"_Copy", "_Copy_Excel", "_Copy_Excel2", "_Google"}},
        {"write mode with nothing", "plain\r\n", true, 0, 0, false, writeOnly},
        {"write mode with everything", "https://p/\r\n", true, 0, 5, true, all},
        {"upper-case scheme is no link", "HTTP://P/\r\n", true, 0, 0, false, writeOnly},
        {"link on another line", "http://p/\r\nplain", true, 13, 0, false, writeOnly},
        {"link on the line of the selection end", "plain\r\nx http://p/", true, 1, 8, false,
            {"_Undo", "_Copy", "_Copy_Excel", "_Copy_Excel2", "_Cut", "_Delete", "_Delete_EmptyLine", "_Date",
                "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku", "_HtmlLink", "_Html_InsertTitle",
                "_Google", "_TrimRight", "_Trim", "_SpaceChange", "_InsertStr_Left", "_InsertStr_Right"}},
        {"link behind Japanese text", Sj("リンク") + "http://p/", false, 0, 0, false, {"_HtmlLink"}},
        {"no link from a trail byte", Sj("Ｉttp://p/"), false, 0, 0, false, {}},
    };
    // One menu serves all the rows, so Refresh must also switch off what the row before had
    // switched on, as after "write mode with everything".
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Support.SetText(c.Text);
        Support.SetWritable(c.Write);
        // Comes after SetText because the positions refer to the new text.
        Support.SetSelection(c.SelStart, c.SelLength);
        // Set or cleared in each row, so no clipboard text is carried over from the row before.
        if (c.ClipboardText)
            QGuiApplication::clipboard()->setText("x");
        else
            QGuiApplication::clipboard()->clear();
        items->Refresh();
        EXPECT_EQ(Enabled("PM"), c.Expected);
        // Checked on its own because the suffix list does not contain it: it stays enabled even in
        // the rows that expect no other item.
        EXPECT_TRUE(Item("PM_SelectAll")->isEnabled()) << "select-all has no rule";
    }
}

TEST_F(TEditorCommandsTest, AMenuRefreshLeavesTheOtherMenusItemsAlone)
{
    auto* popup = new QMenu(Window.get());
    auto* mainMenu = new QMenu(Window.get());
    new TEditorMenu(TEditorMenuKind::MainPopup, popup, Support, {Window.get(), *this});
    auto* mainItems = new TEditorMenu(TEditorMenuKind::MainMenu, mainMenu, Support, {Window.get(), *this});
    Support.SetText("abc");
    Support.SetWritable(true);
    Support.SetSelection(0, 2);
    // Only the main menu is refreshed, though both menus share the same Support. The clipboard is
    // empty and "abc" holds no link, so the paste and link items are missing from the expected
    // set.
    mainItems->Refresh();
    EXPECT_EQ(Enabled("MM"),
        (std::set<std::string> {"_Undo", "_Copy", "_Copy_Excel", "_Copy_Excel2", "_Cut", "_Delete",
            "_Delete_EmptyLine", "_Date", "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku", "_Google",
            "_TrimRight", "_Trim", "_SpaceChange", "_InsertStr_Left", "_InsertStr_Right"}));
    // The pop-up was never refreshed and still has all its listed items enabled, which is the
    // state they are created in.
    EXPECT_EQ(Enabled("PM").size(), std::size(Suffixes)) << "the pop-up keeps its design states";
}

TEST_F(TEditorCommandsTest, TheThreeMenusPlaceCaptionAndKeyTheTableRows)
{
    auto* mainMenu = new QMenu(Window.get());
    auto* popup = new QMenu(Window.get());
    // The viewer's items carry the same PM_ names as the main pop-up's, so they get an owner
    // widget of their own.
    auto* viewerWindow = new QWidget(Window.get());
    auto* viewerPopup = new QMenu(viewerWindow);
    new TEditorMenu(TEditorMenuKind::MainMenu, mainMenu, Support, {Window.get(), *this});
    new TEditorMenu(TEditorMenuKind::MainPopup, popup, Support, {Window.get(), *this});
    new TEditorMenu(TEditorMenuKind::ViewerPopup, viewerPopup, Support, {viewerWindow, *this});
    QStringList main, pop, viewer;
    Dump(mainMenu, QString(), main);
    Dump(popup, QString(), pop);
    Dump(viewerPopup, QString(), viewer);
    // The lists are compared whole, so order, nesting, captions and keys all count. No line here
    // ends in a key: the same commands show their keys in the pop-up only.
    const QStringList expectedMain = {
        "MM_Undo 元に戻す(&U)",
        "N7",
        "MM_Cut 切り取り(&T)",
        "MM_Copy コピー(&C)",
        "MM_Paste 貼り付け(&P)",
        "MM_Delete 削除(&D)",
        "Excel2 Excel",
        "  MM_Copy_Excel コピー （Excelに貼り付け） CSV→Tab変換",
        "  MM_Copy_Excel2 コピー （Excelに貼り付け） CSV and Space→Tab変換",
        "  MM_Paste_Excel 貼り付け （Excelの表をコピー） Tab→CSV変換",
        "N8",
        "MM_SelectAll 全て選択(&A)",
        "N15",
        "MM_Spase_Indent SPACEインデント",
        "MM_Spase_Indent_Gyaku 逆SPACEインデント",
        "N1",
        "MM_DateTime 日時",
        "MM_Date 日付",
        "N2",
        "MM_HtmlLink リンクをブラウザで開く",
        "MM_Google Google検索",
        "MM_Html_InsertTitle URL にタイトルを挿入",
        "N13",
        "N18 修正、変換",
        "  MM_TrimRight 行末の空白を除去",
        "  MM_Trim 先頭と末尾の空白を除去",
        "  MM_SpaceChange 全角スペースを半角２個に変換",
        "  MM_InsertStr_Left 行頭に文字を追加",
        "  MM_InsertStr_Right 行末に文字を追加",
        "  MM_Delete_EmptyLine 空行を削除",
    };
    // Not the main menu with another prefix: the indent and date items sit in a submenu here, and
    // PM_Trim has a different caption from MM_Trim.
    const QStringList expectedPopup = {
        "PM_Undo 元に戻す(&U) Ctrl+Z",
        "N6",
        "PM_Cut 切り取り(&T) Ctrl+T",
        "PM_Copy コピー(&C) Ctrl+C",
        "PM_Paste 貼り付け(&P) Ctrl+V",
        "PM_Delete 削除(&D)",
        "Excel1 Excel",
        "  PM_Copy_Excel コピー （Excelに貼り付け） CSV→Tab変換",
        "  PM_Copy_Excel2 コピー （Excelに貼り付け） CSV and Space→Tab変換",
        "  PM_Paste_Excel 貼り付け （Excelの表をコピー） Tab→CSV変換",
        "N4",
        "PM_SelectAll 全て選択(&A) Ctrl+A",
        "N10",
        "PM_HtmlLink リンクをブラウザで開く F3",
        "PM_Google Google検索 Ctrl+G",
        "PM_Html_InsertTitle URL にタイトルを挿入",
        "N11",
        "N17 整形",
        "  PM_TrimRight 行末の空白を除去",
        "  PM_Trim 行頭と行末の空白を除去",
        "  PM_SpaceChange 全角スペースを半角２個に変換",
        "  PM_InsertStr_Left 行頭に文字を追加",
        "  PM_InsertStr_Right 行末に文字を追加",
        "  PM_Delete_EmptyLine 空行を削除",
        "N16 インデント、挿入",
        "  PM_Spase_Indent SPACEインデント Shift+Ins",
        "  PM_Spase_Indent_Gyaku 逆SPACEインデント Shift+Del",
        "  N12",
        "  PM_DateTime 日時 F1",
        "  PM_Date 日付 F2",
    };
    EXPECT_EQ(main, expectedMain);
    EXPECT_EQ(pop, expectedPopup);
    // The viewer's pop-up: undo is Ctrl+Y, the link and search items have no key.
    QStringList expectedViewer = expectedPopup;
    expectedViewer[0] = QStringLiteral("PM_Undo 元に戻す(&U) Ctrl+Y");
    // The index counts submenu lines and separators as well. A line added to or removed from
    // expectedPopup above this one means these numbers must be changed too.
    expectedViewer[13] = QStringLiteral("PM_HtmlLink リンクをブラウザで開く");
    expectedViewer[14] = QStringLiteral("PM_Google Google検索");
    EXPECT_EQ(viewer, expectedViewer);
}

// Keys act on the state of the moment they are pressed, whatever the last
// opening of the menu showed; a disabled key does nothing at all.
TEST_F(TEditorCommandsTest, KeysActOnTheStateAtTheKeyPress)
{
    auto* popup = new QMenu(Window.get());
    auto* items = new TEditorMenu(TEditorMenuKind::MainPopup, popup, Support, {Window.get(), *this});
    // Ties the items' keys to the editor, which is the widget the key presses below are sent to.
    items->ClaimKeys(Editor);
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) { QTest::keyClick(Editor, k, m); };

    Support.SetText("abc");
    Support.SetWritable(false);
    QGuiApplication::clipboard()->setText("P");
    // Leaves the paste item disabled. Write mode is switched on afterwards without another
    // Refresh, so Ctrl+V meets an item whose shown state is out of date.
    items->Refresh(); // view mode: paste, cut and undo off
    EXPECT_FALSE(Item("PM_Paste")->isEnabled());

    Support.SetWritable(true);
    // With the caret at the start, the pasted "P" lands before "abc" and gives "Pabc".
    Support.SetSelection(0);
    key(Qt::Key_V);
    EXPECT_EQ(Support.GetText(), "Pabc") << "paste with the state of the key press";
    // No Refresh was called since the item was seen disabled, so the key press itself must have
    // brought its state up to date.
    EXPECT_TRUE(Item("PM_Paste")->isEnabled());

    Support.SetSelection(0, 2);
    key(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Pa"));

    // Shift+Ins and Shift+Del run the indent items, never the editor's own paste and cut.
    Support.SetText("Pabc\r\n");
    // The clipboard holds "Pa" from the copy above, so a paste by the editor itself would show up
    // as "PaPabc".
    Support.SetSelection(0);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Support.GetText(), "Pabc\r\n") << "no selection: nothing to indent, nothing pasted";
    // With all the text selected, a cut by the editor itself would leave nothing. The line has no
    // leading space, so removing an indent changes nothing.
    Support.SelectAll();
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Support.GetText(), "Pabc\r\n") << "nothing to unindent, nothing cut";

    // View mode: the keys are inert.
    Support.SetWritable(false);
    for (Qt::Key k : {Qt::Key_V, Qt::Key_T, Qt::Key_Z, Qt::Key_Insert}) {
        // Selected anew for each key, so that a cut, a paste or an indent that got through would
        // have text to change.
        Support.SetSelection(0, 2);
        // Insert is the only key in the list that goes with Shift, where it stands for the indent
        // item; the other three are Ctrl keys.
        key(k, k == Qt::Key_Insert ? Qt::ShiftModifier : Qt::ControlModifier);
        EXPECT_EQ(Support.GetText(), "Pabc\r\n") << k;
    }
    // The item was enabled after the paste in write mode. The key presses in view mode have
    // switched it off again, once more without a call to Refresh.
    EXPECT_FALSE(Item("PM_Paste")->isEnabled());
}

} // namespace
