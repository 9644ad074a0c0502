#include "TF_View.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "EditorShortcuts.h"
#include "MemoEdit.h"
#include "ShownFont.h"
#include "SjisBridge.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <string_view>
#include <vector>

namespace {

using TClick = void (TF_View::*)(QObject*);

// One row of the pop-up menu. A row with Menu opens a submenu whose items are
// the rows of depth 1 below it; a caption "-" makes a separator.
struct TMenuRow
{
    int Depth;
    QMenu* TF_View::*Menu;
    QAction* TF_View::*Action;
    const char* Name;
    const char* Caption;
    TClick Click;
    QKeyCombination Key = {};
};

constexpr QKeyCombination Ctrl(Qt::Key key)
{
    return Qt::CTRL | key;
}

// Undo is Ctrl+Y and Cut is Ctrl+T in this menu.
const TMenuRow PopupMenuRows[] = {
    {0, nullptr, &TF_View::PM_Undo, "PM_Undo", "元に戻す(&U)", &TF_View::PM_UndoClick, Ctrl(Qt::Key_Y)},
    {0, nullptr, &TF_View::N6, "N6", "-", nullptr},
    {0, nullptr, &TF_View::PM_Cut, "PM_Cut", "切り取り(&T)", &TF_View::PM_CutClick, Ctrl(Qt::Key_T)},
    {0, nullptr, &TF_View::PM_Copy, "PM_Copy", "コピー(&C)", &TF_View::PM_CopyClick, Ctrl(Qt::Key_C)},
    {0, nullptr, &TF_View::PM_Paste, "PM_Paste", "貼り付け(&P)", &TF_View::PM_PasteClick, Ctrl(Qt::Key_V)},
    {0, nullptr, &TF_View::PM_Delete, "PM_Delete", "削除(&D)", &TF_View::PM_DeleteClick},
    {0, &TF_View::Excel1, nullptr, "Excel1", "Excel", nullptr},
    {1, nullptr, &TF_View::PM_Copy_Excel, "PM_Copy_Excel", "コピー （Excelに貼り付け） CSV→Tab変換",
        &TF_View::PM_Copy_ExcelClick},
    {1, nullptr, &TF_View::PM_Copy_Excel2, "PM_Copy_Excel2",
        "コピー （Excelに貼り付け） CSV and Space→Tab変換", &TF_View::PM_Copy_Excel2Click},
    {1, nullptr, &TF_View::PM_Paste_Excel, "PM_Paste_Excel", "貼り付け （Excelの表をコピー） Tab→CSV変換",
        &TF_View::PM_Paste_ExcelClick},
    {0, nullptr, &TF_View::N4, "N4", "-", nullptr},
    {0, nullptr, &TF_View::PM_SelectAll, "PM_SelectAll", "全て選択(&A)", &TF_View::PM_SelectAllClick,
        Ctrl(Qt::Key_A)},
    {0, nullptr, &TF_View::N10, "N10", "-", nullptr},
    {0, nullptr, &TF_View::PM_HtmlLink, "PM_HtmlLink", "リンクをブラウザで開く", &TF_View::PM_HtmlLinkClick},
    {0, nullptr, &TF_View::PM_Google, "PM_Google", "Google検索", &TF_View::PM_GoogleClick},
    {0, nullptr, &TF_View::PM_Html_InsertTitle, "PM_Html_InsertTitle", "URL にタイトルを挿入",
        &TF_View::PM_Html_InsertTitleClick},
    {0, nullptr, &TF_View::N11, "N11", "-", nullptr},
    {0, &TF_View::N17, nullptr, "N17", "整形", nullptr},
    {1, nullptr, &TF_View::PM_TrimRight, "PM_TrimRight", "行末の空白を除去", &TF_View::PM_TrimRightClick},
    {1, nullptr, &TF_View::PM_Trim, "PM_Trim", "行頭と行末の空白を除去", &TF_View::PM_TrimClick},
    {1, nullptr, &TF_View::PM_SpaceChange, "PM_SpaceChange", "全角スペースを半角２個に変換",
        &TF_View::PM_SpaceChangeClick},
    {1, nullptr, &TF_View::PM_InsertStr_Left, "PM_InsertStr_Left", "行頭に文字を追加",
        &TF_View::PM_InsertStr_LeftClick},
    {1, nullptr, &TF_View::PM_InsertStr_Right, "PM_InsertStr_Right", "行末に文字を追加",
        &TF_View::PM_InsertStr_RightClick},
    {1, nullptr, &TF_View::PM_Delete_EmptyLine, "PM_Delete_EmptyLine", "空行を削除",
        &TF_View::PM_Delete_EmptyLineClick},
    {0, &TF_View::N16, nullptr, "N16", "インデント、挿入", nullptr},
    {1, nullptr, &TF_View::PM_Spase_Indent, "PM_Spase_Indent", "SPACEインデント",
        &TF_View::PM_Spase_IndentClick, Qt::SHIFT | Qt::Key_Insert},
    {1, nullptr, &TF_View::PM_Spase_Indent_Gyaku, "PM_Spase_Indent_Gyaku", "逆SPACEインデント",
        &TF_View::PM_Spase_Indent_GyakuClick, Qt::SHIFT | Qt::Key_Delete},
    {1, nullptr, &TF_View::N12, "N12", "-", nullptr},
    {1, nullptr, &TF_View::PM_DateTime, "PM_DateTime", "日時", &TF_View::PM_DateTimeClick,
        QKeyCombination(Qt::Key_F1)},
    {1, nullptr, &TF_View::PM_Date, "PM_Date", "日付", &TF_View::PM_DateClick, QKeyCombination(Qt::Key_F2)},
};

std::string AskLineText(QWidget* parent, const char* caption, const char* prompt)
{
    return QStringToSjis(InputBox(parent, QString::fromUtf8(caption), QString::fromUtf8(prompt), QString()));
}

} // namespace

