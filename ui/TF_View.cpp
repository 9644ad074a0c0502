/*
 * Builds a window around one plain text editor, with a strip holding a button above it and three
 * status labels below. Events from the button and the editor pass through RunGuarded into small
 * handlers, which reach the text through the pane's Support object. The first two labels are read
 * back from Support after a show, a key release or a mouse release, while the third is written by
 * the pane through a callback.
 */
#include "TF_View.h"

#include "AccessibleNames.h"
#include "CommandGuard.h"
#include "Dialogs.h"
#include "EditorPane.h"
#include "FocusKeys.h"
#include "MemoEdit.h"
#include "ShownFont.h"
#include "SjisBridge.h"
#include "StatusPanel.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_View::TF_View(TDialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , Dialogs(dialogs)
{
    // The order is fixed: FormCreate hands RichEdit1 to the pane, so the controls must exist by
    // then, and CreateMenu goes through Pane, which is null until FormCreate has run.
    CreateControls();
    FormCreate(this);
    CreateMenu();
    AccessibleNames::NameControls(this, "F_View");
    LeaveWithCtrlTab(RichEdit1);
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
    // Needs the size set just above, as rect() is the window's own. On an available area of 1920 x
    // 1040 at 0,0 the centres are (959, 519) and (263, 180), so the window goes to (696, 339).
    // Without a screen the position is left to the platform.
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
    // A Tab is typed into the text here instead of moving the focus.
    RichEdit1->setTabChangesFocus(false);
    // Always writable, always white.
    RichEdit1->SetWritableLook(true);
    editorFrame->addWidget(RichEdit1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    column->addWidget(StatusBar1);
    // The first two panels keep their widths of 100 and 60; the third has 50 only as a minimum
    // and, with stretch 1, takes the rest of the bar.
    const int widths[3] = {100, 60, 50};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new TStatusPanel(TStatusPanel::TOwner::Viewer, i, StatusBar1);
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
    // Panel1 has no layout, so the button is placed by hand: 4 + 20 = 24 pixels stays within the
    // strip's height of 29.
    SpeedButton1->setGeometry(20, 4, 63, 20);
    SpeedButton1->setText(QStringLiteral("Clear"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(SpeedButton1, &QToolButton::clicked, this,
        [this] { RunGuarded(Dialogs, this, [this] { SpeedButton1Click(SpeedButton1); }); });

    connect(RichEdit1, &TMemoEdit::KeyReleased, this,
        [this] { RunGuarded(Dialogs, this, [this] { RichEdit1KeyUp(RichEdit1); }); });
    connect(RichEdit1, &TMemoEdit::MouseReleased, this,
        [this] { RunGuarded(Dialogs, this, [this] { RichEdit1MouseUp(RichEdit1); }); });
}

void TF_View::CreateMenu()
{
    Pane->AddEditingItems(TEditorMenuKind::ViewerPopup);
}

void TF_View::FormCreate(QObject*)
{
    // Panel 2 is free: it tells about characters that had no code page 932 form.
    Pane = std::make_unique<TEditorPane>(
        RichEdit1, this, Dialogs, [this](const QString& text) { ShowStatusText(StatusPanels[2], text); });
}

// Called from the destructor's body, before QWidget deletes the child controls, so RichEdit1 still
// exists while the pane goes.
void TF_View::FormDestroy(QObject*)
{
    Pane.reset();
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
        RunGuarded(Dialogs, this, [this] { FormShow(this); });
}

void TF_View::ResetView()
{
    setWindowTitle(QString());
    // Text and secret state are reset by separate calls, so that the state of the memo shown
    // before is not carried over to the next one.
    Pane->Support().Clear();
    Pane->Support().SetSecret(false);
}

void TF_View::ShowStatus()
{
    // Support gives both texts as code page 932 bytes, hence the conversion before they reach the
    // labels.
    StatusPanels[0]->setText(SjisToQString(Pane->Support().CaretPosText()));
    StatusPanels[1]->setText(SjisToQString(Pane->Support().SizeText()));
}

void TF_View::TakeBrowserPath(const std::string& path)
{
    Pane->Support().BrowserPath = path;
}

QString TF_View::StatusText(int panel) const
{
    // Panels run from 0 to 2; a negative number, or 3 and above, gives an empty string instead of
    // reading past the array.
    if (panel >= 0 && panel < static_cast<int>(StatusPanels.size()))
        return StatusPanels[panel]->text();
    return {};
}

void TF_View::SpeedButton1Click(QObject*)
{
    // Calls only Clear, whereas ResetView also empties the caption and switches the secret state
    // off.
    Pane->Support().Clear();
}

void TF_View::RichEdit1KeyUp(QObject*)
{
    ShowStatus();
}

void TF_View::RichEdit1MouseUp(QObject*)
{
    ShowStatus();
}

