/*
 * Builds the editing menus from two kinds of constant tables: the commands, and the layouts that
 * say where each group of commands goes. The TEditorMenu constructor walks a layout, makes an
 * action for each matching row and notes which actions need enabling and which have keys. Refresh
 * later sets the enabled states from one reading of the editor, and ClaimKeys binds the keyed
 * actions to the editor widget. Tool texts skip the menus and look up their row with
 * CommandOfToolText. A triggered menu item runs its row's function through RunGuarded.
 */
#include "EditorCommands.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "EditSupport.h"
#include "EditorShortcuts.h"
#include "SjisBridge.h"
#include "StringEx.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <cstring>
#include <string_view>

namespace {

using enum TCommandGroup;
using R = TEnableRule;

// These helpers are constexpr because the command table that uses them is built at compile time.
constexpr QKeyCombination Ctrl(Qt::Key key)
{
    return Qt::CTRL | key;
}
constexpr QKeyCombination Key(Qt::Key key)
{
    return QKeyCombination(key);
}
constexpr QKeyCombination Shift(Qt::Key key)
{
    return Qt::SHIFT | key;
}
// The default key combination, which the menu constructor compares against to leave an action
// without a shortcut.
constexpr QKeyCombination NoKey {};

// The lines of the prefix and suffix tools: an input box, then the insertion.
// Cancel gives the empty starting text, which inserts nothing.
std::string AskLineText(const TCommandPlace& place, const char* caption, const char* prompt)
{
    // Caption and prompt arrive as untranslated literals and are translated here, at the time of
    // the question. The rows mark them with QT_TRANSLATE_NOOP, since the translation tools collect
    // literals and cannot see through these variables.
    return QStringToSjis(
        InputBox(place.Dialogs, place.Window, QCoreApplication::translate("EditorCommands", caption), QCoreApplication::translate("EditorCommands", prompt), QString()));
}

// Lines as displayed: a single wrapped line counts as two and copies nothing.
void CopyAllButFirstLine(TEditSupport& s)
{
    // Leaves before the clipboard is written, so a text too short keeps the clipboard's earlier
    // content.
    if (s.LineCount() < 2)
        return;
    TStringEx text;
    text.SetText(s.GetText());
    // Splits the local copy only; the editor's text stays as it is.
    text.SplitFirstLine();
    s.WriteClipboardText(text.Rest);
    s.Focus();
}

// clang-format off
constexpr TEditorCommand Commands[] = {
    {"_Undo", Undo, QT_TRANSLATE_NOOP("EditorCommands", "元に戻す(&U)"), nullptr, Ctrl(Qt::Key_Z), Ctrl(Qt::Key_Y), R::Write, "StaticText_Undo",
        [](TEditSupport& s, const TCommandPlace&) { s.Undo(); }},
    {"_Cut", Clipboard, QT_TRANSLATE_NOOP("EditorCommands", "切り取り(&T)"), nullptr, Ctrl(Qt::Key_T), Ctrl(Qt::Key_T), R::SelectionAndWrite, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.CutToClipboard(); }},
    {"_Copy", Clipboard, QT_TRANSLATE_NOOP("EditorCommands", "コピー(&C)"), nullptr, Ctrl(Qt::Key_C), Ctrl(Qt::Key_C), R::Selection, "StaticText_Copy",
        [](TEditSupport& s, const TCommandPlace&) { s.CopyToClipboard(); }},
    {"_Paste", Clipboard, QT_TRANSLATE_NOOP("EditorCommands", "貼り付け(&P)"), nullptr, Ctrl(Qt::Key_V), Ctrl(Qt::Key_V), R::ClipboardAndWrite,
        "StaticText_Paste", [](TEditSupport& s, const TCommandPlace&) { s.PasteFromClipboard(); }},
    {"_Delete", Clipboard, QT_TRANSLATE_NOOP("EditorCommands", "削除(&D)"), nullptr, NoKey, NoKey, R::SelectionAndWrite, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.DeleteSelection(); }},
    {"_Copy_Excel", Excel, QT_TRANSLATE_NOOP("EditorCommands", "コピー （Excelに貼り付け） CSV→Tab変換"), nullptr, NoKey, NoKey, R::Selection, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.CopyCsvAsTabs(); }},
    {"_Copy_Excel2", Excel, QT_TRANSLATE_NOOP("EditorCommands", "コピー （Excelに貼り付け） CSV and Space→Tab変換"), nullptr, NoKey, NoKey, R::Selection,
        nullptr, [](TEditSupport& s, const TCommandPlace&) { s.CopyCsvAndSpacesAsTabs(); }},
    {"_Paste_Excel", Excel, QT_TRANSLATE_NOOP("EditorCommands", "貼り付け （Excelの表をコピー） Tab→CSV変換"), nullptr, NoKey, NoKey,
        R::ClipboardAndWrite, nullptr, [](TEditSupport& s, const TCommandPlace&) { s.PasteTabsAsCsv(); }},
    {"_SelectAll", SelectAll, QT_TRANSLATE_NOOP("EditorCommands", "全て選択(&A)"), nullptr, Ctrl(Qt::Key_A), Ctrl(Qt::Key_A), R::Always,
        "StaticText_AllSelect", [](TEditSupport& s, const TCommandPlace&) { s.SelectAll(); }},
    {"_Spase_Indent", Indent, QT_TRANSLATE_NOOP("EditorCommands", "SPACEインデント"), nullptr, Shift(Qt::Key_Insert), Shift(Qt::Key_Insert), R::Write,
        nullptr, [](TEditSupport& s, const TCommandPlace&) { s.SpaceIndent(true); }},
    {"_Spase_Indent_Gyaku", Indent, QT_TRANSLATE_NOOP("EditorCommands", "逆SPACEインデント"), nullptr, Shift(Qt::Key_Delete), Shift(Qt::Key_Delete),
        R::Write, nullptr, [](TEditSupport& s, const TCommandPlace&) { s.SpaceIndent(false); }},
    {"_DateTime", Stamp, QT_TRANSLATE_NOOP("EditorCommands", "日時"), nullptr, Key(Qt::Key_F1), Key(Qt::Key_F1), R::Write, "StaticText_DateTime",
        [](TEditSupport& s, const TCommandPlace&) { s.InsertDateTime(); }},
    {"_Date", Stamp, QT_TRANSLATE_NOOP("EditorCommands", "日付"), nullptr, Key(Qt::Key_F2), Key(Qt::Key_F2), R::Write, "StaticText_Date",
        [](TEditSupport& s, const TCommandPlace&) { s.InsertDate(); }},
    {"_HtmlLink", Links, QT_TRANSLATE_NOOP("EditorCommands", "リンクをブラウザで開く"), nullptr, Key(Qt::Key_F3), NoKey, R::Link, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.OpenLinkAtCaret(); }},
    {"_Google", Links, QT_TRANSLATE_NOOP("EditorCommands", "Google検索"), nullptr, Ctrl(Qt::Key_G), NoKey, R::Selection, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.SearchSelection(); }},
    {"_Html_InsertTitle", Links, QT_TRANSLATE_NOOP("EditorCommands", "URL にタイトルを挿入"), nullptr, NoKey, NoKey, R::LinkAndWrite, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.InsertLinkTitle(); }},
    {"_TrimRight", Shape, QT_TRANSLATE_NOOP("EditorCommands", "行末の空白を除去"), nullptr, NoKey, NoKey, R::SelectionAndWrite, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.TrimRightLines(); }},
    {"_Trim", Shape, QT_TRANSLATE_NOOP("EditorCommands", "先頭と末尾の空白を除去"), QT_TRANSLATE_NOOP("EditorCommands", "行頭と行末の空白を除去"), NoKey, NoKey, R::SelectionAndWrite, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.TrimLines(); }},
    {"_SpaceChange", Shape, QT_TRANSLATE_NOOP("EditorCommands", "全角スペースを半角２個に変換"), nullptr, NoKey, NoKey, R::SelectionAndWrite, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.ConvertWideSpaces(); }},
    {"_InsertStr_Left", Shape, QT_TRANSLATE_NOOP("EditorCommands", "行頭に文字を追加"), nullptr, NoKey, NoKey, R::SelectionAndWrite, nullptr,
        [](TEditSupport& s, const TCommandPlace& p) {
            // Caption first, then prompt. The box is answered before the insertion starts, as it
            // supplies the argument.
            s.InsertAtLineStart(AskLineText(p, QT_TRANSLATE_NOOP("EditorCommands", "行頭に文字を追加"), QT_TRANSLATE_NOOP("EditorCommands", "行頭に追加する文字を入力して下さい。")));
        }},
    {"_InsertStr_Right", Shape, QT_TRANSLATE_NOOP("EditorCommands", "行末に文字を追加"), nullptr, NoKey, NoKey, R::SelectionAndWrite, nullptr,
        [](TEditSupport& s, const TCommandPlace& p) {
            s.InsertAtLineEnd(AskLineText(p, QT_TRANSLATE_NOOP("EditorCommands", "行末に文字を追加"), QT_TRANSLATE_NOOP("EditorCommands", "行末に追加する文字を入力して下さい。")));
        }},
    {"_Delete_EmptyLine", Shape, QT_TRANSLATE_NOOP("EditorCommands", "空行を削除"), nullptr, NoKey, NoKey, R::SelectionAndWrite, nullptr,
        [](TEditSupport& s, const TCommandPlace&) { s.DeleteEmptyLines(); }},
    {"_MoveTop", None, nullptr, nullptr, NoKey, NoKey, R::Always, "StaticText_MoveTop",
        [](TEditSupport& s, const TCommandPlace&) { s.MoveToTop(); }},
    {"_MoveEnd", None, nullptr, nullptr, NoKey, NoKey, R::Always, "StaticText_MoveEnd",
        [](TEditSupport& s, const TCommandPlace&) { s.MoveToEnd(); }},
    // The slot keeps its text until the next commit; the cache restore brings it back.
    {"_Clear", None, nullptr, nullptr, NoKey, NoKey, R::Always, "StaticText_Clear",
        [](TEditSupport& s, const TCommandPlace&) { if (!s.IsReadOnly()) s.Clear(); }},
    {"_Copy2", None, nullptr, nullptr, NoKey, NoKey, R::Always, "StaticText_Copy2",
        [](TEditSupport& s, const TCommandPlace&) { CopyAllButFirstLine(s); }},
    {"_Paste_Add", None, nullptr, nullptr, NoKey, NoKey, R::Always, "StaticText_Paste_Add",
        [](TEditSupport& s, const TCommandPlace&) {
            if (!s.IsReadOnly())
                s.AppendLine(s.ReadClipboardText());
        }},
};
// clang-format on

