// TF_Main: the main window. One instance, F_Main, made by the program entry.
//
// Ownership: the window owns the presenter of its pages and memos (which owns
// the ten pages) and Support (the editing operations bound to RichEdit); every
// control is a Qt child of the window.
// The controls are public and carry their names as objectName, as the menu-state
// refresh finds menu items by name and tests find controls with findChild.
//
// Memo text is code page 932 bytes in std::string everywhere; it becomes a
// QString only where a control shows it (SjisToQString).
//
// Where each group is defined:
//   TF_Main.cpp         creation, first show, destruction, settings, the window's
//                       own events, status bar access, shutdown on session end
//   TF_MainLayout.cpp   the controls: places, sizes, captions, hints, colours,
//                       fonts, and the wiring of the tool texts and buttons
//   TF_MainMemos.cpp    the presenter's view: tab titles, captions, the selected
//                       button, the mode look; slot and page choice, tab title,
//                       save, reload, restores, caption alignment forwarded to it
//   TF_MainTools.cpp    tool texts' pressed look, frame bevels, wrap toggle,
//                       copy-paste assist, double-click link, editor events
//   TF_MainMenus.cpp    both menus: the window's own items and their commands; the
//                       editing items come from the command table (EditorCommands.h)
//   TF_MainReorder.cpp  the arrows and the held memo across runs
//   TF_MainUrlDrop.cpp  the URL drop area
//
// The constructor runs CreateControls, CreateMenus, then FormCreate. Every user
// command runs inside RunGuarded (CommandGuard.h): CreateControls connects the
// tool texts, buttons and toggles to their handlers, CreateMenus the menu items.
#pragma once

#include "EditSupport.h"
#include "MemoPresenter.h"

#include <QColor>
#include <QMainWindow>
#include <array>
#include <memory>
#include <string>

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
class TEditorMenu;
class TFindBar;
class TF_Search;
class TMemoEdit;
class TToolText;

class TF_Main : public QMainWindow, private TMemoView
{
    Q_OBJECT

public:
    // dataFolder: the folder of the page data files and Rivuka.ini (file-system
    // bytes). Reads every page data file; throws RivukaError when one exists but
    // cannot be read, and then nothing has been written.
    explicit TF_Main(const std::string& dataFolder, QWidget* parent = nullptr);
    // Runs the shutdown: commit, save of the modified pages, settings.
    ~TF_Main() override;

    // ---- own fields ----
    std::array<QToolButton*, 17> Buttons {}; // memo slot i -> "SpeedButton" + (i + 1)
    std::array<QFrame*, 19> FrameBevels {}; // index = tag of the tool text; 1 to 15 used
    int FrameBevelCount = 0;
    bool FirstShow = true;
    std::string SoftTitle; // the user's text for the title bar
    std::unique_ptr<TEditSupport> Support;

    bool WrapOn = false; // never saved: every run starts without wrap
    QColor PressedColor; // background of the tool text being pressed

    std::string DataFolderPath;
    // Window left and top as the settings file gave them; kept and written back
    // unchanged where the display server does not tell window positions.
    int StoredLeft = 200;
    int StoredTop = 200;
    bool PlacedBeforeShow = false; // the stored place was applied before the first show

    // ---- controls ----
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

    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton11 = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QToolButton* SpeedButton13 = nullptr;
    QToolButton* SpeedButton14 = nullptr;
    QToolButton* SpeedButton15 = nullptr;
    QToolButton* SpeedButton16 = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QButtonGroup* MemoButtonGroup = nullptr; // the 17 memo buttons, exactly one down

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
    QMenu* MM_Tool = nullptr;
    QAction* MM_Calc = nullptr;
    QAction* MM_Cmd = nullptr;
    QMenu* Show1 = nullptr;
    QMenu* S1 = nullptr;
    QAction* MM_SoftTitle = nullptr;
    QAction* MM_Font = nullptr;
    QAction* MM_WebBrowser = nullptr;
    QAction* MM_ButtonTitle_Left = nullptr; // checkable: left-aligned button captions
    QMenu* MM_Help = nullptr;
    QAction* MM_Help_Web = nullptr;
    QAction* MM_About = nullptr;

    // ---- pop-up menu of the editor ----
    QMenu* PopupMenu1 = nullptr;
    QAction* PM_ViewForm = nullptr;
    QAction* N14 = nullptr;
    TEditorMenu* PopupItems = nullptr; // the editing items of PopupMenu1

    // ---- creation, first show, destruction, settings (TF_Main.cpp) ----
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void LoadSettings();
    void SaveSettings();
    std::string SettingsPath() const;
    // The shutdown's writes: commit, the modified pages, the settings, the held memo.
    void CommitAndWriteFiles();
    // Commit, save of the modified pages and settings, for the end of the desktop
    // session (the program may be killed right after).
    void SaveForSessionEnd();
    // Brings the window to the front (a second start of the program asked for it).
    void BringToFront();
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;
    // Places the window from the settings file before its first show.
    void setVisible(bool visible) override;

