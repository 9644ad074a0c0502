// TF_Main: the main window. One instance, made by the program entry, which hands
// it the viewer and the about box.
//
// What the window offers is public below; what it is made of is private: its
// controls (MainControls.h, each carrying its name as objectName, so that tests
// find them with findChild) and the handlers of its controls. The pages and memos,
// the settings and the saving are the session's (app/MemoSession.h): the window
// shows what its presenter tells it, applies the settings it reads, hands it the
// window's own values before the end, and shows the messages it sends.
//
// Ownership: the window owns the session (which owns the presenter and the ten
// pages) and the editing operations bound to its editor; every control is a Qt
// child of the window. The viewer and the about box are the program's and outlive
// the window's use of them.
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
//   TF_MainFind.cpp     find in the memo and in all memos
//   TF_MainUrlDrop.cpp  the URL drop area
//   TF_MainNotices.cpp  what the start has to tell
//   TF_MainSecrets.cpp  secret memos: marks, lock marks, 「表示」, secret copies
//
// The constructor runs CreateControls, CreateMenus, CreateSecretControls, then
// FormCreate. Every user command runs inside RunGuarded (CommandGuard.h).
#pragma once

#include "EditSupport.h"
#include "MainControls.h"
#include "MemoSession.h"
#include "InterfaceLanguage.h"
#include "WindowCommands.h"
#include "ResidentSettings.h"

#include <QColor>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

class TDialogs;
class TEditorPane;
class TFindBar;
class TF_About;
class TF_Search;
class TF_View;
class TMemoSafety;
class TSecretClipboard;

class TF_Main : public QMainWindow, private TMemoView, private TMainControls
{
    Q_OBJECT

public:
    // dataFolder: the folder of the page data files and Rivuka.ini (file-system
    // bytes). Reads every page data file; throws RivukaError when one exists but
    // cannot be read, and then nothing has been written.
    // dialogs: what the window asks and tells through; it outlives the window.
    TF_Main(const std::string& dataFolder, TDialogs& dialogs, QWidget* parent = nullptr);
    // Runs the shutdown: commit, save of the modified pages, settings.
    ~TF_Main() override;

    // The viewer that "別に回覧用のメモを開く" fills, and the about box of the help
    // menu; handed in before the first show (the viewer takes the browser path
    // then). Without them the two items do nothing.
    void SetViewer(TF_View* viewer);
    // Or the viewer made at the first use of "別に回覧用のメモを開く", which a start
    // does not need; the window owns it until SetViewer(nullptr).
    using TViewerMaker = std::function<std::unique_ptr<TF_View>()>;
    void SetViewerMaker(TViewerMaker maker) { ViewerMaker = std::move(maker); }
    void SetAboutBox(TF_About* about);

    // The session of the run: its pages and memos, settings and saving.
    TMemoSession& Session() { return *TheSession; }
    // The pages and memos the window shows; every step on them goes through it.
    TMemoPresenter& Memos() { return TheSession->Memos(); }
    // The editing operations on the window's editor.
    TEditSupport& Support() { return *EditSupport; }
    // The recovery journal, the watch on the data folder and the earlier versions.
    TMemoSafety& Safety() { return *SafetyNet; }

    // Commit, save of the modified pages and settings, for the end of the desktop
    // session (the program may be killed right after).
    void SaveForSessionEnd();
    // Brings the window to the front with the focus on the memo buttons (a second
    // start, `rivuka --show`, the tray icon or the global key asked for it).
    void BringToFront();
    QString StatusText(int panel) const;
    // Places the window from the settings file before its first show.
    void setVisible(bool visible) override;

    // ---- the end of the run ----
    // Closes where nobody can answer (a signal): a failed save does not ask but puts
    // the unsaved memos into the rescue folder; an open question box is dismissed.
    void CloseUnattended();
    // The end of the run's writes (the destruction runs it when nobody did):
    // false when a file could not be written; the message said where the unsaved
    // memos went.
    bool EndRun();

