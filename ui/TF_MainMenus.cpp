// The window's commands (WindowCommands.h): the table, the menus' layout, and the
// items, keys, tool texts and buttons built from them; the editing items come from
// their own table (EditorCommands.h).
#include "CommandGuard.h"
#include "Dialogs.h"
#include "EditorCommands.h"
#include "EditorPane.h"
#include "ExternalTools.h"
#include "FontChoice.h"
#include "MemoEdit.h"
#include "ShiftJisBytes.h"
#include "SjisBridge.h"
#include "SupportPage.h"
#include "TF_About.h"
#include "TF_Main.h"
#include "TF_View.h"
#include "ToolText.h"
#include "WindowCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <cstring>
#include <vector>

namespace {


// The tables below are constant data, so this stays constexpr: Qt's operator joins the modifier
// and the key into one value at compile time, as in Ctrl(Qt::Key_S) for saving.
constexpr QKeyCombination Ctrl(Qt::Key key)
{
    return Qt::CTRL | key;
}
constexpr QKeyCombination Key(Qt::Key key)
{
    return QKeyCombination(key);
}
// Equal to a default QKeyCombination(), which is what MakeCommandAction and CreateMenus compare
// against to tell that a command has no key.
constexpr QKeyCombination NoKey {};

// Opens a menu level in a layout: the parts that follow belong to it until the matching End. The
// refresh given here is run when the menu opens and again before a command of the menu runs; by
// default there is none.
constexpr TMenuPart MenuOf(const char* name, const char* caption, TMenuRefresh refresh = TMenuRefresh::None)
{
    return {TMenuPart::Menu, name, caption, refresh};
}
constexpr TMenuPart Item(const char* name)
{
    return {TMenuPart::Item, name};
}
constexpr TMenuPart Sep(const char* name)
{
    return {TMenuPart::Separator, name};
}
// Closes the innermost open menu. BuildMenu pops its stack for each one, so a layout must have
// exactly as many End parts as MenuOf parts, and none before its menu.
constexpr TMenuPart End {TMenuPart::End, nullptr};

// The editing items of the edit menu go in front of N19 (EditorCommands.h).
constexpr TMenuPart MainMenuLayout[] = {
    MenuOf("MM_File", QT_TRANSLATE_NOOP("TF_Main", "ﾌｧｲﾙ(&F)")), Item("MM_Load"), Item("MM_Save"), Sep("N3"), Item("MM_Exit"), End,
    MenuOf("MM_Edit", QT_TRANSLATE_NOOP("TF_Main", "編集(&E)"), TMenuRefresh::EditMenu), Item("MM_WriteMode"), Item("MM_Secret"),
        Item("MM_Seal"), Item("MM_Unseal"), Sep("N5"),
        Sep("N19"),
        Item("MM_FindInMemo"), Item("MM_FindAll"), End,
    MenuOf("N9", QT_TRANSLATE_NOOP("TF_Main", "復元")), Item("MM_Load_C"), Item("MM_Load_File"), Item("MM_Load_Version"), End,
    MenuOf("MM_Tool", QT_TRANSLATE_NOOP("TF_Main", "ツール")), Item("MM_Calc"), Item("MM_Cmd"), End,
    MenuOf("Show1", QT_TRANSLATE_NOOP("TF_Main", "表示(&L)")), End,
    MenuOf("S1", QT_TRANSLATE_NOOP("TF_Main", "設定(&O)")), Item("MM_SoftTitle"), Item("MM_Font"), Item("MM_WebBrowser"),
        Item("MM_ButtonTitle_Left"), Item("MM_SecretClearTime"),
        Item("MM_ChangePassphrase"), Item("MM_SealKeyring"), Item("MM_SealAskAtStart"), Item("MM_Resident"), End,
    MenuOf("MM_Help", QT_TRANSLATE_NOOP("TF_Main", "ﾍﾙﾌﾟ(&H)")), Item("MM_Help_Web"), Item("MM_About"), End,
};

// The pop-up's own items; the editing items follow them.
constexpr TMenuPart PopupLayout[] = {Item("PM_ViewForm"), Sep("N14")};

// The memo buttons' pop-up (TF_MainSecrets.cpp).
constexpr TMenuPart MemoPopupLayout[] = {Item("PM_Memo_Secret"), Item("PM_Memo_Seal"), Item("PM_Memo_Unseal")};

// A linear search for the exact, case-sensitive name; with duplicates the first row wins.
// BuildMenu dereferences the result, so each Item named in a layout needs a row in the command
// table.
const TWindowCommand* CommandNamed(std::span<const TWindowCommand> commands, const char* name)
{
    for (const TWindowCommand& command : commands) {
        if (std::strcmp(command.Name, name) == 0)
            return &command;
    }
    return nullptr;
}

} // namespace

