// The editing commands: one table that the main menu's edit part, the main
// window's pop-up menu, the viewer's pop-up menu and the tool texts are built
// from. A command is one row: its name, caption, keys, enable rule, the tool
// text that runs it and what it does on the editor support.
//
// A row's Suffix names its items: "MM" + Suffix in the main menu, "PM" + Suffix
// in the pop-up menus (MM_Copy, PM_Copy). The menus place each command in its
// group (TCommandGroup), in the table's order within the group; where the groups
// go in each menu, with separators and submenus, is the menu's layout in
// EditorCommands.cpp.
#pragma once

#include "EditorState.h"

#include <QKeyCombination>
#include <QObject>
#include <span>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TDialogs;
class TEditSupport;

enum class TCommandGroup {
    None, // on a tool text only
    Undo,
    Clipboard, // cut, copy, paste, delete
    Excel, // spreadsheet conversions
    SelectAll,
    Indent,
    Stamp, // date and time
    Links,
    Shape, // line tools
};

// Where a command runs: the window, parent of any box it asks with, and the
// dialogs it asks through.
struct TCommandPlace
{
    QWidget* Window;
    TDialogs& Dialogs;
};

struct TEditorCommand
{
    const char* Suffix;
    TCommandGroup Group;
    const char* Caption; // UTF-8
    const char* PopupCaption; // where the pop-ups say it otherwise; nullptr: Caption
    QKeyCombination PopupKey; // in the main window's pop-up
    QKeyCombination ViewerKey; // in the viewer's pop-up
    TEnableRule Rule;
    const char* ToolText; // the tool text of the main window running it; nullptr: none
    void (*Run)(TEditSupport& support, const TCommandPlace& place);
};

std::span<const TEditorCommand> EditorCommands();

// The command a tool text runs; nullptr when it runs none of the table.
const TEditorCommand* CommandOfToolText(const char* toolTextName);

enum class TEditorMenuKind { MainMenu, MainPopup, ViewerPopup };

// The editing items of one menu. Ownership: the items and submenus are Qt
// children of window; this object is a child of menu.
class TEditorMenu : public QObject
{
public:
    // Adds the items of kind's layout to menu, in front of before (nullptr: at
    // the end). Each item runs its command on support, guarded (CommandGuard.h);
    // place's window and dialogs outlive the menu.
    TEditorMenu(TEditorMenuKind kind, QMenu* menu, TEditSupport& support, const TCommandPlace& place,
        QAction* before = nullptr);

    // Sets every item's enabled state from the editor's state now: the state is
    // taken once, with only the costly facts the items' rules read.
    void Refresh();

    // The items with keys act while editor has the focus, before its own keys;
    // a key first refreshes the menu, then acts when its item is enabled. A
    // disabled key does nothing (it never falls through to the editor's own
    // paste, cut or undo).
    void ClaimKeys(QWidget* editor);

private:
    TEditSupport& Support;
    std::vector<std::pair<QAction*, TEnableRule>> Items;
    std::vector<QAction*> Keyed;
    unsigned Facts = 0;
};
