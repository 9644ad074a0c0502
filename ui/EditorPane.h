// The editor of a window with what comes with it: the editing operations bound to it
// (TEditSupport), its pop-up menu PopupMenu1 with the editing items of the command
// table and their keys, and what the editor reports: characters without a code page
// 932 form replaced (told through notice), an insertion that failed (an error box).
// The main window and the viewer each have one.
//
// Ownership: the window owns the pane, which owns the editor support; the menu and
// its items are Qt children of the window; the editor, the window and the dialogs
// outlive the pane.
#pragma once

#include "EditSupport.h"
#include "EditorCommands.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class TDialogs;
class TMemoEdit;

class TEditorPane : public QObject
{
public:
    using TNotice = std::function<void(const QString& text)>;
    TEditorPane(TMemoEdit* editor, QWidget* window, TDialogs& dialogs, TNotice notice);
    ~TEditorPane() override;

    TEditSupport& Support() { return *EditSupport; }
    // The editor's pop-up menu, empty until AddEditingItems; a window's own items
    // go in before that.
    QMenu* Popup() const { return PopupMenu; }
    // The editing items of kind's pop-up layout at the end of the pop-up: refreshed
    // whenever it opens, their keys acting while the editor has the focus.
    void AddEditingItems(TEditorMenuKind kind);
    // Every editing item's enabled state from the editor's state now.
    void RefreshPopup();

private:
    TMemoEdit* Editor;
    QWidget* Window;
    TDialogs& Dialogs;
    std::unique_ptr<TEditSupport> EditSupport;
    QMenu* PopupMenu = nullptr;
    TEditorMenu* PopupItems = nullptr;
};