// clang-format off
std::span<const TWindowCommand> TF_Main::WindowCommands()
{
    using W = TF_Main;
    // Static, so the returned span stays valid after the call. A row with a caption is put into a
    // menu by a layout; one with a key but no caption, such as Action_FindNext on F4, becomes an
    // action of the window; one with neither, such as StaticText_Tab, is reached through its
    // control alone. Captions are only marked for translation here and are translated when the
    // action is made.
    static const TWindowCommand Commands[] = {
        {"MM_Load", QT_TRANSLATE_NOOP("TF_Main", "手動読込 "), NoKey, nullptr, [](W& w) { w.MM_LoadClick(nullptr); }},
        {"MM_Save", QT_TRANSLATE_NOOP("TF_Main", "手動保存 "), Ctrl(Qt::Key_S), "StaticText_Save", [](W& w) { w.MM_SaveClick(nullptr); }},
        {"MM_Exit", QT_TRANSLATE_NOOP("TF_Main", "終了"), NoKey, nullptr, [](W& w) { w.MM_ExitClick(nullptr); }},
        {"MM_WriteMode", QT_TRANSLATE_NOOP("TF_Main", "書き込み切替"), Ctrl(Qt::Key_W), nullptr, [](W& w) { w.MM_WriteModeClick(nullptr); }},
        // Its caption follows the memo shown (「秘密のメモを解除」) at the menu's refresh.
        {"MM_Secret", QT_TRANSLATE_NOOP("TF_Main", "秘密のメモにする"), NoKey, nullptr, [](W& w) { w.MM_SecretClick(nullptr); }},
        // Sealed memos (TF_MainSeals.cpp): enabled by the memo at the menu's refresh.
        {"MM_Seal", QT_TRANSLATE_NOOP("TF_Main", "鍵をかける"), NoKey, nullptr, [](W& w) { w.MM_SealClick(nullptr); }},
        {"MM_Unseal", QT_TRANSLATE_NOOP("TF_Main", "鍵を外す"), NoKey, nullptr, [](W& w) { w.MM_UnsealClick(nullptr); }},
        {"MM_FindInMemo", QT_TRANSLATE_NOOP("TF_Main", "メモ内を検索"), Ctrl(Qt::Key_F), nullptr, [](W& w) { w.MM_FindInMemoClick(nullptr); }},
        {"MM_FindAll", QT_TRANSLATE_NOOP("TF_Main", "全メモから検索…"), Qt::CTRL | Qt::SHIFT | Qt::Key_F, nullptr,
            [](W& w) { w.MM_FindAllClick(nullptr); }},
        // F3, the usual key, opens the link of the caret line here; F4 is free in both menus.
        {"Action_FindNext", nullptr, Key(Qt::Key_F4), nullptr, [](W& w) { w.FindStep(true); }},
        {"Action_FindPrevious", nullptr, Qt::SHIFT | Qt::Key_F4, nullptr, [](W& w) { w.FindStep(false); }},
        {"MM_Load_C", QT_TRANSLATE_NOOP("TF_Main", "編集中のメモを元に戻す（キャッシュ）"), NoKey, nullptr, [](W& w) { w.MM_Load_CClick(nullptr); }},
        {"MM_Load_File", QT_TRANSLATE_NOOP("TF_Main", "編集中のメモを元に戻す（ファイル）"), NoKey, nullptr,
            [](W& w) { w.MM_Load_FileClick(nullptr); }},
        {"MM_Load_Version", QT_TRANSLATE_NOOP("TF_Main", "以前の版から復元…"), NoKey, nullptr, [](W& w) { w.MM_Load_VersionClick(nullptr); }},
        {"MM_Calc", QT_TRANSLATE_NOOP("TF_Main", "電卓"), NoKey, nullptr, [](W& w) { w.MM_CalcClick(nullptr); }},
        {"MM_Cmd", QT_TRANSLATE_NOOP("TF_Main", "コマンドプロンプト"), NoKey, nullptr, [](W& w) { w.MM_CmdClick(nullptr); }},
        {"MM_SoftTitle", QT_TRANSLATE_NOOP("TF_Main", "タイトルバー"), NoKey, nullptr, [](W& w) { w.MM_SoftTitleClick(nullptr); }},
        {"MM_Font", QT_TRANSLATE_NOOP("TF_Main", "フォント"), NoKey, nullptr, [](W& w) { w.MM_FontClick(nullptr); }},
        {"MM_WebBrowser", QT_TRANSLATE_NOOP("TF_Main", "ブラウザ登録"), NoKey, nullptr, [](W& w) { w.MM_WebBrowserClick(nullptr); }},
        // The item has flipped its tick already when it reports.
        {"MM_ButtonTitle_Left", QT_TRANSLATE_NOOP("TF_Main", "ボタンタイトルを左に寄せる"), NoKey, nullptr,
            [](W& w) { w.MM_ButtonTitle_LeftClick(w.MM_ButtonTitle_Left); }},
        {"MM_SecretClearTime", QT_TRANSLATE_NOOP("TF_Main", "秘密のコピーを消すまでの秒数…"), NoKey, nullptr,
            [](W& w) { w.MM_SecretClearTimeClick(nullptr); }},
        {"MM_ChangePassphrase", QT_TRANSLATE_NOOP("TF_Main", "合言葉の変更…"), NoKey, nullptr,
            [](W& w) { w.MM_ChangePassphraseClick(nullptr); }},
        {"MM_SealKeyring", QT_TRANSLATE_NOOP("TF_Main", "合言葉をキーリングに覚えさせる"), NoKey, nullptr,
            [](W& w) { w.MM_SealKeyringClick(w.MM_SealKeyring); }},
        {"MM_SealAskAtStart", QT_TRANSLATE_NOOP("TF_Main", "起動時に合言葉を聞く"), NoKey, nullptr,
            [](W& w) { w.MM_SealAskAtStartClick(w.MM_SealAskAtStart); }},
        {"MM_Resident", QT_TRANSLATE_NOOP("TF_Main", "トレイとキー…"), NoKey, nullptr, [](W& w) { w.MM_ResidentClick(nullptr); }},
        {"MM_Help_Web", QT_TRANSLATE_NOOP("TF_Main", "サポートサイト (web)"), NoKey, nullptr, [](W& w) { w.MM_Help_WebClick(nullptr); }},
        {"MM_About", QT_TRANSLATE_NOOP("TF_Main", "バージョン情報"), NoKey, nullptr, [](W& w) { w.MM_AboutClick(nullptr); }},
        {"PM_ViewForm", QT_TRANSLATE_NOOP("TF_Main", "別に回覧用のメモを開く"), NoKey, nullptr, [](W& w) { w.PM_ViewFormClick(nullptr); }},
        // On the memo button the pop-up was opened on.
        {"PM_Memo_Secret", QT_TRANSLATE_NOOP("TF_Main", "秘密のメモにする"), NoKey, nullptr, [](W& w) { w.PM_Memo_SecretClick(nullptr); }},
        {"PM_Memo_Seal", QT_TRANSLATE_NOOP("TF_Main", "鍵をかける"), NoKey, nullptr, [](W& w) { w.PM_Memo_SealClick(nullptr); }},
        {"PM_Memo_Unseal", QT_TRANSLATE_NOOP("TF_Main", "鍵を外す"), NoKey, nullptr, [](W& w) { w.PM_Memo_UnsealClick(nullptr); }},
        {"StaticText_Tab", nullptr, NoKey, "StaticText_Tab", [](W& w) { w.StaticText_TabClick(nullptr); }},
        {"SpeedButton_Down", nullptr, NoKey, "SpeedButton_Down", [](W& w) { w.SpeedButton_DownClick(nullptr); }},
        {"SpeedButton_Up", nullptr, NoKey, "SpeedButton_Up", [](W& w) { w.SpeedButton_UpClick(nullptr); }},
        {"SpeedButton_GetUrl", nullptr, NoKey, "SpeedButton_GetUrl", [](W& w) { w.SpeedButton_GetUrlClick(nullptr); }},
        {"SpeedButton_CopyPaste", nullptr, NoKey, "SpeedButton_CopyPaste",
            [](W& w) { w.SpeedButton_CopyPasteClick(nullptr); }},
    };
    return Commands;
}
// clang-format on

