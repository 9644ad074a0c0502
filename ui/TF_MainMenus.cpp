// Both menus of the main window: the window's own items and commands, and the
// editing items built from the command table.
#include "CommandGuard.h"
#include "Dialogs.h"
#include "EditorCommands.h"
#include "ExternalTools.h"
#include "FontChoice.h"
#include "MemoEdit.h"
#include "ShiftJisBytes.h"
#include "SjisBridge.h"
#include "SupportPage.h"
#include "TF_About.h"
#include "TF_Main.h"
#include "TF_View.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <vector>

namespace {

// "Rivuka　-　": full-width spaces on both sides of the hyphen.
const std::string CaptionPrefix = "Rivuka\x81\x40-\x81\x40";

using TClick = void (TF_Main::*)(QObject*);

// One row of a menu table. A row with Menu opens a menu at its depth (depth 0:
// on the menu bar, or an item of the pop-up menu itself); the rows below it one
// level deeper are its items. A caption "-" makes a separator.
struct TMenuRow
{
    int Depth;
    QMenu* TMainControls::*Menu;
    QAction* TMainControls::*Action;
    const char* Name;
    const char* Caption;
    TClick Click; // an item's command; a menu's refresh when it opens
    QKeyCombination Key = {};
};

constexpr QKeyCombination Ctrl(Qt::Key key)
{
    return Qt::CTRL | key;
}

// Builds the menus and items of rows into root (the menu bar or the pop-up menu).
// Every item's command runs guarded; an item under a menu with a refresh runs
// that refresh first. An item's key acts anywhere in the window: it runs the
// refresh, then the command when the item is enabled at that moment.
void BuildMenu(TF_Main& window, TDialogs& dialogs, TMainControls& controls, QWidget* root, const TMenuRow* rows,
    std::size_t count)
{
    struct TOpen
    {
        QMenu* Menu;
        TClick Refresh;
    };
    std::vector<TOpen> open; // open[d]: the menu receiving the rows of depth d + 1
    for (const TMenuRow* row = rows; row != rows + count; ++row) {
        QWidget* container = row->Depth == 0 ? root : open[row->Depth - 1].Menu;
        const QString name = QString::fromLatin1(row->Name);
        const QString caption = QString::fromUtf8(row->Caption);
        if (row->Menu != nullptr) {
            auto* menu = new QMenu(caption, &window);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            controls.*row->Menu = menu;
            container->addAction(menu->menuAction());
            if (row->Click != nullptr) {
                QObject::connect(menu, &QMenu::aboutToShow, &window, [&window, &dialogs, menu, click = row->Click] {
                    RunGuarded(dialogs, &window, [&] { (window.*click)(menu); });
                });
            }
            open.resize(row->Depth);
            open.push_back({menu,
                row->Click != nullptr ? row->Click
                    : open.empty()    ? nullptr
                                      : open.back().Refresh});
            continue;
        }
        auto* action = new QAction(&window);
        action->setObjectName(name);
        controls.*row->Action = action;
        container->addAction(action);
        if (row->Caption == std::string_view("-")) {
            action->setSeparator(true);
            continue;
        }
        action->setText(caption);
        QMenu* owner = row->Depth == 0 ? nullptr : open[row->Depth - 1].Menu;
        const TClick refresh = row->Depth == 0 ? nullptr : open[row->Depth - 1].Refresh;
        if (row->Key != QKeyCombination()) {
            // The item shows its key and takes it while its menu is open; elsewhere
            // in the window the shortcut asks for the state of this moment.
            action->setShortcut(QKeySequence(row->Key));
            action->setShortcutContext(Qt::WidgetShortcut);
            auto* shortcut = new QShortcut(QKeySequence(row->Key), &window);
            shortcut->setObjectName(name + QStringLiteral("_Key"));
            QObject::connect(shortcut, &QShortcut::activated, &window, [&window, &dialogs, action, owner, refresh] {
                if (refresh != nullptr)
                    RunGuarded(dialogs, &window, [&] { (window.*refresh)(owner); });
                action->trigger(); // nothing when disabled
            });
        }
        QObject::connect(
            action, &QAction::triggered, &window, [&window, &dialogs, action, owner, refresh, click = row->Click] {
                RunGuarded(dialogs, &window, [&] {
                    if (refresh != nullptr)
                        (window.*refresh)(owner);
                    (window.*click)(action);
                });
            });
    }
}

} // namespace