    // ---- hidden and shown from anywhere (TF_MainResident.cpp, Resident.h) ----
    // What a hide saves first: the commit and page save of the save command. False
    // when it failed (the message said so); the window then stays.
    bool SaveBeforeHide();
    // With the tray icon on, the close box hides the window (HideAsked) and the
    // program goes on; 終了, a signal and the end of the session still end it.
    void SetCloseBoxHides(bool on) { CloseBoxHides = on; }
    // The tray icon and the global key, kept in the settings file with the rest.
    const TResidentSettings& ResidentSettings() const { return Resident; }
    void SetResidentSettings(const TResidentSettings& settings) { Resident = settings; }
    QString PageTitle(int page) const;

    // ---- a data folder that cannot be written ----
    // Before the first show: the memos are shown in view mode only, the title bar
    // and the status bar say that changes cannot be saved, and nothing is written.
    void OpenReadOnly();
    bool ReadOnlyFolder() const { return TheSession->ReadOnly(); }

    // ---- the interface's language (Translation.h) ----
    // The language the start chose: kept in the settings at the end, and the first
    // start on a locale of another language says in panel 3 how to switch.
    void SetLanguageChoice(const TLanguageChoice& choice) { Language = choice; }

signals:
    // The window was closed: the program ends.
    void Closed();
    // The close box was pressed while it hides the window.
    void HideAsked();
    // The menu item of the tray icon and global key settings was chosen.
    void ResidentSettingsAsked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // ---- creation, first show, destruction, settings (TF_Main.cpp) ----
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    // The settings the session read, applied to the window and its editor.
    void ApplySettings(const TMainSettings& s);
    // The window's own values (place, size, title, font, browser) into the
    // session's settings, before the end writes them.
    void CollectSettings();
    // After the first memo is shown (TF_MainNotices.cpp); restored: the crash
    // restore's text for panel 3, empty when nothing was restored.
    void ShowStartNotices(const QString& restored);
    void SetStatusText(int panel, const QString& text);
    // Whether the display server lets the program place its window and tells where it is.
    static bool WindowPlaceKnown();
    void ShowReadOnlyState();
    // The title bar: the program's name, the user's title and, read-only, the mark.
    void ShowTitle();
    bool CloseBoxHides = false;
    TResidentSettings Resident;
    std::optional<TLanguageChoice> Language;

    // ---- controls (TF_MainLayout.cpp) ----
    void CreateControls();

    // ---- the presenter's view and the choices forwarded to it (TF_MainMemos.cpp) ----
    void ShowTabTitle(int page, const std::string& title) override;
    void ShowPage(int page) override;
    void ShowCaption(int slot, const std::string& caption) override;
    void ShowSelectedSlot(int slot) override;
    void ShowWriteMode(bool on) override;
    void ShowReorderMode(bool on) override;
    void ShowStatus(int panel, const std::string& text) override;
    void SpeedButton1Click(QObject* Sender);
    void TabControl1Change(QObject* Sender);
    void StaticText_TabClick(QObject* Sender);
    void MM_SaveClick(QObject* Sender);
    void MM_LoadClick(QObject* Sender);
    void MM_Load_CClick(QObject* Sender);
    void MM_Load_FileClick(QObject* Sender);
    void MM_Load_VersionClick(QObject* Sender);
    void SpeedButton_DownClick(QObject* Sender);
    void SpeedButton_UpClick(QObject* Sender);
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
    // A NUL byte that came into the editor was replaced by a space.
    void ShowNulReplaced(int count);

    // ---- menus and the window's own commands (TF_MainMenus.cpp) ----
    // The table of the window's commands (WindowCommands.h).
    static std::span<const TWindowCommand> WindowCommands();
    void CreateMenus();
    void BuildMenu(QWidget* root, std::span<const TMenuPart> layout);
    // The command's action: a menu item (refresh: its menu's refresh) or a key of the window.
    QAction* MakeCommandAction(const TWindowCommand& command, TMenuRefresh refresh);
    void RefreshMenuOf(TMenuRefresh refresh);
    // The tool texts and buttons run the command of their row.
    void ConnectControls();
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
    void MM_ResidentClick(QObject* Sender);

    // ---- find in the memo and in all memos (TF_MainFind.cpp) ----
    TFindBar* FindBar = nullptr; // under the editor, made by MadeFindBar at its first use
    TF_Search* F_Search = nullptr; // the search window, made when first opened
    TFindBar* MadeFindBar();
    // F4 and Shift+F4: the find bar opens, or finds the next or previous hit.
    void FindStep(bool forward);
    void MM_FindInMemoClick(QObject* Sender);
    void MM_FindAllClick(QObject* Sender);
    // Shows the hit (ordinal within its memo) of query in that page and slot, as a
    // switch to it does, and selects it.
    void ShowFoundHit(int page, int slot, int ordinal, const QString& query);