void TF_Main::RefreshMenuOf(TMenuRefresh refresh)
{
    // Menus about to open, their items and their shortcuts all pass through this switch, so a
    // command is enabled by the same rules whichever way it is reached.
    switch (refresh) {
    case TMenuRefresh::EditMenu:
        MM_EditClick(MM_Edit);
        break;
    case TMenuRefresh::Popup:
        PopupMenu1Popup(PopupMenu1);
        break;
    case TMenuRefresh::None:
        break;
    }
}

// Makes one of three forms. Without a key it is a plain action. With a key and no caption it is
// also added to the window, so the key works without a menu. With both, as for MM_Save, the action
// shows the key while a separate shortcut of the window does the work. The caller puts the action
// into a menu where one is wanted.
QAction* TF_Main::MakeCommandAction(const TWindowCommand& command, TMenuRefresh refresh)
{
    auto* action = new QAction(this);
    // CreateMenus finds its actions by this name, so it has to match the strings used there.
    action->setObjectName(QString::fromLatin1(command.Name));
    if (command.Caption != nullptr)
        action->setText(tr(command.Caption));
    // Run and refresh are captured by value, so the handler keeps no reference to the command row.
    // The refresh comes first, so that the command starts from the present memo's state even if
    // the menu was not opened just before.
    connect(action, &QAction::triggered, this, [this, refresh, run = command.Run] {
        RunGuarded(Dialogs, this, [&] {
            RefreshMenuOf(refresh);
            run(*this);
        });
    });
    if (command.Key == QKeyCombination())
        return action;
    action->setShortcut(QKeySequence(command.Key));
    // Being added to the window is what makes the key work: an action that sits on no widget never
    // receives its shortcut.
    if (command.Caption == nullptr) {
        // A key of the window alone.
        addAction(action);
        return action;
    }
    // The item shows its key and takes it while its menu is open; elsewhere in the
    // window the shortcut asks for the state of this moment.
    action->setShortcutContext(Qt::WidgetShortcut);
    // The action's own shortcut was narrowed to its widget above because two window-wide shortcuts
    // on one key are ambiguous to Qt, which would then activate neither as usual.
    auto* shortcut = new QShortcut(QKeySequence(command.Key), this);
    shortcut->setObjectName(action->objectName() + QStringLiteral("_Key"));
    // Refreshing before trigger() matters because a disabled action emits nothing: without it, an
    // item left disabled by an earlier memo would ignore its key. When enabled, Ctrl+F therefore
    // refreshes twice, here and in the triggered handler, so a refresh must be harmless to repeat.
    // The trigger stays outside this guard since that handler has its own.
    connect(shortcut, &QShortcut::activated, this, [this, action, refresh] {
        RunGuarded(Dialogs, this, [&] { RefreshMenuOf(refresh); });
        action->trigger(); // nothing when disabled
    });
    return action;
}