    // ---- controls (TF_MainLayout.cpp) ----
    void CreateControls();

    // ---- memos and modes (TF_MainMemos.cpp) ----
    // The pages and memos the window shows; every step on them goes through it.
    TMemoPresenter& Memos() { return *Presenter; }
    void SpeedButton1Click(QObject* Sender);
    void TabControl1Change(QObject* Sender);
    void StaticText_TabClick(QObject* Sender);
    void StaticText_SaveClick(QObject* Sender);
    void MM_SaveClick(QObject* Sender);
    void MM_LoadClick(QObject* Sender);
    void MM_Load_CClick(QObject* Sender);
    void MM_Load_FileClick(QObject* Sender);
    // The menu item has already flipped its tick when it is the sender (a
    // checkable item toggles before it reports); any other sender flips it here.
    void MM_ButtonTitle_LeftClick(QObject* Sender);

    // ---- tool strips and status bar (TF_MainTools.cpp) ----
    void ShowPressed(TToolText* control, bool pressed);
    void AddFrameBevel(QWidget* panel, TToolText* text);
    void CreateFrameBevels();
    void StaticText_TabMouseDown(QObject* Sender);
    void StaticText_TabMouseUp(QObject* Sender);
    void StaticText_Edit_EnableMouseUp(QObject* Sender);
    void MM_WriteModeClick(QObject* Sender);
    void StaticText_OrikaesiMouseUp(QObject* Sender);
    void SpeedButton_CopyPasteClick(QObject* Sender);
    void RichEditMouseDown(QObject* Sender, Qt::MouseButton Button);
    void RichEditMouseUp(QObject* Sender);
    void RichEditKeyUp(QObject* Sender);
    // Characters without a code page 932 form were replaced where they entered the editor.
    void ShowUnmappableReplaced(int count);

    // ---- menus and their commands (TF_MainMenus.cpp) ----
    void CreateMenus();
    void MM_EditClick(QObject* Sender);
    void PopupMenu1Popup(QObject* Sender);
    void MM_ExitClick(QObject* Sender);
    void MM_CalcClick(QObject* Sender);
    void MM_CmdClick(QObject* Sender);
    void MM_SoftTitleClick(QObject* Sender);
    void MM_FontClick(QObject* Sender);
    void MM_WebBrowserClick(QObject* Sender);
    void MM_Help_WebClick(QObject* Sender);
    void MM_AboutClick(QObject* Sender);
    void PM_ViewFormClick(QObject* Sender);

    // ---- reordering and the temporary memory (TF_MainReorder.cpp) ----
    void SpeedButton_DownClick(QObject* Sender);
    void SpeedButton_UpClick(QObject* Sender);
    // The held memo across runs, in a section of the settings file of its own:
    // LoadHeldMemo runs right after LoadSettings, SaveHeldMemo right after
    // SaveSettings. A first run that holds nothing must leave the file as
    // SaveSettings wrote it.
    void LoadHeldMemo();
    void SaveHeldMemo();

    // ---- find in the memo and in all memos (TF_MainFind.cpp) ----
    TFindBar* FindBar = nullptr; // under the editor
    TF_Search* F_Search = nullptr; // the search window, made when first opened
    QAction* Action_FindNext = nullptr; // F4 and Shift+F4 anywhere in the window
    QAction* Action_FindPrevious = nullptr;
    void CreateFind();
    void MM_FindInMemoClick(QObject* Sender);
    void MM_FindAllClick(QObject* Sender);
    // Shows the hit (ordinal within its memo) of query in that page and slot, as a
    // switch to it does, and selects it.
    void ShowFoundHit(int page, int slot, int ordinal, const QString& query);

    // ---- URL drop area (TF_MainUrlDrop.cpp) ----
    void SpeedButton_GetUrlClick(QObject* Sender);
    void RichEdit_Url_DragChange(QObject* Sender);

signals:
    // The window was closed: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether the display server lets the program place its window and tells where it is.
    static bool WindowPlaceKnown();

    // ---- what the presenter shows (TF_MainMemos.cpp) ----
    void ShowTabTitle(int page, const std::string& title) override;
    void ShowPage(int page) override;
    void ShowCaption(int slot, const std::string& caption) override;
    void ShowSelectedSlot(int slot) override;
    void ShowWriteMode(bool on) override;
    void ShowReorderMode(bool on) override;
    void ShowStatus(int panel, const std::string& text) override;

    std::unique_ptr<TMemoEditor> EditorPort; // the presenter's view of Support
    std::unique_ptr<TMemoPresenter> Presenter;
};