TF_View::TF_View(QWidget* parent)
    : QWidget(parent)
{
    CreateControls();
    CreateMenu();
    FormCreate(this);
}

TF_View::~TF_View()
{
    FormDestroy(this);
}

void TF_View::CreateControls()
{
    setObjectName(QStringLiteral("F_View"));
    setFont(ShownFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(527, 361);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setFixedHeight(29);
    column->addWidget(Panel1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    column->addWidget(Panel2, 1);
    auto* editorFrame = new QVBoxLayout(Panel2);
    editorFrame->setContentsMargins(1, 1, 1, 1);

    RichEdit1 = new TMemoEdit(Panel2);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFrameShape(QFrame::NoFrame);
    RichEdit1->setFont(ShownFont(QStringLiteral("ＭＳ ゴシック"), 9));
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setTabChangesFocus(false);
    // Always writable, always white.
    RichEdit1->SetWritableLook(true);
    editorFrame->addWidget(RichEdit1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    column->addWidget(StatusBar1);
    const int widths[3] = {100, 60, 50};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment((i < 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        if (i < 2)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(widths[i]);
        StatusBar1->addWidget(panel, i < 2 ? 0 : 1);
        StatusPanels[i] = panel;
    }

    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(20, 4, 63, 20);
    SpeedButton1->setText(QStringLiteral("Clear"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(SpeedButton1, &QToolButton::clicked, this,
        [this] { RunGuarded(this, [this] { SpeedButton1Click(SpeedButton1); }); });

    connect(RichEdit1, &TMemoEdit::KeyReleased, this,
        [this] { RunGuarded(this, [this] { RichEdit1KeyUp(RichEdit1); }); });
    connect(RichEdit1, &TMemoEdit::MouseReleased, this,
        [this] { RunGuarded(this, [this] { RichEdit1MouseUp(RichEdit1); }); });
    // Panel 2 is free: it tells about characters that had no code page 932 form.
    connect(RichEdit1, &TMemoEdit::UnmappableReplaced, this,
        [this](int count) { StatusPanels[2]->setText(QStringLiteral(" %1 文字を ? に置換").arg(count)); });
    connect(RichEdit1, &TMemoEdit::InsertFailed, this,
        [this](const QString& message) { ShowErrorMessage(this, message); });
}

void TF_View::CreateMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* submenu = nullptr;
    for (const TMenuRow& row : PopupMenuRows) {
        QWidget* container = row.Depth == 0 ? static_cast<QWidget*>(PopupMenu1) : submenu;
        const QString name = QString::fromLatin1(row.Name);
        if (row.Menu != nullptr) {
            submenu = new QMenu(QString::fromUtf8(row.Caption), this);
            submenu->setObjectName(name);
            submenu->menuAction()->setObjectName(name);
            this->*row.Menu = submenu;
            container->addAction(submenu->menuAction());
            continue;
        }
        auto* action = new QAction(this);
        action->setObjectName(name);
        this->*row.Action = action;
        container->addAction(action);
        if (row.Caption == std::string_view("-")) {
            action->setSeparator(true);
            continue;
        }
        action->setText(QString::fromUtf8(row.Caption));
        if (row.Key != QKeyCombination()) {
            action->setShortcut(QKeySequence(row.Key));
            // The keys act while the editor has the focus, before its own keys.
            action->setShortcutContext(Qt::WidgetShortcut);
            RichEdit1->addAction(action);
        }
        connect(action, &QAction::triggered, this,
            [this, action, click = row.Click] { RunGuarded(this, [&] { (this->*click)(action); }); });
    }
    connect(PopupMenu1, &QMenu::aboutToShow, this,
        [this] { RunGuarded(this, [this] { PopupMenu1Popup(PopupMenu1); }); });
    ClaimShortcutKeys(RichEdit1);
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(pos)); });
}

void TF_View::FormCreate(QObject*)
{
    Support = std::make_unique<TEditSupport>();
    Support->Editor = RichEdit1;
    Support->OwnerForm = this;
}

void TF_View::FormDestroy(QObject*)
{
    Support.reset();
}

void TF_View::FormShow(QObject*)
{
    ShowStatus();
}

void TF_View::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The desktop's own shows (a restore from the task bar) are no new show of the window.
    if (!event->spontaneous())
        RunGuarded(this, [this] { FormShow(this); });
}

void TF_View::ResetView()
{
    setWindowTitle(QString());
    Support->Clear();
}

void TF_View::ShowStatus()
{
    StatusPanels[0]->setText(SjisToQString(Support->CaretPosText()));
    StatusPanels[1]->setText(SjisToQString(Support->SizeText()));
}

void TF_View::TakeBrowserPath(const std::string& path)
{
    Support->BrowserPath = path;
}

QString TF_View::StatusText(int panel) const
{
    if (panel >= 0 && panel < static_cast<int>(StatusPanels.size()))
        return StatusPanels[panel]->text();
    return {};
}

void TF_View::SpeedButton1Click(QObject*)
{
    Support->Clear();
}

void TF_View::RichEdit1KeyUp(QObject*)
{
    ShowStatus();
}

void TF_View::RichEdit1MouseUp(QObject*)
{
    ShowStatus();
}

void TF_View::PopupMenu1Popup(QObject*)
{
    Support->UpdateMenuState("PM");
}

void TF_View::PM_UndoClick(QObject*)
{
    Support->Undo();
}

void TF_View::PM_CutClick(QObject*)
{
    Support->CutToClipboard();
}

void TF_View::PM_CopyClick(QObject*)
{
    Support->CopyToClipboard();
}

void TF_View::PM_PasteClick(QObject*)
{
    Support->PasteFromClipboard();
}

void TF_View::PM_DeleteClick(QObject*)
{
    Support->DeleteSelection();
}

void TF_View::PM_Copy_ExcelClick(QObject*)
{
    Support->CopyCsvAsTabs();
}

void TF_View::PM_Copy_Excel2Click(QObject*)
{
    Support->CopyCsvAndSpacesAsTabs();
}

void TF_View::PM_Paste_ExcelClick(QObject*)
{
    Support->PasteTabsAsCsv();
}

void TF_View::PM_SelectAllClick(QObject*)
{
    Support->SelectAll();
}

void TF_View::PM_HtmlLinkClick(QObject*)
{
    Support->OpenLinkAtCaret();
}

void TF_View::PM_GoogleClick(QObject*)
{
    Support->SearchSelection();
}

void TF_View::PM_Html_InsertTitleClick(QObject*)
{
    Support->InsertLinkTitle();
}

void TF_View::PM_TrimRightClick(QObject*)
{
    Support->TrimRightLines();
}

void TF_View::PM_TrimClick(QObject*)
{
    Support->TrimLines();
}

void TF_View::PM_SpaceChangeClick(QObject*)
{
    Support->ConvertWideSpaces();
}

void TF_View::PM_InsertStr_LeftClick(QObject*)
{
    Support->InsertAtLineStart(AskLineText(this, "行頭に文字を追加", "行頭に追加する文字を入力して下さい。"));
}

void TF_View::PM_InsertStr_RightClick(QObject*)
{
    Support->InsertAtLineEnd(AskLineText(this, "行末に文字を追加", "行末に追加する文字を入力して下さい。"));
}

void TF_View::PM_Delete_EmptyLineClick(QObject*)
{
    Support->DeleteEmptyLines();
}

void TF_View::PM_Spase_IndentClick(QObject*)
{
    Support->SpaceIndent(true);
}

void TF_View::PM_Spase_Indent_GyakuClick(QObject*)
{
    Support->SpaceIndent(false);
}

void TF_View::PM_DateTimeClick(QObject*)
{
    Support->InsertDateTime();
}

void TF_View::PM_DateClick(QObject*)
{
    Support->InsertDate();
}