// Turns a flat list into nested menus with a stack. For the main menu, MM_File is added to the bar
// and pushed, MM_Load to MM_Exit go into it, End pops it, and MM_Edit lands on the bar again. A
// layout without menus, like PopupLayout, puts its items straight on root.
void TF_Main::BuildMenu(QWidget* root, std::span<const TMenuPart> layout)
{
    std::vector<std::pair<QMenu*, TMenuRefresh>> open; // the innermost open menu last
    // Worked out anew at each call, because the stack changes while the layout is walked.
    auto container = [&]() -> QWidget* { return open.empty() ? root : open.back().first; };
    for (const TMenuPart& part : layout) {
        switch (part.Kind) {
        case TMenuPart::Menu: {
            // The window is the parent even of a nested menu, so it owns them all. The menu and
            // its action share one name; findChild tells them apart by type.
            auto* menu = new QMenu(tr(part.Caption), this);
            menu->setObjectName(QString::fromLatin1(part.Name));
            menu->menuAction()->setObjectName(menu->objectName());
            container()->addAction(menu->menuAction());
            if (part.Refresh != TMenuRefresh::None) {
                connect(menu, &QMenu::aboutToShow, this,
                    [this, refresh = part.Refresh] { RunGuarded(Dialogs, this, [&] { RefreshMenuOf(refresh); }); });
            }
            // Pushed only after the menu was added to its container; the other way round,
            // container() would return the new menu itself.
            open.emplace_back(menu, part.Refresh);
            break;
        }
        case TMenuPart::Item: {
            // Only the innermost menu's refresh counts: a submenu without one does not take over
            // that of the menu around it. Items directly on root get none.
            const TMenuRefresh refresh = open.empty() ? TMenuRefresh::None : open.back().second;
            container()->addAction(MakeCommandAction(*CommandNamed(WindowCommands(), part.Name), refresh));
            break;
        }
        // Separators are named too, so that one can serve as a position, as N19 does for the
        // editing items.
        case TMenuPart::Separator: {
            auto* separator = new QAction(this);
            separator->setObjectName(QString::fromLatin1(part.Name));
            separator->setSeparator(true);
            container()->addAction(separator);
            break;
        }
        case TMenuPart::End:
            open.pop_back();
            break;
        }
    }
}

