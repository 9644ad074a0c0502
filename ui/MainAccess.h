// The main window for keyboard and screen-reader users: the keys that move
// between pages and memos, the focus order, the memo column as one stop of the
// Tab chain walked with the arrow keys, and the accessible names that follow the
// window's state (the memo buttons after a page change, the editor's mode and
// memo).
//
// It works on the window's controls only, as a user does: a page is chosen through
// the tab strip and a memo by its button, so every choice runs the window's own
// handlers. Ownership: a child of the window; it keeps no state of the memos.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <span>

struct TMainControls;
class QWidget;

// A key of the main window that moves between pages or memos; acts anywhere in the window.
struct TNavigationKey
{
    const char* Name; // objectName of its shortcut
    QKeyCombination Key;
    int PageStep; // +1: the next page, -1: the previous one
    int MemoStep; // +1: the next memo, -1: the previous one
};

std::span<const TNavigationKey> NavigationKeys();

class TMainAccess : public QObject
{
public:
    // controls: the window's controls, all made (menus and find keys too).
    TMainAccess(QWidget* window, const TMainControls& controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepPage(int step);
    void StepMemo(int step);
    int ShownSlot() const;
    void FocusMemoButton(int slot);
    bool MemoColumnKey(int slot, int key);
    void SetFocusOrder();
    void NameEditor();
    void RenameMemoButtons();

    QWidget* Window;
    const TMainControls& Controls;
    bool KeyOnTabs = false; // a key pressed on the tab strip is changing the page
};
