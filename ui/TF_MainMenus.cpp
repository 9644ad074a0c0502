// Both menus of the main window and the commands of the menus and tool texts,
// most of which go to the editor support.
#include "CommandGuard.h"
#include "Dialogs.h"
#include "EditorShortcuts.h"
#include "ExternalTools.h"
#include "FontChoice.h"
#include "MemoEdit.h"
#include "ProgramWindows.h"
#include "ShiftJisBytes.h"
#include "SjisBridge.h"
#include "StringEx.h"
#include "SupportPage.h"
#include "TF_About.h"
#include "TF_Main.h"
#include "TF_View.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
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
    QMenu* TF_Main::*Menu;
    QAction* TF_Main::*Action;
    const char* Name;
    const char* Caption;
    TClick Click; // an item's command; a menu's refresh when it opens
    QKeyCombination Key = {};
};

constexpr QKeyCombination Ctrl(Qt::Key key)
{
    return Qt::CTRL | key;
}

const TMenuRow MainMenuRows[] = {
    {0, &TF_Main::MM_File, nullptr, "MM_File", "ﾌｧｲﾙ(&F)", nullptr},
    {1, nullptr, &TF_Main::MM_Load, "MM_Load", "手動読込 ", &TF_Main::MM_LoadClick},
    {1, nullptr, &TF_Main::MM_Save, "MM_Save", "手動保存 ", &TF_Main::MM_SaveClick, Ctrl(Qt::Key_S)},
    {1, nullptr, &TF_Main::N3, "N3", "-", nullptr},
    {1, nullptr, &TF_Main::MM_Exit, "MM_Exit", "終了", &TF_Main::MM_ExitClick},
    {0, &TF_Main::MM_Edit, nullptr, "MM_Edit", "編集(&E)", &TF_Main::MM_EditClick},
    {1, nullptr, &TF_Main::MM_WriteMode, "MM_WriteMode", "書き込み切替", &TF_Main::MM_WriteModeClick,
        Ctrl(Qt::Key_W)},
    {1, nullptr, &TF_Main::N5, "N5", "-", nullptr},
    {1, nullptr, &TF_Main::MM_Undo, "MM_Undo", "元に戻す(&U)", &TF_Main::MM_UndoClick},
    {1, nullptr, &TF_Main::N7, "N7", "-", nullptr},
    {1, nullptr, &TF_Main::MM_Cut, "MM_Cut", "切り取り(&T)", &TF_Main::MM_CutClick},
    {1, nullptr, &TF_Main::MM_Copy, "MM_Copy", "コピー(&C)", &TF_Main::MM_CopyClick},
    {1, nullptr, &TF_Main::MM_Paste, "MM_Paste", "貼り付け(&P)", &TF_Main::MM_PasteClick},
    {1, nullptr, &TF_Main::MM_Delete, "MM_Delete", "削除(&D)", &TF_Main::MM_DeleteClick},
    {1, &TF_Main::Excel2, nullptr, "Excel2", "Excel", nullptr},
    {2, nullptr, &TF_Main::MM_Copy_Excel, "MM_Copy_Excel", "コピー （Excelに貼り付け） CSV→Tab変換",
        &TF_Main::MM_Copy_ExcelClick},
    {2, nullptr, &TF_Main::MM_Copy_Excel2, "MM_Copy_Excel2",
        "コピー （Excelに貼り付け） CSV and Space→Tab変換", &TF_Main::MM_Copy_Excel2Click},
    {2, nullptr, &TF_Main::MM_Paste_Excel, "MM_Paste_Excel", "貼り付け （Excelの表をコピー） Tab→CSV変換",
        &TF_Main::MM_Paste_ExcelClick},
    {1, nullptr, &TF_Main::N8, "N8", "-", nullptr},
    {1, nullptr, &TF_Main::MM_SelectAll, "MM_SelectAll", "全て選択(&A)", &TF_Main::MM_SelectAllClick},
    {1, nullptr, &TF_Main::N15, "N15", "-", nullptr},
    {1, nullptr, &TF_Main::MM_Spase_Indent, "MM_Spase_Indent", "SPACEインデント",
        &TF_Main::MM_Spase_IndentClick},
    {1, nullptr, &TF_Main::MM_Spase_Indent_Gyaku, "MM_Spase_Indent_Gyaku", "逆SPACEインデント",
        &TF_Main::MM_Spase_Indent_GyakuClick},
    {1, nullptr, &TF_Main::N1, "N1", "-", nullptr},
    {1, nullptr, &TF_Main::MM_DateTime, "MM_DateTime", "日時", &TF_Main::MM_DateTimeClick},
    {1, nullptr, &TF_Main::MM_Date, "MM_Date", "日付", &TF_Main::MM_DateClick},
    {1, nullptr, &TF_Main::N2, "N2", "-", nullptr},
    {1, nullptr, &TF_Main::MM_HtmlLink, "MM_HtmlLink", "リンクをブラウザで開く", &TF_Main::MM_HtmlLinkClick},
    {1, nullptr, &TF_Main::MM_Google, "MM_Google", "Google検索", &TF_Main::MM_GoogleClick},
    {1, nullptr, &TF_Main::MM_Html_InsertTitle, "MM_Html_InsertTitle", "URL にタイトルを挿入",
        &TF_Main::MM_Html_InsertTitleClick},
    {1, nullptr, &TF_Main::N13, "N13", "-", nullptr},
    {1, &TF_Main::N18, nullptr, "N18", "修正、変換", nullptr},
    {2, nullptr, &TF_Main::MM_TrimRight, "MM_TrimRight", "行末の空白を除去", &TF_Main::MM_TrimRightClick},
    {2, nullptr, &TF_Main::MM_Trim, "MM_Trim", "先頭と末尾の空白を除去", &TF_Main::MM_TrimClick},
    {2, nullptr, &TF_Main::MM_SpaceChange, "MM_SpaceChange", "全角スペースを半角２個に変換",
        &TF_Main::MM_SpaceChangeClick},
    {2, nullptr, &TF_Main::MM_InsertStr_Left, "MM_InsertStr_Left", "行頭に文字を追加",
        &TF_Main::MM_InsertStr_LeftClick},
    {2, nullptr, &TF_Main::MM_InsertStr_Right, "MM_InsertStr_Right", "行末に文字を追加",
        &TF_Main::MM_InsertStr_RightClick},
    {2, nullptr, &TF_Main::MM_Delete_EmptyLine, "MM_Delete_EmptyLine", "空行を削除",
        &TF_Main::MM_Delete_EmptyLineClick},
    {0, &TF_Main::N9, nullptr, "N9", "復元", nullptr},
    {1, nullptr, &TF_Main::MM_Load_C, "MM_Load_C", "編集中のメモを元に戻す（キャッシュ）",
        &TF_Main::MM_Load_CClick},
    {1, nullptr, &TF_Main::MM_Load_File, "MM_Load_File", "編集中のメモを元に戻す（ファイル）",
        &TF_Main::MM_Load_FileClick},
    {0, &TF_Main::MM_Tool, nullptr, "MM_Tool", "ツール", nullptr},
    {1, nullptr, &TF_Main::MM_Calc, "MM_Calc", "電卓", &TF_Main::MM_CalcClick},
    {1, nullptr, &TF_Main::MM_Cmd, "MM_Cmd", "コマンドプロンプト", &TF_Main::MM_CmdClick},
    {0, &TF_Main::Show1, nullptr, "Show1", "表示(&L)", nullptr},
    {0, &TF_Main::S1, nullptr, "S1", "設定(&O)", nullptr},
    {1, nullptr, &TF_Main::MM_SoftTitle, "MM_SoftTitle", "タイトルバー", &TF_Main::MM_SoftTitleClick},
    {1, nullptr, &TF_Main::MM_Font, "MM_Font", "フォント", &TF_Main::MM_FontClick},
    {1, nullptr, &TF_Main::MM_WebBrowser, "MM_WebBrowser", "ブラウザ登録", &TF_Main::MM_WebBrowserClick},
    {1, nullptr, &TF_Main::MM_ButtonTitle_Left, "MM_ButtonTitle_Left", "ボタンタイトルを左に寄せる",
        &TF_Main::MM_ButtonTitle_LeftClick},
    {0, &TF_Main::MM_Help, nullptr, "MM_Help", "ﾍﾙﾌﾟ(&H)", nullptr},
    {1, nullptr, &TF_Main::MM_Help_Web, "MM_Help_Web", "サポートサイト (web)", &TF_Main::MM_Help_WebClick},
    {1, nullptr, &TF_Main::MM_About, "MM_About", "バージョン情報", &TF_Main::MM_AboutClick},
};

