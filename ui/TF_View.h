// TF_View: the viewer window, a throw-away copy of the main window's memo for
// reading side by side or scratch editing. One instance, made by the program
// entry after the main window and handed to it; nothing of it is ever written
// to a file.
//
// Ownership: the window owns its editor pane (EditorPane.h: Support, bound to
// RichEdit1, and the pop-up PopupMenu1 with the items of the command table); every
// control and menu item is a Qt child of the window and carries its name as
// objectName.
//
// The editor is always writable: the main window's view mode does not exist here.
// Closing the window only hides it; its text stays until the next fill or "Clear".
#pragma once

#include "EditorPane.h"

#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;
class TDialogs;
class TEditorPane;
class TMemoEdit;

class TF_View : public QWidget
{
    Q_OBJECT

public:
    // dialogs: what the viewer asks and tells through; it outlives the viewer.
    explicit TF_View(TDialogs& dialogs, QWidget* parent = nullptr);
    ~TF_View() override;

    // Empties the caption and the editor.
    void ResetView();
    // Status panel 0: the caret's column and line; panel 1: the size.
    void ShowStatus();
    // The viewer keeps its own copy of the main window's browser path, taken once
    // at the main window's first show; a browser registered later stays there.
    void TakeBrowserPath(const std::string& path);
    QString StatusText(int panel) const;
    // The editing operations on the viewer's editor.
    TEditSupport& Support() { return Pane->Support(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void FormShow(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void RichEdit1KeyUp(QObject* Sender);
    void RichEdit1MouseUp(QObject* Sender);

    // ---- controls, in the order of the design (objectName: the field's name) ----
    QFrame* Panel1 = nullptr; // top strip holding SpeedButton1
    QStatusBar* StatusBar1 = nullptr;
    QFrame* Panel2 = nullptr; // frame around the editor
    TMemoEdit* RichEdit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "Clear"
    std::array<QLabel*, 3> StatusPanels {};

    TDialogs& Dialogs;
    std::unique_ptr<TEditorPane> Pane;
};
