// The controls of the main window, one field each, named as their objectName.
// Private to TF_Main (it inherits them privately); nothing outside the window's
// own files reaches them: tests find a control by its name with findChild.
#pragma once

#include "MemoStoreShape.h"

#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFontDialog;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabBar;
class QToolButton;
class QWidget;
class TEditorMenu;
class TMemoEdit;
class TToolText;

struct TMainControls
{
    std::array<QToolButton*, SlotCount> Buttons {}; // memo slot i: "SpeedButton" + (i + 1)
    std::array<QFrame*, 19> FrameBevels {}; // index = tag of the tool text; 1 to 15 used

    QFrame* Panel3 = nullptr; // top tool strip
    QFrame* Panel2 = nullptr; // spacer
    QTabBar* TabControl1 = nullptr;
    QFrame* TabClient = nullptr; // the page area under the tabs: memo column and editor
    QWidget* Pa_Buttons = nullptr;
    QLabel* Label1 = nullptr; // "【タイトル選択】"
    QFrame* Panel1 = nullptr; // editor area
    QFrame* Panel4 = nullptr; // editor tool strip
    TMemoEdit* RichEdit = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 4> StatusPanels {};

    TToolText* StaticText_Tab = nullptr;
    TToolText* StaticText_Save = nullptr;
    TToolText* StaticText_Undo = nullptr;
    TToolText* StaticText_Edit_Enable = nullptr;
    TToolText* StaticText_Paste = nullptr;
    TToolText* StaticText_Copy = nullptr;
    TToolText* StaticText_AllSelect = nullptr;
    TToolText* StaticText_Clear = nullptr;
    TToolText* StaticText_Orikaesi = nullptr;
    TToolText* StaticText_MoveTop = nullptr;
    TToolText* StaticText_MoveEnd = nullptr;
    TToolText* StaticText_Copy2 = nullptr;
    TToolText* StaticText_DateTime = nullptr;
    TToolText* StaticText_Date = nullptr;
    TToolText* StaticText_Paste_Add = nullptr;

    QButtonGroup* MemoButtonGroup = nullptr; // the memo buttons, exactly one down

    QToolButton* SpeedButton_Down = nullptr;
    QToolButton* SpeedButton_Up = nullptr;
    QToolButton* SpeedButton_Move = nullptr; // checked: reorder mode
    QToolButton* SpeedButton_CopyPaste = nullptr;
    QCheckBox* CheckBox_Uetume = nullptr; // "上詰", the top trim
    QToolButton* SpeedButton_GetUrl = nullptr;

    QFrame* Panel_Url_Drag = nullptr; // the URL drop area over the memo column
    QFrame* Panel5 = nullptr; // its header
    QFrame* Bevel4 = nullptr; // line along the header's bottom edge
    QLabel* Label2 = nullptr; // "ここににURLをドラッグして下さい"
    TMemoEdit* RichEdit_Url_Drag = nullptr;

    QFontDialog* FontDialog1 = nullptr;

    // ---- main menu ----
    QMenuBar* MainMenu1 = nullptr;
    QMenu* MM_File = nullptr;
    QAction* MM_Load = nullptr;
    QAction* MM_Save = nullptr;
    QAction* N3 = nullptr;
    QAction* MM_Exit = nullptr;
    QMenu* MM_Edit = nullptr;
    QAction* MM_WriteMode = nullptr;
    QAction* N5 = nullptr;
    TEditorMenu* EditMenuItems = nullptr; // the editing items of MM_Edit
    QAction* N19 = nullptr;
    QAction* MM_FindInMemo = nullptr;
    QAction* MM_FindAll = nullptr;
    QMenu* N9 = nullptr;
    QAction* MM_Load_C = nullptr;
    QAction* MM_Load_File = nullptr;
    QAction* MM_Load_Version = nullptr;
    QMenu* MM_Tool = nullptr;
    QAction* MM_Calc = nullptr;
    QAction* MM_Cmd = nullptr;
    QMenu* Show1 = nullptr;
    QMenu* S1 = nullptr;
    QAction* MM_SoftTitle = nullptr;
    QAction* MM_Font = nullptr;
    QAction* MM_WebBrowser = nullptr;
    QAction* MM_ButtonTitle_Left = nullptr; // checkable: left-aligned button captions
    QAction* MM_Resident = nullptr; // the tray icon, the global key, the start at login
    QMenu* MM_Help = nullptr;
    QAction* MM_Help_Web = nullptr;
    QAction* MM_About = nullptr;

    // ---- pop-up menu of the editor ----
    QMenu* PopupMenu1 = nullptr;
    QAction* PM_ViewForm = nullptr;
    QAction* N14 = nullptr;
    TEditorMenu* PopupItems = nullptr; // the editing items of PopupMenu1

    // ---- secret memos (TF_MainSecrets.cpp) ----
    QAction* MM_Secret = nullptr; // 「秘密のメモにする」 / 「秘密のメモを解除」 of the edit menu
    QAction* MM_SecretClearTime = nullptr; // the seconds until a secret copy is cleared
    QMenu* PopupMenu_Memo = nullptr; // pop-up of the memo buttons
    QAction* PM_Memo_Secret = nullptr;
    QCheckBox* CheckBox_ShowSecret = nullptr; // 「表示」: a secret memo in clear
    std::array<QLabel*, 17> LockMarks {}; // on the memo buttons
};
