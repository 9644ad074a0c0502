// TF_View: the viewer window, a throw-away copy of the main window's memo for
// reading side by side or scratch editing. One instance, F_View, made by the
// program entry after the main window; nothing of it is ever written to a file.
//
// Ownership: the window owns Support, bound to RichEdit1; every control and menu
// item is a Qt child of the window and carries its name as objectName, as the
// menu-state refresh finds the items by name.
//
// The editor is always writable: the main window's view mode does not exist here.
// Closing the window only hides it; its text stays until the next fill or "Clear".
#pragma once

#include "EditSupport.h"

#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;
class TMemoEdit;

class TF_View : public QWidget
{
    Q_OBJECT

public:
    explicit TF_View(QWidget* parent = nullptr);
    ~TF_View() override;

    // Empties the caption and the editor.
    void ResetView();
    // Status panel 0: the caret's column and line; panel 1: the size.
    void ShowStatus();
    // The viewer keeps its own copy of the main window's browser path, taken once
    // at the main window's first show; a browser registered later stays there.
    void TakeBrowserPath(const std::string& path);
    QString StatusText(int panel) const;

    // ---- controls, in the order of the design ----
    QFrame* Panel1 = nullptr; // top strip holding SpeedButton1
    QStatusBar* StatusBar1 = nullptr;
    QFrame* Panel2 = nullptr; // frame around the editor
    TMemoEdit* RichEdit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "Clear"
    QMenu* PopupMenu1 = nullptr;
    QAction* PM_Undo = nullptr;
    QAction* N6 = nullptr;
    QAction* PM_Cut = nullptr;
    QAction* PM_Copy = nullptr;
    QAction* PM_Paste = nullptr;
    QAction* PM_Delete = nullptr;
    QMenu* Excel1 = nullptr;
    QAction* PM_Copy_Excel = nullptr;
    QAction* PM_Copy_Excel2 = nullptr;
    QAction* PM_Paste_Excel = nullptr;
    QAction* N4 = nullptr;
    QAction* PM_SelectAll = nullptr;
    QAction* N10 = nullptr;
    QAction* PM_HtmlLink = nullptr;
    QAction* PM_Google = nullptr;
    QAction* PM_Html_InsertTitle = nullptr;
    QAction* N11 = nullptr;
    QMenu* N17 = nullptr;
    QAction* PM_TrimRight = nullptr;
    QAction* PM_Trim = nullptr;
    QAction* PM_SpaceChange = nullptr;
    QAction* PM_InsertStr_Left = nullptr;
    QAction* PM_InsertStr_Right = nullptr;
    QAction* PM_Delete_EmptyLine = nullptr;
    QMenu* N16 = nullptr;
    QAction* PM_Spase_Indent = nullptr;
    QAction* PM_Spase_Indent_Gyaku = nullptr;
    QAction* N12 = nullptr;
    QAction* PM_DateTime = nullptr;
    QAction* PM_Date = nullptr;

    std::array<QLabel*, 3> StatusPanels {};
    std::unique_ptr<TEditSupport> Support;

    // ---- handlers ----
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void FormShow(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void RichEdit1KeyUp(QObject* Sender);
    void RichEdit1MouseUp(QObject* Sender);
    void PopupMenu1Popup(QObject* Sender);
    void PM_UndoClick(QObject* Sender);
    void PM_CutClick(QObject* Sender);
    void PM_CopyClick(QObject* Sender);
    void PM_PasteClick(QObject* Sender);
    void PM_DeleteClick(QObject* Sender);
    void PM_Copy_ExcelClick(QObject* Sender);
    void PM_Copy_Excel2Click(QObject* Sender);
    void PM_Paste_ExcelClick(QObject* Sender);
    void PM_SelectAllClick(QObject* Sender);
    void PM_HtmlLinkClick(QObject* Sender);
    void PM_GoogleClick(QObject* Sender);
    void PM_Html_InsertTitleClick(QObject* Sender);
    void PM_TrimRightClick(QObject* Sender);
    void PM_TrimClick(QObject* Sender);
    void PM_SpaceChangeClick(QObject* Sender);
    void PM_InsertStr_LeftClick(QObject* Sender);
    void PM_InsertStr_RightClick(QObject* Sender);
    void PM_Delete_EmptyLineClick(QObject* Sender);
    void PM_Spase_IndentClick(QObject* Sender);
    void PM_Spase_Indent_GyakuClick(QObject* Sender);
    void PM_DateTimeClick(QObject* Sender);
    void PM_DateClick(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();
};
