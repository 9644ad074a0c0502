// The commands of the main window itself (save, reload, the settings, the viewer,
// find, the arrows): one table that the main menu, the window's part of the pop-up
// menu, the window's keys, its tool texts and its buttons are built from. A command
// is one row: its name, caption, key, the tool text or button that runs it, and
// what it runs on the session or the window. The editing commands have a table of
// their own (EditorCommands.h).
//
// A row with a caption is a menu item named Name; where it goes is the menu layout
// in TF_MainMenus.cpp. A key acts anywhere in the window: it first refreshes the
// menu of its item, then runs the command when the item is enabled at that moment.
// A row with a key and no caption is a key of the window alone (an action named
// Name). Control names a tool text (run on its click) or a button (run on its
// click) of the window.
#pragma once

#include <QKeyCombination>
#include <span>

class TF_Main;

struct TWindowCommand
{
    const char* Name;
    const char* Caption; // UTF-8; nullptr: no menu item
    QKeyCombination Key; // none: no key
    const char* Control; // the tool text or button that runs it; nullptr: none
    void (*Run)(TF_Main& window);
};

// The menus' layout: where the window's items go. A menu opens at Menu (on the menu bar, or the pop-up
// itself when the layout is the pop-up's) and closes at End; an Item is the row of
// that name. A menu's refresh runs when it opens and before a key of its items acts.
enum class TMenuRefresh { None, EditMenu, Popup };
struct TMenuPart
{
    enum TKind { Menu, Item, Separator, End } Kind;
    const char* Name;
    const char* Caption = nullptr;
    TMenuRefresh Refresh = TMenuRefresh::None;
};

// The command that the tool text or button named control runs; nullptr when none.
const TWindowCommand* WindowCommandOf(std::span<const TWindowCommand> commands, const char* control);