// The order matters: lookups by name follow the BuildMenu call that creates the items, and
// EditSupport and Pane must exist beforehand. The controls of the panels are connected last.
void TF_Main::CreateMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    // Ctrl+S and Ctrl+W act anywhere in the window (the items' default context).
    BuildMenu(MainMenu1, MainMenuLayout);
    MM_Edit = findChild<QMenu*>(QStringLiteral("MM_Edit"));
    MM_ButtonTitle_Left = findChild<QAction*>(QStringLiteral("MM_ButtonTitle_Left"));
    EditMenuItems = new TEditorMenu(TEditorMenuKind::MainMenu, MM_Edit, *EditSupport, {this, Dialogs},
        findChild<QAction*>(QStringLiteral("N19")));
    // The layout gives this menu no items, so both the menu and its entry in the bar are disabled.
    auto* show1 = findChild<QMenu*>(QStringLiteral("Show1"));
    show1->setEnabled(false);
    show1->menuAction()->setEnabled(false);
    // The tick must be checkable to flip by itself when chosen, which MM_ButtonTitle_LeftClick
    // relies on. Setting the starting tick emits no triggered signal, so the command does not run
    // here.
    MM_ButtonTitle_Left->setCheckable(true);
    MM_ButtonTitle_Left->setChecked(true);

    // The pop-up: the window's own items, then the editing items.
    PopupMenu1 = Pane->Popup();
    // The menu belongs to the pane, and this call only appends to it. It has to come before
    // AddEditingItems to keep the window's items on top.
    BuildMenu(PopupMenu1, PopupLayout);
    // The edit menu's refresh writes to this action, so the pointer must be set before that menu
    // can open or one of its keys can be pressed.
    MM_Secret = findChild<QAction*>(QStringLiteral("MM_Secret"));
    PopupMenu_Memo = new QMenu(this);
    PopupMenu_Memo->setObjectName(QStringLiteral("PopupMenu_Memo"));
    BuildMenu(PopupMenu_Memo, MemoPopupLayout);
    PM_Memo_Secret = findChild<QAction*>(QStringLiteral("PM_Memo_Secret"));
    CreateSealControls();
    Pane->AddEditingItems(TEditorMenuKind::MainPopup);
    // Enabled by the first refresh that finds a link in the caret line.
    findChild<QAction*>(QStringLiteral("PM_HtmlLink"))->setEnabled(false);

    // The commands outside the menus: the window's own keys, tool texts and buttons.
    for (const TWindowCommand& command : WindowCommands()) {
        // Captioned commands already got their action from BuildMenu; making another would claim
        // the same key twice. That leaves F4 and Shift+F4 for finding.
        if (command.Caption == nullptr && command.Key != QKeyCombination())
            MakeCommandAction(command, TMenuRefresh::None);
    }
    ConnectControls();
}

// Joins controls to commands by object name, so renaming a control cuts it off from its command
// without an error. Only direct children of the three panels are visited, not controls nested
// deeper.
void TF_Main::ConnectControls()
{
    for (QObject* control : Panel3->children() + Panel4->children() + Pa_Buttons->children()) {
        // Kept in a local because the lookups below receive a bare pointer into its bytes.
        const QByteArray name = control->objectName().toLatin1();
        if (auto* text = qobject_cast<TToolText*>(control)) {
            if (const TEditorCommand* command = CommandOfToolText(name.constData())) {
                connect(text, &TToolText::Clicked, this,
                    [this, run = command->Run] { RunGuarded(Dialogs, this, [&] { run(*EditSupport, {this, Dialogs}); }); });
                // The editing table takes precedence for a tool text; going on to the window table
                // could connect one click to two commands.
                continue;
            }
        }
        const TWindowCommand* command = WindowCommandOf(WindowCommands(), name.constData());
        if (command == nullptr)
            continue;
        // The type of the control decides the signal, and one that is neither kind stays
        // unconnected. A button reports clicked for the user's clicks but not for setChecked, so
        // code that sets a button's state must call the handler itself, as ShowWriteMode does for
        // SpeedButton_GetUrl.
        if (auto* text = qobject_cast<TToolText*>(control))
            connect(text, &TToolText::Clicked, this,
                [this, run = command->Run] { RunGuarded(Dialogs, this, [&] { run(*this); }); });
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            connect(button, &QAbstractButton::clicked, this,
                [this, run = command->Run] { RunGuarded(Dialogs, this, [&] { run(*this); }); });
    }
}