void TF_Main::CreateMenus()
{
    static const TMenuRow MainMenuRows[] = {
        {0, &TMainControls::MM_File, nullptr, "MM_File", "ﾌｧｲﾙ(&F)", nullptr},
        {1, nullptr, &TMainControls::MM_Load, "MM_Load", "手動読込 ", &TF_Main::MM_LoadClick},
        {1, nullptr, &TMainControls::MM_Save, "MM_Save", "手動保存 ", &TF_Main::MM_SaveClick, Ctrl(Qt::Key_S)},
        {1, nullptr, &TMainControls::N3, "N3", "-", nullptr},
        {1, nullptr, &TMainControls::MM_Exit, "MM_Exit", "終了", &TF_Main::MM_ExitClick},
        {0, &TMainControls::MM_Edit, nullptr, "MM_Edit", "編集(&E)", &TF_Main::MM_EditClick},
        {1, nullptr, &TMainControls::MM_WriteMode, "MM_WriteMode", "書き込み切替", &TF_Main::MM_WriteModeClick,
            Ctrl(Qt::Key_W)},
        {1, nullptr, &TMainControls::MM_Secret, "MM_Secret", "秘密のメモにする", &TF_Main::MM_SecretClick},
        {1, nullptr, &TMainControls::N5, "N5", "-", nullptr},
        {1, nullptr, &TMainControls::N19, "N19", "-", nullptr},
        {1, nullptr, &TMainControls::MM_FindInMemo, "MM_FindInMemo", "メモ内を検索", &TF_Main::MM_FindInMemoClick,
            Ctrl(Qt::Key_F)},
        {1, nullptr, &TMainControls::MM_FindAll, "MM_FindAll", "全メモから検索…", &TF_Main::MM_FindAllClick,
            Qt::CTRL | Qt::SHIFT | Qt::Key_F},
        {0, &TMainControls::N9, nullptr, "N9", "復元", nullptr},
        {1, nullptr, &TMainControls::MM_Load_C, "MM_Load_C", "編集中のメモを元に戻す（キャッシュ）",
            &TF_Main::MM_Load_CClick},
        {1, nullptr, &TMainControls::MM_Load_File, "MM_Load_File", "編集中のメモを元に戻す（ファイル）",
            &TF_Main::MM_Load_FileClick},
        {1, nullptr, &TMainControls::MM_Load_Version, "MM_Load_Version", "以前の版から復元…",
            &TF_Main::MM_Load_VersionClick},
        {0, &TMainControls::MM_Tool, nullptr, "MM_Tool", "ツール", nullptr},
        {1, nullptr, &TMainControls::MM_Calc, "MM_Calc", "電卓", &TF_Main::MM_CalcClick},
        {1, nullptr, &TMainControls::MM_Cmd, "MM_Cmd", "コマンドプロンプト", &TF_Main::MM_CmdClick},
        {0, &TMainControls::Show1, nullptr, "Show1", "表示(&L)", nullptr},
        {0, &TMainControls::S1, nullptr, "S1", "設定(&O)", nullptr},
        {1, nullptr, &TMainControls::MM_SoftTitle, "MM_SoftTitle", "タイトルバー", &TF_Main::MM_SoftTitleClick},
        {1, nullptr, &TMainControls::MM_Font, "MM_Font", "フォント", &TF_Main::MM_FontClick},
        {1, nullptr, &TMainControls::MM_WebBrowser, "MM_WebBrowser", "ブラウザ登録", &TF_Main::MM_WebBrowserClick},
        {1, nullptr, &TMainControls::MM_ButtonTitle_Left, "MM_ButtonTitle_Left", "ボタンタイトルを左に寄せる",
            &TF_Main::MM_ButtonTitle_LeftClick},
        {1, nullptr, &TMainControls::MM_SecretClearTime, "MM_SecretClearTime", "秘密のコピーを消すまでの秒数…",
            &TF_Main::MM_SecretClearTimeClick},
        {1, nullptr, &TMainControls::MM_Resident, "MM_Resident", "トレイとキー…", &TF_Main::MM_ResidentClick},
        {0, &TMainControls::MM_Help, nullptr, "MM_Help", "ﾍﾙﾌﾟ(&H)", nullptr},
        {1, nullptr, &TMainControls::MM_Help_Web, "MM_Help_Web", "サポートサイト (web)", &TF_Main::MM_Help_WebClick},
        {1, nullptr, &TMainControls::MM_About, "MM_About", "バージョン情報", &TF_Main::MM_AboutClick},
    };

    // The pop-up's own items; the editing items follow them.
    static const TMenuRow PopupMenuRows[] = {
        {0, nullptr, &TMainControls::PM_ViewForm, "PM_ViewForm", "別に回覧用のメモを開く", &TF_Main::PM_ViewFormClick},
        {0, nullptr, &TMainControls::N14, "N14", "-", nullptr},
    };

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    // Ctrl+S and Ctrl+W act anywhere in the window (the items' default context).
    BuildMenu(*this, Dialogs, *this, MainMenu1, MainMenuRows, std::size(MainMenuRows));
    EditMenuItems = new TEditorMenu(TEditorMenuKind::MainMenu, MM_Edit, *EditSupport, {this, Dialogs}, N19);
    Show1->setEnabled(false);
    Show1->menuAction()->setEnabled(false);
    MM_ButtonTitle_Left->setCheckable(true);
    MM_ButtonTitle_Left->setChecked(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    BuildMenu(*this, Dialogs, *this, PopupMenu1, PopupMenuRows, std::size(PopupMenuRows));
    PopupItems = new TEditorMenu(TEditorMenuKind::MainPopup, PopupMenu1, *EditSupport, {this, Dialogs});
    // Enabled by the first refresh that finds a link in the caret line.
    findChild<QAction*>(QStringLiteral("PM_HtmlLink"))->setEnabled(false);
    connect(PopupMenu1, &QMenu::aboutToShow, this,
        [this] { RunGuarded(Dialogs, this, [this] { PopupMenu1Popup(PopupMenu1); }); });
    // The pop-up items' keys act while the editor has the focus, before its own keys.
    PopupItems->ClaimKeys(RichEdit);
    RichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { PopupMenu1->popup(RichEdit->viewport()->mapToGlobal(pos)); });
}