// A menu's layout: its groups of commands, separators and submenus, in order.
struct TMenuPart
{
    // Kind decides which of the fields below are read; the comments behind them name the kinds
    // that use them.
    enum TKind { Group, Separator, Submenu, End } Kind;
    TCommandGroup Of = None; // Group
    const char* Name = nullptr; // Separator, Submenu
    const char* Caption = nullptr; // Submenu
};

// Stands for every row of the group, so a new row in a group already laid out appears without a
// change to the layouts.
constexpr TMenuPart G(TCommandGroup group)
{
    return {TMenuPart::Group, group};
}
constexpr TMenuPart Sep(const char* name)
{
    return {TMenuPart::Separator, None, name};
}
// Opens a submenu: the parts after it go inside until the matching End. Sub("Excel2", "Excel"),
// G(Excel), End puts just the Excel group into it.
constexpr TMenuPart Sub(const char* name, const char* caption)
{
    return {TMenuPart::Submenu, None, name, caption};
}
// Each End needs a Sub before it. The constructor pops its stack without a check, and an End too
// many would take the menu itself off.
constexpr TMenuPart End {TMenuPart::End};

// The edit menu of the menu bar, behind the window's own write-mode item.
constexpr TMenuPart MainMenuLayout[] = {G(Undo), Sep("N7"), G(Clipboard), Sub("Excel2", "Excel"), G(Excel), End,
    Sep("N8"), G(SelectAll), Sep("N15"), G(Indent), Sep("N1"), G(Stamp), Sep("N2"), G(Links), Sep("N13"),
    Sub("N18", QT_TRANSLATE_NOOP("EditorCommands", "修正、変換")), G(Shape), End};