// Brings the edit menu in line with the memo shown. It runs when the menu opens, before each of
// its window commands and on their keys, so it should only set the items' state and change nothing
// in the memo.
void TF_Main::MM_EditClick(QObject*)
{
    EditMenuItems->Refresh();
    MM_Secret->setText(Memos().CurrentSecret() ? TF_Main::tr("秘密のメモを解除") : TF_Main::tr("秘密のメモにする"));
    MM_Secret->setEnabled(!Memos().ReadOnly());
    RefreshSealItems(MM_Seal, MM_Unseal, Memos().CurrentSlot());
}

void TF_Main::PopupMenu1Popup(QObject*)
{
    Pane->RefreshPopup();
}

// Goes through the window's ordinary close, so the close event is handled as when the user closes
// the window by its frame.
void TF_Main::MM_ExitClick(QObject*)
{
    close();
}

// An empty result means there is nothing to report. A failure text stays in panel 3 until
// something replaces it or ShowSelectedSlot clears it for the next memo.
void TF_Main::MM_CalcClick(QObject*)
{
    const QString failure = StartToolProgram(TF_Main::tr("電卓"), CalculatorPrograms());
    if (!failure.isEmpty())
        SetStatusText(3, failure);
}

void TF_Main::MM_CmdClick(QObject*)
{
    const QString failure = StartToolProgram(TF_Main::tr("端末"), TerminalPrograms());
    if (!failure.isEmpty())
        SetStatusText(3, failure);
}

// The box starts with the present title. The title is held as Shift-JIS and converted on the way
// in and out, and it has to be stored before ShowTitle is called.
void TF_Main::MM_SoftTitleClick(QObject*)
{
    const QString title = InputBox(Dialogs, this, TF_Main::tr("タイトルバー文字の入力"),
        TF_Main::tr("タイトに表示する文字を入力して下さい"), SjisToQString(SoftTitle));
    SoftTitle = QStringToSjis(title);
    ShowTitle();
}

// The dialog starts from the editor's present font; an empty result leaves that font as it is.
void TF_Main::MM_FontClick(QObject*)
{
    // Only name and size are kept in the settings; the rest lasts until the end of the run.
    if (const std::optional<QFont> font = ChooseFont(FontDialog1, this, EditSupport->GetFont()))
        EditSupport->SetFont(*font);
}

void TF_Main::MM_WebBrowserClick(QObject*)
{
    const QString path = InputBox(Dialogs, this, TF_Main::tr("ブラウザ指定"),
        TF_Main::tr("使用するブラウザをpathを含めて入力して下さい。"),
        SjisToQString(EditSupport->BrowserPath));
    EditSupport->BrowserPath = QStringToSjis(path);
}

void TF_Main::MM_Help_WebClick(QObject*)
{
    EditSupport->OpenUrl(SupportPageUrl());
}

void TF_Main::MM_AboutClick(QObject*)
{
    if (AboutBox != nullptr)
        AboutBox->exec();
}

void TF_Main::PM_ViewFormClick(QObject*)
{
    TF_View* viewer = ViewerInUse();
    if (viewer == nullptr)
        return;
    viewer->ResetView();
    viewer->setWindowTitle(TF_Main::tr("このウィンドウのメモは回覧用で編集しても保存されません。"));
    std::vector<std::string> lines;
    const int count = EditSupport->LineCount();
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(EditSupport->GetLine(i));
    // A secret memo stays masked there too; the viewer's editor is always
    // writable, so its mask stays while typing.
    viewer->Support().SecretCopies = SecretCopies;
    // The mask settings come before SetText, so that a secret memo's text arrives when the viewer
    // already knows it has to be masked.
    viewer->Support().ClearWhenWritable = false;
    viewer->Support().SetSecret(EditSupport->Secret());
    viewer->Support().SetText(JoinLines(lines));
    // Not modal: both windows stay usable.
    viewer->show();
    // The viewer may already be open behind this window, where show() alone changes nothing; these
    // calls bring it forward and ask for the focus.
    viewer->raise();
    viewer->activateWindow();
}