const TMenuRow PopupMenuRows[] = {
    {0, nullptr, &TF_Main::PM_ViewForm, "PM_ViewForm", "別に回覧用のメモを開く", &TF_Main::PM_ViewFormClick},
    {0, nullptr, &TF_Main::N14, "N14", "-", nullptr},
    {0, nullptr, &TF_Main::PM_Undo, "PM_Undo", "元に戻す(&U)", &TF_Main::PM_UndoClick, Ctrl(Qt::Key_Z)},
    {0, nullptr, &TF_Main::N6, "N6", "-", nullptr},
    {0, nullptr, &TF_Main::PM_Cut, "PM_Cut", "切り取り(&T)", &TF_Main::PM_CutClick, Ctrl(Qt::Key_T)},
    {0, nullptr, &TF_Main::PM_Copy, "PM_Copy", "コピー(&C)", &TF_Main::PM_CopyClick, Ctrl(Qt::Key_C)},
    {0, nullptr, &TF_Main::PM_Paste, "PM_Paste", "貼り付け(&P)", &TF_Main::PM_PasteClick, Ctrl(Qt::Key_V)},
    {0, nullptr, &TF_Main::PM_Delete, "PM_Delete", "削除(&D)", &TF_Main::PM_DeleteClick},
    {0, &TF_Main::Excel1, nullptr, "Excel1", "Excel", nullptr},
    {1, nullptr, &TF_Main::PM_Copy_Excel, "PM_Copy_Excel", "コピー （Excelに貼り付け） CSV→Tab変換",
        &TF_Main::PM_Copy_ExcelClick},
    {1, nullptr, &TF_Main::PM_Copy_Excel2, "PM_Copy_Excel2",
        "コピー （Excelに貼り付け） CSV and Space→Tab変換", &TF_Main::PM_Copy_Excel2Click},
    {1, nullptr, &TF_Main::PM_Paste_Excel, "PM_Paste_Excel", "貼り付け （Excelの表をコピー） Tab→CSV変換",
        &TF_Main::PM_Paste_ExcelClick},
    {0, nullptr, &TF_Main::N4, "N4", "-", nullptr},
    {0, nullptr, &TF_Main::PM_SelectAll, "PM_SelectAll", "全て選択(&A)", &TF_Main::PM_SelectAllClick,
        Ctrl(Qt::Key_A)},
    {0, nullptr, &TF_Main::N10, "N10", "-", nullptr},
    {0, nullptr, &TF_Main::PM_HtmlLink, "PM_HtmlLink", "リンクをブラウザで開く", &TF_Main::PM_HtmlLinkClick,
        QKeyCombination(Qt::Key_F3)},
    {0, nullptr, &TF_Main::PM_Google, "PM_Google", "Google検索", &TF_Main::PM_GoogleClick, Ctrl(Qt::Key_G)},
    {0, nullptr, &TF_Main::PM_Html_InsertTitle, "PM_Html_InsertTitle", "URL にタイトルを挿入",
        &TF_Main::PM_Html_InsertTitleClick},
    {0, nullptr, &TF_Main::N11, "N11", "-", nullptr},
    {0, &TF_Main::N17, nullptr, "N17", "整形", nullptr},
    {1, nullptr, &TF_Main::PM_TrimRight, "PM_TrimRight", "行末の空白を除去", &TF_Main::PM_TrimRightClick},
    {1, nullptr, &TF_Main::PM_Trim, "PM_Trim", "行頭と行末の空白を除去", &TF_Main::PM_TrimClick},
    {1, nullptr, &TF_Main::PM_SpaceChange, "PM_SpaceChange", "全角スペースを半角２個に変換",
        &TF_Main::PM_SpaceChangeClick},
    {1, nullptr, &TF_Main::PM_InsertStr_Left, "PM_InsertStr_Left", "行頭に文字を追加",
        &TF_Main::PM_InsertStr_LeftClick},
    {1, nullptr, &TF_Main::PM_InsertStr_Right, "PM_InsertStr_Right", "行末に文字を追加",
        &TF_Main::PM_InsertStr_RightClick},
    {1, nullptr, &TF_Main::PM_Delete_EmptyLine, "PM_Delete_EmptyLine", "空行を削除",
        &TF_Main::PM_Delete_EmptyLineClick},
    {0, &TF_Main::N16, nullptr, "N16", "インデント、挿入", nullptr},
    {1, nullptr, &TF_Main::PM_Spase_Indent, "PM_Spase_Indent", "SPACEインデント",
        &TF_Main::PM_Spase_IndentClick, Qt::SHIFT | Qt::Key_Insert},
    {1, nullptr, &TF_Main::PM_Spase_Indent_Gyaku, "PM_Spase_Indent_Gyaku", "逆SPACEインデント",
        &TF_Main::PM_Spase_Indent_GyakuClick, Qt::SHIFT | Qt::Key_Delete},
    {1, nullptr, &TF_Main::N12, "N12", "-", nullptr},
    {1, nullptr, &TF_Main::PM_DateTime, "PM_DateTime", "日時", &TF_Main::PM_DateTimeClick,
        QKeyCombination(Qt::Key_F1)},
    {1, nullptr, &TF_Main::PM_Date, "PM_Date", "日付", &TF_Main::PM_DateClick, QKeyCombination(Qt::Key_F2)},
};