void TF_Main::MM_EditClick(QObject*)
{
    EditMenuItems->Refresh();
    MM_Secret->setText(Presenter->CurrentSecret() ? QStringLiteral("秘密のメモを解除") : QStringLiteral("秘密のメモにする"));
    MM_Secret->setEnabled(!Presenter->ReadOnly());
}

void TF_Main::PopupMenu1Popup(QObject*)
{
    PopupItems->Refresh();
}

void TF_Main::MM_ExitClick(QObject*)
{
    close();
}

void TF_Main::MM_CalcClick(QObject*)
{
    const QString failure = StartToolProgram(QStringLiteral("電卓"), CalculatorPrograms());
    if (!failure.isEmpty())
        SetStatusText(3, failure);
}

void TF_Main::MM_CmdClick(QObject*)
{
    const QString failure = StartToolProgram(QStringLiteral("端末"), TerminalPrograms());
    if (!failure.isEmpty())
        SetStatusText(3, failure);
}

void TF_Main::MM_SoftTitleClick(QObject*)
{
    const QString title = InputBox(Dialogs, this, QStringLiteral("タイトルバー文字の入力"),
        QStringLiteral("タイトに表示する文字を入力して下さい"), SjisToQString(SoftTitle));
    SoftTitle = QStringToSjis(title);
    setWindowTitle(SjisToQString(CaptionPrefix + SoftTitle));
}

void TF_Main::MM_FontClick(QObject*)
{
    // Only name and size are kept in the settings; the rest lasts until the end of the run.
    if (const std::optional<QFont> font = ChooseFont(FontDialog1, this, EditSupport->GetFont()))
        EditSupport->SetFont(*font);
}

void TF_Main::MM_WebBrowserClick(QObject*)
{
    const QString path = InputBox(Dialogs, this, QStringLiteral("ブラウザ指定"),
        QStringLiteral("使用するブラウザをpathを含めて入力して下さい。"),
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
    if (Viewer == nullptr)
        return;
    Viewer->ResetView();
    Viewer->setWindowTitle(QStringLiteral("このウィンドウのメモは回覧用で編集しても保存されません。"));
    std::vector<std::string> lines;
    const int count = EditSupport->LineCount();
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(EditSupport->GetLine(i));
    // A secret memo stays masked there too.
    Viewer->Support().SetSecret(EditSupport->Secret());
    Viewer->Support().SetText(JoinLines(lines));
    // Not modal: both windows stay usable.
    Viewer->show();
    Viewer->raise();
    Viewer->activateWindow();
}