// Both pop-ups; the main window's has its viewer item in front.
constexpr TMenuPart PopupLayout[] = {G(Undo), Sep("N6"), G(Clipboard), Sub("Excel1", "Excel"), G(Excel), End,
    Sep("N4"), G(SelectAll), Sep("N10"), G(Links), Sep("N11"), Sub("N17", QT_TRANSLATE_NOOP("EditorCommands", "整形")), G(Shape), End,
    Sub("N16", QT_TRANSLATE_NOOP("EditorCommands", "インデント、挿入")), G(Indent), Sep("N12"), G(Stamp), End};

} // namespace

std::span<const TEditorCommand> EditorCommands()
{
    // The table has static storage, so the span and pointers to its rows stay valid for the whole
    // run.
    return Commands;
}

const TEditorCommand* CommandOfToolText(const char* toolTextName)
{
    for (const TEditorCommand& command : Commands) {
        // Compares the characters, not the pointers, so the name may come from any string. Rows
        // without a tool text are skipped first, because strcmp must not get a null pointer;
        // toolTextName must not be null either.
        if (command.ToolText != nullptr && std::strcmp(command.ToolText, toolTextName) == 0)
            return &command;
    }
    return nullptr;
}

// Makes the actions in the order of the layout and fills Items, Facts and Keyed on the way. The
// enabled states are not set here: until the first Refresh the new actions have Qt's default,
// enabled.
TEditorMenu::TEditorMenu(
    TEditorMenuKind kind, QMenu* menu, TEditSupport& support, const TCommandPlace& place, QAction* before)
    : QObject(menu)
    , Support(support)
{
    QWidget* window = place.Window;
    // Both pop-ups share layout and name prefix, so a command's item has the same object name in
    // each; only their keys differ.
    const bool popup = kind != TEditorMenuKind::MainMenu;
    const QString prefix = popup ? QStringLiteral("PM") : QStringLiteral("MM");
    const std::span<const TMenuPart> layout
        = popup ? std::span<const TMenuPart>(PopupLayout) : std::span<const TMenuPart>(MainMenuLayout);
    // A stack whose size tells the depth: 1 at the top of menu, 2 inside a submenu. In the main
    // menu, Sub("Excel2", ...) raises it to 2, G(Excel) fills the submenu and End brings it back
    // to 1.
    std::vector<QMenu*> open {menu}; // the innermost open submenu last
    auto add = [&](QAction* action) {
        // Only the top level may hold foreign items that ours must precede. Inserting each action
        // in front of the same one keeps the layout's order, and with a null before insertAction
        // appends. Submenus are new and empty, so theirs are simply appended.
        if (open.size() == 1)
            menu->insertAction(before, action);
        else
            open.back()->addAction(action);
    };
    for (const TMenuPart& part : layout) {
        switch (part.Kind) {
        case TMenuPart::Separator: {
            auto* separator = new QAction(window);
            separator->setObjectName(QString::fromLatin1(part.Name));
            separator->setSeparator(true);
            add(separator);
            break;
        }
        case TMenuPart::Submenu: {
            auto* submenu = new QMenu(QCoreApplication::translate("EditorCommands", part.Caption), window);
            submenu->setObjectName(QString::fromLatin1(part.Name));
            // The submenu and its entry in the parent menu are two objects; both get the name, so
            // either can be found by it.
            submenu->menuAction()->setObjectName(submenu->objectName());
            // Must come before the push: the entry belongs to the enclosing menu, and after the
            // push it would be added to the submenu itself.
            add(submenu->menuAction());
            open.push_back(submenu);
            break;
        }
        case TMenuPart::End:
            open.pop_back();
            break;
        case TMenuPart::Group:
            // Scans the whole table for each group, which gives the table's order within it. Rows
            // of group None never match, as no layout contains that group.
            for (const TEditorCommand& command : Commands) {
                if (command.Group != part.Of)
                    continue;
                auto* action = new QAction(window);
                action->setObjectName(prefix + QString::fromLatin1(command.Suffix));
                const char* caption
                    = popup && command.PopupCaption != nullptr ? command.PopupCaption : command.Caption;
                action->setText(QCoreApplication::translate("EditorCommands", caption));
                // Keys belong to the pop-ups; the main menu's items get none. The same row can
                // differ between them: undo has Ctrl+Z in the main window's pop-up but Ctrl+Y in
                // the viewer's, and the F3 link command has no key in the viewer.
                const QKeyCombination key = kind == TEditorMenuKind::MainPopup ? command.PopupKey
                    : kind == TEditorMenuKind::ViewerPopup                      ? command.ViewerKey
                                                                               : QKeyCombination();
                if (key != QKeyCombination()) {
                    action->setShortcut(QKeySequence(key));
                    // Acts only while a widget that holds the action has the focus. That is why
                    // the action is also noted in Keyed: ClaimKeys has to add it to the editor.
                    action->setShortcutContext(Qt::WidgetShortcut);
                    Keyed.push_back(action);
                }
                add(action);
                // Runs long after the constructor has returned, so place is copied and run is a
                // plain function pointer. support and the dialogs inside place are still
                // references to the caller's objects and must outlive the items. With window as
                // the context object, the connection ends when the window is destroyed.
                QObject::connect(action, &QAction::triggered, window, [&support, place, run = command.Run] {
                    RunGuarded(place.Dialogs, place.Window, [&] { run(support, place); });
                });
                // Commands with the rule Always stay out of Items: Refresh never touches them and
                // they remain enabled.
                if (command.Rule != TEnableRule::Always) {
                    Items.emplace_back(action, command.Rule);
                    // Collects the union of the facts that this menu's rules read, so Refresh can
                    // ask for them in one call.
                    Facts |= FactsOf(command.Rule);
                }
            }
            break;
        }
    }
}

void TEditorMenu::Refresh()
{
    // One state for the whole menu, so the items cannot disagree, as they might if each rule asked
    // the editor again.
    const TEditorState state = Support.State(Facts);
    for (const auto& [action, rule] : Items)
        action->setEnabled(IsEnabled(rule, state));
}

void TEditorMenu::ClaimKeys(QWidget* editor)
{
    // Keyed is filled in the constructor and is empty for the main menu, which therefore adds no
    // action here.
    for (QAction* action : Keyed)
        editor->addAction(action);
    // The selection or clipboard may have changed since the menu was last shown, so a key cannot
    // rely on the states set then. The callback holds this object, which must therefore live as
    // long as the editor's keys can call it.
    ClaimShortcutKeys(editor, [this] { Refresh(); });
}
