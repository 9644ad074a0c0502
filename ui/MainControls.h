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

    // ---- the menus: the items are found by name; these are the ones the window uses ----
    QMenuBar* MainMenu1 = nullptr;
    QMenu* MM_Edit = nullptr;
    TEditorMenu* EditMenuItems = nullptr; // the editing items of MM_Edit
    QAction* MM_ButtonTitle_Left = nullptr; // checkable: left-aligned button captions
    QMenu* PopupMenu1 = nullptr; // the editor's pop-up menu (EditorPane.h)

    // ---- secret memos (TF_MainSecrets.cpp) ----
    QAction* MM_Secret = nullptr; // 「秘密のメモにする」 / 「秘密のメモを解除」 of the edit menu
    QMenu* PopupMenu_Memo = nullptr; // pop-up of the memo buttons
    QAction* PM_Memo_Secret = nullptr;
    QCheckBox* CheckBox_ShowSecret = nullptr; // 「表示」: a secret memo in clear
    std::array<QLabel*, SlotCount> LockMarks {}; // on the memo buttons
};