    // ---- secret memos (TF_MainSecrets.cpp) ----
    void ShowSecret(int slot, bool on) override;
    void CreateSecretControls();
    // The 「表示」 toggle as the memo shown asks: there only for a secret memo.
    void ShowSecretToggle();
    void MM_SecretClick(QObject* Sender);
    void MM_SecretClearTimeClick(QObject* Sender);
    void PM_Memo_SecretClick(QObject* Sender);
    // The count-down of a secret copy in status panel 3, behind CopyNote.
    void ShowCopyCountDown(int seconds);
    TSecretClipboard* SecretCopies = nullptr; // a child of the window
    QString CopyNote; // what was copied, as panel 3 may show it
    QString CountDownText; // panel 3 as the count-down last set it
    QString CountDownSpoken; // the count-down as a screen reader last heard it
    bool CountDownFresh = false; // a new copy: its count-down is announced
    int PopupSlot = 0; // the memo button the pop-up was opened on

    // ---- sealed memos (TF_MainSeals.cpp) ----
    void CreateSealControls();
    void ApplySealSettings(const TMainSettings& s);
    // seal and unseal enabled for the memo in slot of the current page.
    void RefreshSealItems(QAction* seal, QAction* unseal, int slot);
    // The passphrase (or the keyring) opens the folder's keys; false when not.
    bool OpenSealedKeys();
    void ShowOpenedMemo();
    void SealSlot(int slot, bool seal);
    // The memo shown is sealed and its key not open: the passphrase is asked (the
    // first time in the run, or always); true when the memo can be written now.
    bool AskForShownSealedMemo(bool always);
    void MM_SealClick(QObject* Sender);
    void MM_UnsealClick(QObject* Sender);
    void PM_Memo_SealClick(QObject* Sender);
    void PM_Memo_UnsealClick(QObject* Sender);
    void MM_ChangePassphraseClick(QObject* Sender);
    void MM_SealKeyringClick(QObject* Sender);
    void MM_SealAskAtStartClick(QObject* Sender);
    // At the start, when the setting says so: the passphrase asked once if a memo of
    // the folder is sealed and the keyring does not open its key.
    void AskSealAtStart();
    QAction* MM_Seal = nullptr;
    QAction* MM_Unseal = nullptr;
    QAction* PM_Memo_Seal = nullptr;
    QAction* PM_Memo_Unseal = nullptr;
    QAction* MM_SealKeyring = nullptr; // checkable: the keys kept in the desktop's keyring
    QAction* MM_SealAskAtStart = nullptr; // checkable: the passphrase asked at the start
    bool SealPromptDone = false; // the passphrase was asked at the opening of a sealed memo

    // ---- URL drop area (TF_MainUrlDrop.cpp) ----
    void SpeedButton_GetUrlClick(QObject* Sender);
    void RichEdit_Url_DragChange(QObject* Sender);

    // ---- own state ----
    TDialogs& Dialogs;
    bool FirstShow = true;
    std::string SoftTitle; // the user's text for the title bar
    std::unique_ptr<TEditorPane> Pane; // the editor with its pop-up
    TEditSupport* EditSupport = nullptr; // the pane's
    int FrameBevelCount = 0;
    bool WrapOn = false; // never saved: every run starts without wrap
    QColor PressedColor; // background of the tool text being pressed
    std::string DataFolderPath;
    bool PlacedBeforeShow = false; // the stored place was applied before the first show
    TF_View* Viewer = nullptr;
    TViewerMaker ViewerMaker;
    std::unique_ptr<TF_View> MadeViewer;
    std::string ViewerBrowserPath; // the browser path at the first show, for a viewer made later
    // The viewer handed in, or the one made now.
    TF_View* ViewerInUse();
    TF_About* AboutBox = nullptr;
    std::unique_ptr<TMemoEditor> EditorPort; // the presenter's view of EditSupport
    std::unique_ptr<TMemoSession> TheSession;
    std::unique_ptr<TMemoSafety> SafetyNet; // after the session, which it observes
};
