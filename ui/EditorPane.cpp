/*
 * Wires one editor to its window: a right click opens the pop-up, and the editor's two reports go
 * to the notice callback and the error box. The menu starts without editing items; AddEditingItems
 * supplies them, and from then on each opening runs RefreshPopup under RunGuarded first.
 */
#include "EditorPane.h"

#include "CommandGuard.h"
#include "ErrorText.h"
#include "MemoEdit.h"

#include <QCoreApplication>
#include <QMenu>

TEditorPane::TEditorPane(TMemoEdit* editor, QWidget* window, TDialogs& dialogs, TNotice notice)
    : Editor(editor)
    , Window(window)
    , Dialogs(dialogs)
    , EditSupport(std::make_unique<TEditSupport>())
{
    EditSupport->Editor = editor;
    EditSupport->OwnerForm = window;
    PopupMenu = new QMenu(window);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // Qt emits customContextMenuRequested only under this policy; its position is in viewport
    // coordinates, hence the viewport's mapToGlobal.
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { PopupMenu->popup(Editor->viewport()->mapToGlobal(pos)); });
    connect(editor, &TMemoEdit::UnmappableReplaced, this,
        [notice = std::move(notice)](int count) { notice(QCoreApplication::translate("EditorPane", " %1 文字を ? に置換").arg(count)); });
    connect(editor, &TMemoEdit::InsertFailed, this,
        [this](const RivukaError& error) { Dialogs.ShowError(Window, ErrorText(error)); });
}

TEditorPane::~TEditorPane() = default;

void TEditorPane::AddEditingItems(TEditorMenuKind kind)
{
    PopupItems = new TEditorMenu(kind, PopupMenu, *EditSupport, {Window, Dialogs});
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { RunGuarded(Dialogs, Window, [this] { RefreshPopup(); }); });
    // The keys act while the editor has the focus, before its own keys.
    PopupItems->ClaimKeys(Editor);
}

void TEditorPane::RefreshPopup()
{
    // Null until AddEditingItems has run, so an earlier refresh does nothing.
    if (PopupItems)
        PopupItems->Refresh();
}