// Builds the menus and items of rows into root (the menu bar or the pop-up menu).
// Every item's command runs guarded; an item under a menu with a refresh runs
// that refresh first, so a shortcut sees the states the open menu would show.
// Returns the items with a shortcut.
std::vector<QAction*> BuildMenu(TF_Main& window, QWidget* root, const TMenuRow* rows, std::size_t count)
{
    struct TOpen
    {
        QMenu* Menu;
        TClick Refresh;
    };
    std::vector<TOpen> open; // open[d]: the menu receiving the rows of depth d + 1
    std::vector<QAction*> withKeys;
    for (const TMenuRow* row = rows; row != rows + count; ++row) {
        QWidget* container = row->Depth == 0 ? root : open[row->Depth - 1].Menu;
        const QString name = QString::fromLatin1(row->Name);
        const QString caption = QString::fromUtf8(row->Caption);
        if (row->Menu != nullptr) {
            auto* menu = new QMenu(caption, &window);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            window.*row->Menu = menu;
            container->addAction(menu->menuAction());
            if (row->Click != nullptr) {
                QObject::connect(menu, &QMenu::aboutToShow, &window, [&window, menu, click = row->Click] {
                    RunGuarded(&window, [&] { (window.*click)(menu); });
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
        window.*row->Action = action;
        container->addAction(action);
        if (row->Caption == std::string_view("-")) {
            action->setSeparator(true);
            continue;
        }
        action->setText(caption);
        if (row->Key != QKeyCombination()) {
            action->setShortcut(QKeySequence(row->Key));
            withKeys.push_back(action);
        }
        QMenu* owner = row->Depth == 0 ? nullptr : open[row->Depth - 1].Menu;
        const TClick refresh = row->Depth == 0 ? nullptr : open[row->Depth - 1].Refresh;
        QObject::connect(
            action, &QAction::triggered, &window, [&window, action, owner, refresh, click = row->Click] {
                RunGuarded(&window, [&] {
                    if (refresh != nullptr)
                        (window.*refresh)(owner);
                    (window.*click)(action);
                });
            });
    }
    return withKeys;
}

// The lines of the prefix and suffix tools: an input box, then the insertion.
std::string AskLineText(QWidget* parent, const char* caption, const char* prompt)
{
    return QStringToSjis(InputBox(parent, QString::fromUtf8(caption), QString::fromUtf8(prompt), QString()));
}

} // namespace

void TF_Main::CreateMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    // Ctrl+S and Ctrl+W act anywhere in the window (the items' default context).
    BuildMenu(*this, MainMenu1, MainMenuRows, std::size(MainMenuRows));
    Show1->setEnabled(false);
    Show1->menuAction()->setEnabled(false);
    MM_ButtonTitle_Left->setCheckable(true);
    MM_ButtonTitle_Left->setChecked(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const std::vector<QAction*> popupKeys
        = BuildMenu(*this, PopupMenu1, PopupMenuRows, std::size(PopupMenuRows));
    // Enabled by the first refresh that finds a link in the caret line.
    PM_HtmlLink->setEnabled(false);
    connect(PopupMenu1, &QMenu::aboutToShow, this,
        [this] { RunGuarded(this, [this] { PopupMenu1Popup(PopupMenu1); }); });

    // The pop-up items' keys act while the editor has the focus, before its own keys.
    for (QAction* action : popupKeys) {
        action->setShortcutContext(Qt::WidgetShortcut);
        RichEdit->addAction(action);
    }
    ClaimShortcutKeys(RichEdit);
    RichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { PopupMenu1->popup(RichEdit->viewport()->mapToGlobal(pos)); });
}

void TF_Main::MM_EditClick(QObject*)
{
    Support->UpdateMenuState("MM");
}

void TF_Main::PopupMenu1Popup(QObject*)
{
    Support->UpdateMenuState("PM");
}

void TF_Main::MM_ExitClick(QObject*)
{
    close();
}

// ---- editing commands: the same operation from the main menu, the pop-up menu
// and the tool texts ----

void TF_Main::MM_UndoClick(QObject*)
{
    Support->Undo();
}

void TF_Main::MM_CutClick(QObject*)
{
    Support->CutToClipboard();
}

void TF_Main::MM_CopyClick(QObject*)
{
    Support->CopyToClipboard();
}

void TF_Main::MM_PasteClick(QObject*)
{
    Support->PasteFromClipboard();
}

void TF_Main::MM_DeleteClick(QObject*)
{
    Support->DeleteSelection();
}

void TF_Main::MM_Copy_ExcelClick(QObject*)
{
    Support->CopyCsvAsTabs();
}

void TF_Main::MM_Copy_Excel2Click(QObject*)
{
    Support->CopyCsvAndSpacesAsTabs();
}

void TF_Main::MM_Paste_ExcelClick(QObject*)
{
    Support->PasteTabsAsCsv();
}

void TF_Main::MM_SelectAllClick(QObject*)
{
    Support->SelectAll();
}

void TF_Main::MM_Spase_IndentClick(QObject*)
{
    Support->SpaceIndent(true);
}

void TF_Main::MM_Spase_Indent_GyakuClick(QObject*)
{
    Support->SpaceIndent(false);
}

void TF_Main::MM_DateTimeClick(QObject*)
{
    Support->InsertDateTime();
}

void TF_Main::MM_DateClick(QObject*)
{
    Support->InsertDate();
}

void TF_Main::MM_HtmlLinkClick(QObject*)
{
    Support->OpenLinkAtCaret();
}

void TF_Main::MM_GoogleClick(QObject*)
{
    Support->SearchSelection();
}

void TF_Main::MM_Html_InsertTitleClick(QObject*)
{
    Support->InsertLinkTitle();
}

void TF_Main::MM_TrimRightClick(QObject*)
{
    Support->TrimRightLines();
}

void TF_Main::MM_TrimClick(QObject*)
{
    Support->TrimLines();
}

void TF_Main::MM_SpaceChangeClick(QObject*)
{
    Support->ConvertWideSpaces();
}

// The main menu's prefix and suffix items do what their pop-up twins do.
void TF_Main::MM_InsertStr_LeftClick(QObject* Sender)
{
    PM_InsertStr_LeftClick(Sender);
}

void TF_Main::MM_InsertStr_RightClick(QObject* Sender)
{
    PM_InsertStr_RightClick(Sender);
}

void TF_Main::MM_Delete_EmptyLineClick(QObject*)
{
    Support->DeleteEmptyLines();
}

void TF_Main::PM_UndoClick(QObject* Sender)
{
    MM_UndoClick(Sender);
}

void TF_Main::PM_CutClick(QObject* Sender)
{
    MM_CutClick(Sender);
}

void TF_Main::PM_CopyClick(QObject* Sender)
{
    MM_CopyClick(Sender);
}

void TF_Main::PM_PasteClick(QObject* Sender)
{
    MM_PasteClick(Sender);
}

void TF_Main::PM_DeleteClick(QObject* Sender)
{
    MM_DeleteClick(Sender);
}

void TF_Main::PM_Copy_ExcelClick(QObject* Sender)
{
    MM_Copy_ExcelClick(Sender);
}

void TF_Main::PM_Copy_Excel2Click(QObject* Sender)
{
    MM_Copy_Excel2Click(Sender);
}

void TF_Main::PM_Paste_ExcelClick(QObject* Sender)
{
    MM_Paste_ExcelClick(Sender);
}

void TF_Main::PM_SelectAllClick(QObject* Sender)
{
    MM_SelectAllClick(Sender);
}

void TF_Main::PM_HtmlLinkClick(QObject* Sender)
{
    MM_HtmlLinkClick(Sender);
}

void TF_Main::PM_GoogleClick(QObject* Sender)
{
    MM_GoogleClick(Sender);
}

void TF_Main::PM_Html_InsertTitleClick(QObject* Sender)
{
    MM_Html_InsertTitleClick(Sender);
}

void TF_Main::PM_TrimRightClick(QObject* Sender)
{
    MM_TrimRightClick(Sender);
}

void TF_Main::PM_TrimClick(QObject* Sender)
{
    MM_TrimClick(Sender);
}

void TF_Main::PM_SpaceChangeClick(QObject* Sender)
{
    MM_SpaceChangeClick(Sender);
}

void TF_Main::PM_InsertStr_LeftClick(QObject*)
{
    // Cancel gives the empty starting text, which inserts nothing.
    Support->InsertAtLineStart(AskLineText(this, "行頭に文字を追加", "行頭に追加する文字を入力して下さい。"));
}

void TF_Main::PM_InsertStr_RightClick(QObject*)
{
    Support->InsertAtLineEnd(AskLineText(this, "行末に文字を追加", "行末に追加する文字を入力して下さい。"));
}

void TF_Main::PM_Delete_EmptyLineClick(QObject* Sender)
{
    MM_Delete_EmptyLineClick(Sender);
}

void TF_Main::PM_Spase_IndentClick(QObject* Sender)
{
    MM_Spase_IndentClick(Sender);
}

void TF_Main::PM_Spase_Indent_GyakuClick(QObject* Sender)
{
    MM_Spase_Indent_GyakuClick(Sender);
}

void TF_Main::PM_DateTimeClick(QObject* Sender)
{
    MM_DateTimeClick(Sender);
}

void TF_Main::PM_DateClick(QObject* Sender)
{
    MM_DateClick(Sender);
}

void TF_Main::StaticText_UndoClick(QObject* Sender)
{
    MM_UndoClick(Sender);
}

void TF_Main::StaticText_PasteClick(QObject* Sender)
{
    MM_PasteClick(Sender);
}

void TF_Main::StaticText_CopyClick(QObject* Sender)
{
    MM_CopyClick(Sender);
}

void TF_Main::StaticText_AllSelectClick(QObject* Sender)
{
    MM_SelectAllClick(Sender);
}

void TF_Main::StaticText_DateTimeClick(QObject* Sender)
{
    MM_DateTimeClick(Sender);
}

void TF_Main::StaticText_DateClick(QObject* Sender)
{
    MM_DateClick(Sender);
}

void TF_Main::StaticText_MoveTopClick(QObject*)
{
    Support->MoveToTop();
}

void TF_Main::StaticText_MoveEndClick(QObject*)
{
    Support->MoveToEnd();
}

// ---- commands with steps of their own ----

void TF_Main::StaticText_ClearClick(QObject*)
{
    // The slot keeps its text until the next commit; the cache restore brings it back.
    if (!Support->IsReadOnly())
        Support->Clear();
}

void TF_Main::StaticText_Copy2Click(QObject*)
{
    // Lines as displayed: a single wrapped line counts as two and copies nothing.
    if (Support->LineCount() < 2)
        return;
    TStringEx text;
    text.SetText(Support->GetText());
    text.SplitFirstLine();
    Support->WriteClipboardText(text.Rest);
    Support->Focus();
}

void TF_Main::StaticText_Paste_AddClick(QObject*)
{
    if (Support->IsReadOnly())
        return;
    Support->AppendLine(Support->ReadClipboardText());
}

void TF_Main::MM_CalcClick(QObject*)
{
    StartFirstProgram(CalculatorPrograms());
}

void TF_Main::MM_CmdClick(QObject*)
{
    StartFirstProgram(TerminalPrograms());
}

void TF_Main::MM_SoftTitleClick(QObject*)
{
    const QString title = InputBox(this, QStringLiteral("タイトルバー文字の入力"),
        QStringLiteral("タイトに表示する文字を入力して下さい"), SjisToQString(SoftTitle));
    SoftTitle = QStringToSjis(title);
    setWindowTitle(SjisToQString(CaptionPrefix + SoftTitle));
}

void TF_Main::MM_FontClick(QObject*)
{
    // Only name and size are kept in the settings; the rest lasts until the end of the run.
    if (const std::optional<QFont> font = ChooseFont(FontDialog1, this, Support->GetFont()))
        Support->SetFont(*font);
}

void TF_Main::MM_WebBrowserClick(QObject*)
{
    const QString path = InputBox(this, QStringLiteral("ブラウザ指定"),
        QStringLiteral("使用するブラウザをpathを含めて入力して下さい。"),
        SjisToQString(Support->BrowserPath));
    Support->BrowserPath = QStringToSjis(path);
}

void TF_Main::MM_Help_WebClick(QObject*)
{
    Support->OpenUrl(SupportPageUrl());
}

void TF_Main::MM_AboutClick(QObject*)
{
    if (F_About != nullptr)
        F_About->exec();
}

void TF_Main::PM_ViewFormClick(QObject*)
{
    if (F_View == nullptr)
        return;
    F_View->ResetView();
    F_View->setWindowTitle(QStringLiteral("このウィンドウのメモは回覧用で編集しても保存されません。"));
    std::vector<std::string> lines;
    const int count = Support->LineCount();
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(Support->GetLine(i));
    F_View->Support->SetText(JoinLines(lines));
    // Not modal: both windows stay usable.
    F_View->show();
    F_View->raise();
    F_View->activateWindow();
}
