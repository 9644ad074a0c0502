// The controls of the main window. The tool strips and the memo column keep
// their fixed pixel places; the tab area, the editor and the status bar follow
// the window's size through layouts.
#include "ColorNumber.h"
#include "CommandGuard.h"
#include "MemoEdit.h"
#include "Palette.h"
#include "ShownFont.h"
#include "SpeedButton.h"
#include "StatusPanel.h"
#include "TF_Main.h"
#include "ToolText.h"
#include "UrlDropEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using namespace Palette;

// The weight is set on the font ShownFont returns, so bold and plain text share family and size.
// Memo buttons and the editor use the plain one, the two arrow buttons the bold one.
QFont FixedGothic(bool bold = false)
{
    QFont font = ShownFont(QStringLiteral("ＭＳ ゴシック"), 9);
    font.setBold(bold);
    return font;
}

QFont ProportionalGothic()
{
    return ShownFont(QStringLiteral("ＭＳ Ｐゴシック"), 9);
}

// Plain keeps the default text colour; the other two turn the caption red and add bold or a
// strike-out line. CreateControls turns the value into a font and a colour when it makes the tool
// text.
enum class TCaptionStyle { Plain, RedBold, RedStruckOut };

// One row describes one tool text completely: the first loop over ToolTexts in CreateControls
// makes the widget, places it and stores it in its field. A new tool text needs a field in
// TMainControls and a row here.
struct TToolTextDesign
{
    // A pointer to member lets the constant table name a field before any window exists;
    // this->*Member picks that field in the window being built.
    TToolText* TMainControls::*Member;
    const char* Name;
    bool OnTopStrip;
    // Left, top, width and height in pixels within the strip chosen by OnTopStrip, not within the
    // window. For example, タブ covers 10 to 55 across, and 保存 starts at 61, which leaves a gap of
    // 6.
    QRect Place;
    // Source text, translated only when the widget is made. The macro marks it for the translation
    // tools under the context TF_Main, because they cannot see a string that reaches tr through a
    // variable.
    const char* Caption;
    const char* Hint;
    int Background;
    TCaptionStyle Style;
};

// In the order of their tags (the frame bevels are numbered the same way).
const TToolTextDesign ToolTexts[] = {
    {&TMainControls::StaticText_Tab, "StaticText_Tab", true, {10, 6, 45, 17}, QT_TRANSLATE_NOOP("TF_Main", "タブ"), QT_TRANSLATE_NOOP("TF_Main", "開いているタブに文字を設定"),
        Cyan, TCaptionStyle::Plain},
    {&TMainControls::StaticText_Save, "StaticText_Save", true, {61, 6, 45, 17}, QT_TRANSLATE_NOOP("TF_Main", "保存"),
        QT_TRANSLATE_NOOP("TF_Main", "メモのキャッシュデーターをファイルに保存"), Cyan, TCaptionStyle::Plain},
    {&TMainControls::StaticText_Undo, "StaticText_Undo", true, {419, 6, 45, 17}, "Undo", "Undo", Pink,
        TCaptionStyle::Plain},
    {&TMainControls::StaticText_Edit_Enable, "StaticText_Edit_Enable", true, {184, 6, 76, 17}, QT_TRANSLATE_NOOP("TF_Main", "回覧ﾓｰﾄﾞ"),
        QT_TRANSLATE_NOOP("TF_Main", "「回覧」と「書き込み可」をトグルで切り替える"), Yellow, TCaptionStyle::RedBold},
    {&TMainControls::StaticText_Paste, "StaticText_Paste", true, {368, 6, 45, 17}, QT_TRANSLATE_NOOP("TF_Main", "貼付"),
        QT_TRANSLATE_NOOP("TF_Main", "クリップボードのテキストをメモに貼り付ける"), Pink, TCaptionStyle::Plain},
    {&TMainControls::StaticText_Copy, "StaticText_Copy", true, {317, 6, 45, 17}, QT_TRANSLATE_NOOP("TF_Main", "ｺﾋﾟｰ"), QT_TRANSLATE_NOOP("TF_Main", "クリップボードにコピー"),
        Pink, TCaptionStyle::Plain},
    {&TMainControls::StaticText_AllSelect, "StaticText_AllSelect", true, {266, 6, 45, 17}, QT_TRANSLATE_NOOP("TF_Main", "全選"),
        QT_TRANSLATE_NOOP("TF_Main", "メモの文章を全て選択"), Pink, TCaptionStyle::Plain},
    {&TMainControls::StaticText_Clear, "StaticText_Clear", true, {478, 6, 45, 17}, "Clear", QT_TRANSLATE_NOOP("TF_Main", "メモを消去"), Pink,
        TCaptionStyle::RedBold},
    {&TMainControls::StaticText_Orikaesi, "StaticText_Orikaesi", true, {593, 6, 45, 17}, QT_TRANSLATE_NOOP("TF_Main", "折返"),
        QT_TRANSLATE_NOOP("TF_Main", "メモの文章をエリア内で折り返す"), Violet, TCaptionStyle::RedStruckOut},
    {&TMainControls::StaticText_MoveTop, "StaticText_MoveTop", false, {6, 3, 47, 17}, "Top", QT_TRANSLATE_NOOP("TF_Main", "先頭行に移動"), Green,
        TCaptionStyle::Plain},
    {&TMainControls::StaticText_MoveEnd, "StaticText_MoveEnd", false, {59, 3, 47, 17}, "End", QT_TRANSLATE_NOOP("TF_Main", "最終行に移動"), Green,
        TCaptionStyle::Plain},
    {&TMainControls::StaticText_Copy2, "StaticText_Copy2", false, {113, 3, 51, 17}, QT_TRANSLATE_NOOP("TF_Main", "ｺﾋﾟｰ 2"), QT_TRANSLATE_NOOP("TF_Main", "２行目以降をコピー"),
        Pink, TCaptionStyle::Plain},
    {&TMainControls::StaticText_DateTime, "StaticText_DateTime", false, {227, 3, 45, 17}, QT_TRANSLATE_NOOP("TF_Main", "日時"), QT_TRANSLATE_NOOP("TF_Main", "日時を挿入"),
        Yellow, TCaptionStyle::Plain},
    {&TMainControls::StaticText_Date, "StaticText_Date", false, {278, 3, 45, 17}, QT_TRANSLATE_NOOP("TF_Main", "日付"), QT_TRANSLATE_NOOP("TF_Main", "日付を挿入"), Yellow,
        TCaptionStyle::Plain},
    {&TMainControls::StaticText_Paste_Add, "StaticText_Paste_Add", false, {170, 3, 45, 17}, QT_TRANSLATE_NOOP("TF_Main", "追貼"),
        QT_TRANSLATE_NOOP("TF_Main", "メモの最後に追加で貼り付け"), Pink, TCaptionStyle::Plain},
};

// The parent owns the panel, but it has no place yet: the caller has to add it to a layout. The
// name becomes the objectName and must be Latin-1.
QFrame* MakePanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

// A sunken rule fixed at 2 pixels high, so a layout stretches it in width only.
QFrame* MakeLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(2);
    return line;
}

// The place is relative to the parent and holds because the button joins no layout. The result is
// a plain push button; callers that want a toggle make it checkable themselves.
QToolButton* MakeSpeedButton(QWidget* parent, const QString& name, QRect place, const QString& caption,
    const QString& hint, const QFont& font)
{
    auto* button = new TSpeedButton(parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setText(caption);
    button->setToolTip(hint);
    button->setFont(font);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}
} // namespace

// Runs before the editor pane and the session exist, so no handler connected here may reach
// Memos() during construction; the checks on TheSession and FirstShow see to that. Within the
// method a parent is made before its children, and the tool texts before the connections that name
// them.
void TF_Main::CreateControls()
{
    setObjectName(QStringLiteral("F_Main"));
    // Child widgets inherit this font unless they are given their own, which covers the labels and
    // the tab strip.
    setFont(ProportionalGothic());
    resize(660, 445);
    // The tool strips do not reflow, so the width must not fall below what they need: the last
    // text of the top strip, 折返, ends at 593 + 45 = 638, inside the 660.
    setMinimumSize(660, 445);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    // Every control made here except the status bar sits below this widget, so the destructor can
    // delete them together through takeCentralWidget while the window's members still exist.
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Top tool strip: a line along its top and bottom edge; its tool texts keep fixed places.
    Panel3 = MakePanel(central, "Panel3");
    Panel3->setFixedHeight(29);
    auto* panel3Lines = new QVBoxLayout(Panel3);
    panel3Lines->setContentsMargins(0, 0, 0, 0);
    panel3Lines->setSpacing(0);
    panel3Lines->addWidget(MakeLine(Panel3, "Panel3_TopLine"));
    // The stretch pushes the two lines to the edges: of the 29 pixels, 2 go to each line and 25
    // stay between them. The tool texts are children of Panel3 but not in this layout, so it does
    // not move them.
    panel3Lines->addStretch(1);
    panel3Lines->addWidget(MakeLine(Panel3, "Panel3_BottomLine"));
    column->addWidget(Panel3);

    Panel2 = MakePanel(central, "Panel2");
    Panel2->setFixedHeight(8);
    column->addWidget(Panel2);

    // The tab strip and, under it, the one set of controls every tab shows.
    TabControl1 = new QTabBar(central);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setExpanding(false);
    TabControl1->setUsesScrollButtons(true);
    // The tabs start without text; FormCreate has the presenter fill in the titles once the
    // session exists.
    for (int i = 0; i < PageCount; ++i)
        TabControl1->addTab(QString());
    column->addWidget(TabControl1);

    TabClient = new QFrame(central);
    TabClient->setObjectName(QStringLiteral("TabClient"));
    TabClient->setFrameShape(QFrame::StyledPanel);
    TabClient->setFrameShadow(QFrame::Raised);
    // The only stretch in this column: the strips above keep their height and the tab area takes
    // all the height that is left.
    column->addWidget(TabClient, 1);
    auto* tabRow = new QHBoxLayout(TabClient);
    tabRow->setContentsMargins(4, 4, 4, 4);
    tabRow->setSpacing(0);

    // Memo column: fixed places from the top.
    Pa_Buttons = new QWidget(TabClient);
    Pa_Buttons->setObjectName(QStringLiteral("Pa_Buttons"));
    // The buttons are 177 wide, which leaves 4 pixels before the editor; the URL drop area uses
    // the full 181.
    Pa_Buttons->setFixedWidth(181);
    tabRow->addWidget(Pa_Buttons);

    Label1 = new QLabel(TF_Main::tr("【タイトル選択】"), Pa_Buttons);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 2, 177, 15);
    Label1->setAlignment(Qt::AlignCenter);
    SetTextColor(Label1, TitleText());

    MemoButtonGroup = new QButtonGroup(this);
    MemoButtonGroup->setObjectName(QStringLiteral("MemoButtonGroup"));
    // At most one memo button is checked, and clicking the checked one does not release it. The
    // group's id for a button is its slot number; the buttons still belong to Pa_Buttons.
    MemoButtonGroup->setExclusive(true);
    // Each row starts 16 pixels below the last but is 17 high: slot 0 covers 19 to 35 and slot 1
    // starts at 35. Object names count from 1, so slot 0 is SpeedButton1, while the id and the Tag
    // property count from 0.
    for (int i = 0; i < SlotCount; ++i) {
        // Neighbours overlap by one pixel, as the buttons always did.
        QToolButton* button = MakeSpeedButton(Pa_Buttons, QStringLiteral("SpeedButton%1").arg(i + 1),
            QRect(0, 19 + 16 * i, 177, 17), QString(), TF_Main::tr("メモを選択します。"), FixedGothic());
        button->setCheckable(true);
        MemoButtonGroup->addButton(button, i);
        Buttons[i] = button;
        // clicked comes from a user's click and not from setChecked, so checking a button from
        // code does not choose the memo a second time.
        connect(button, &QToolButton::clicked, this,
            [this, button] { RunGuarded(Dialogs, this, [this, button] { SpeedButton1Click(button); }); });
    }

    // The top of 296 does not follow SlotCount. The memo rows end at 20 + 16 * SlotCount, so 17
    // rows end at 292 and still fit, while 18 would end at 308 and run into the arrows.
    SpeedButton_Down = MakeSpeedButton(Pa_Buttons, QStringLiteral("SpeedButton_Down"), QRect(0, 296, 50, 18),
        TF_Main::tr("↓"), TF_Main::tr("メモの下移動、または「一時メモリ」へメモを移動"),
        FixedGothic(true));
    SpeedButton_Up = MakeSpeedButton(Pa_Buttons, QStringLiteral("SpeedButton_Up"), QRect(56, 296, 50, 18),
        TF_Main::tr("↑"), TF_Main::tr("メモの上移動、または「一時メモリ」からメモへ文章を移動"),
        FixedGothic(true));
    SpeedButton_Move = MakeSpeedButton(Pa_Buttons, QStringLiteral("SpeedButton_Move"),
        QRect(114, 296, 63, 18), TF_Main::tr("上下移動"),
        TF_Main::tr("「メモの上下に移動」と「一時メモリへの移動」をトグルで切り替える"),
        ProportionalGothic());
    SpeedButton_Move->setCheckable(true);
    SpeedButton_Move->setChecked(true);
    for (QToolButton* button : {SpeedButton_Down, SpeedButton_Up, SpeedButton_Move})
        SetTextColor(button, BlueText());
    // checked is the state after the click. Ticking the button from code, as above, does not send
    // clicked and so does not reach SetReorderMode.
    connect(SpeedButton_Move, &QToolButton::clicked, this,
        [this](bool checked) { RunGuarded(Dialogs, this, [&] { Memos().SetReorderMode(checked); }); });

    // The URL drop area lies over the memo column; closed it is 0 pixels high.
    Panel_Url_Drag = new QFrame(Pa_Buttons);
    Panel_Url_Drag->setObjectName(QStringLiteral("Panel_Url_Drag"));
    Panel_Url_Drag->setFrameShape(QFrame::Panel);
    Panel_Url_Drag->setFrameShadow(QFrame::Sunken);
    Panel_Url_Drag->setGeometry(0, 0, 181, 0);
    // Opaque: the memo column's label and buttons must not show through.
    Panel_Url_Drag->setAutoFillBackground(true);
    auto* dropColumn = new QVBoxLayout(Panel_Url_Drag);
    dropColumn->setContentsMargins(1, 1, 1, 1);
    dropColumn->setSpacing(0);
    // The header is at least 19 pixels high and grows to hold its whole text,
    // which is wider than the column in the Japanese fonts and goes on a second line.
    Panel5 = MakePanel(Panel_Url_Drag, "Panel5");
    Panel5->setMinimumHeight(19);
    auto* panel5Lines = new QVBoxLayout(Panel5);
    panel5Lines->setContentsMargins(0, 3, 0, 0);
    panel5Lines->setSpacing(1);
    Label2 = new QLabel(TF_Main::tr("ここににURLをドラッグして下さい"), Panel5);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setContentsMargins(4, 0, 2, 0);
    panel5Lines->addWidget(Label2);
    Bevel4 = MakeLine(Panel5, "Bevel4");
    panel5Lines->addWidget(Bevel4);
    dropColumn->addWidget(Panel5);
    RichEdit_Url_Drag = new TUrlDropEdit(Panel_Url_Drag);
    RichEdit_Url_Drag->setObjectName(QStringLiteral("RichEdit_Url_Drag"));
    RichEdit_Url_Drag->setFrameShape(QFrame::NoFrame);
    RichEdit_Url_Drag->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit_Url_Drag->setToolTip(TF_Main::tr("開いたドラッグエリアにブラウザからのURLをドラッグすると、連続してタイトルとURLをメモに追加する"));
    SetBackground(RichEdit_Url_Drag, ColorFromNumber(TMemoEdit::ViewColorNumber));
    dropColumn->addWidget(RichEdit_Url_Drag, 1);
    // textChanged also reports changes made from code, so if the handler alters the text of this
    // box it is called again for its own change.
    connect(RichEdit_Url_Drag, &QPlainTextEdit::textChanged, this,
        [this] { RunGuarded(Dialogs, this, [this] { RichEdit_Url_DragChange(RichEdit_Url_Drag); }); });
    // Siblings stack in the order they are made, and this puts the area above the label and
    // buttons. A control added to Pa_Buttons after this call would lie on top of the open area.
    Panel_Url_Drag->raise();

    // Editor area: the editor tool strip above the editor.
    Panel1 = new QFrame(TabClient);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    tabRow->addWidget(Panel1, 1);
    // MadeFindBar later looks this layout up as a QBoxLayout and appends the find bar. It has to
    // stay a box layout with the editor as its last item, or the bar is not placed under the
    // editor.
    auto* editorColumn = new QVBoxLayout(Panel1);
    editorColumn->setContentsMargins(1, 1, 1, 1);
    editorColumn->setSpacing(0);
    Panel4 = MakePanel(Panel1, "Panel4");
    Panel4->setFixedHeight(25);
    editorColumn->addWidget(Panel4);

    RichEdit = new TMemoEdit(Panel1);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setFrameShape(QFrame::NoFrame);
    RichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The Tab key types a tab character into the memo instead of moving the focus to the next
    // control.
    RichEdit->setTabChangesFocus(false);
    // Holds until the first show, when ApplySettings hands the stored font name and size to
    // EditSupport.
    RichEdit->setFont(FixedGothic());
    // The window starts in view mode: read-only with the view colour.
    RichEdit->SetWritableLook(false);
    editorColumn->addWidget(RichEdit, 1);

    // Tool texts of both strips, in the order of their tags.
    for (const TToolTextDesign& design : ToolTexts) {
        auto* text = new TToolText(design.OnTopStrip ? Panel3 : Panel4);
        text->setObjectName(QString::fromLatin1(design.Name));
        text->setGeometry(design.Place);
        text->SetCaption(tr(design.Caption));
        text->setToolTip(tr(design.Hint));
        QFont font(ShownFamily(QStringLiteral("ＭＳ Ｐゴシック")));
        // The size is in pixels like the places: a 15-pixel font goes into a 17-pixel-high text
        // whatever the screen's resolution.
        font.setPixelSize(15);
        QColor color = DefaultTextColor();
        if (design.Style == TCaptionStyle::RedBold) {
            font.setBold(true);
            color = RedText();
        } else if (design.Style == TCaptionStyle::RedStruckOut) {
            font.setStrikeOut(true);
            color = RedText();
        }
        text->setFont(font);
        SetBackground(text, ColorFromNumber(design.Background), color);
        // Fills the window's field for this row. The connections after the loop read these fields,
        // so they cannot be moved above it.
        this->*design.Member = text;
        // Every tool text shares this press handler; the release differs and is connected below.
        // The pointer is captured by value because text is a new variable in each round.
        connect(text, &TToolText::Pressed, this,
            [this, text] { RunGuarded(Dialogs, this, [this, text] { StaticText_TabMouseDown(text); }); });
    }
    connect(StaticText_Edit_Enable, &TToolText::Released, this,
        [this] { RunGuarded(Dialogs, this, [this] { StaticText_Edit_EnableMouseUp(StaticText_Edit_Enable); }); });
    connect(StaticText_Orikaesi, &TToolText::Released, this,
        [this] { RunGuarded(Dialogs, this, [this] { StaticText_OrikaesiMouseUp(StaticText_Orikaesi); }); });
    // Their clicks run the commands of the tables (ConnectControls).
    for (const TToolTextDesign& design : ToolTexts) {
        TToolText* text = this->*design.Member;
        // These two toggles got their own release handlers above; the shared one as well would run
        // two handlers for one release.
        if (text == StaticText_Edit_Enable || text == StaticText_Orikaesi)
            continue;
        connect(text, &TToolText::Released, this,
            [this, text] { RunGuarded(Dialogs, this, [this, text] { StaticText_TabMouseUp(text); }); });
    }

    // The rest of the top strip.
    SpeedButton_GetUrl = MakeSpeedButton(Panel3, QStringLiteral("SpeedButton_GetUrl"), QRect(544, 6, 37, 18),
        QStringLiteral("URL"), TF_Main::tr("URLドラッグモードに切り替える"), ProportionalGothic());
    SpeedButton_GetUrl->setCheckable(true);
    // Disabled only stops the user's clicks: FormCreate unchecks the button and calls its handler
    // directly to set the starting state.
    SpeedButton_GetUrl->setEnabled(false);

    // The rest of the editor strip.
    SpeedButton_CopyPaste
        = MakeSpeedButton(Panel4, QStringLiteral("SpeedButton_CopyPaste"), QRect(331, 2, 48, 18),
            TF_Main::tr("コピペ"), TF_Main::tr("パスワード等の入力支援"), ProportionalGothic());
    // Placed by hand between its neighbours on the strip: 日付 ends at 278 + 45 = 323, this button
    // runs from 331 to 379, and the check box starts at 388.
    SpeedButton_CopyPaste->setCheckable(true);
    CheckBox_Uetume = new QCheckBox(TF_Main::tr("上詰"), Panel4);
    CheckBox_Uetume->setObjectName(QStringLiteral("CheckBox_Uetume"));
    CheckBox_Uetume->setToolTip(TF_Main::tr("先頭行に空行があれば削除する"));
    CheckBox_Uetume->setChecked(true);
    // Unlike clicked, toggled also reports setChecked, which is how the stored setting reaches the
    // presenter from ApplySettings. Setting the state the box already has sends nothing, so the
    // presenter's own starting value then stays in force.
    connect(CheckBox_Uetume, &QCheckBox::toggled, this, [this](bool on) {
        // The box exists before FormCreate makes the session, and Memos() goes through TheSession,
        // so a change before that point is dropped.
        if (TheSession)
            Memos().SetTopTrim(on);
    });
    CheckBox_Uetume->move(388, 4);
    // No layout sizes this box, so it is fitted to its caption here; the translated caption may be
    // wider or narrower.
    CheckBox_Uetume->adjustSize();

    // Status bar: four panels, the last reaching to the right edge.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    setStatusBar(StatusBar1);
    // The first three are fixed widths, 342 pixels together; the 50 is only a minimum, since the
    // last panel takes the remaining width.
    const int widths[4] = {182, 100, 60, 50};
    const Qt::Alignment alignments[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new TStatusPanel(TStatusPanel::TOwner::Main, i, StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(alignments[i] | Qt::AlignVCenter);
        if (i < 3)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(widths[i]);
        StatusBar1->addWidget(panel, i < 3 ? 0 : 1);
        // The index is the panel number that SetStatusText and StatusText take; panel 3, the one
        // that stretches, shows the notices.
        StatusPanels[i] = panel;
    }

    connect(RichEdit, &TMemoEdit::MousePressed, this, [this](Qt::MouseButton button) {
        RunGuarded(Dialogs, this, [this, button] { RichEditMouseDown(RichEdit, button); });
    });
    connect(RichEdit, &TMemoEdit::MouseReleased, this,
        [this] { RunGuarded(Dialogs, this, [this] { RichEditMouseUp(RichEdit); }); });
    connect(RichEdit, &TMemoEdit::KeyReleased, this,
        [this] { RunGuarded(Dialogs, this, [this] { RichEditKeyUp(RichEdit); }); });
    connect(RichEdit, &TMemoEdit::NulReplaced, this, [this](int count) { ShowNulReplaced(count); });

    // FirstShow is tested first because it is true while the session does not exist yet, which
    // keeps Memos() from being reached. The index comparison then ignores a change to the page the
    // presenter already shows, so only a real difference counts as the user's choice.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] {
        // Filling the tabs and restoring the page at the first show are not the user's choice.
        if (!FirstShow && TabControl1->currentIndex() != Memos().Pages().GetTabIndex())
            RunGuarded(Dialogs, this, [this] { TabControl1Change(TabControl1); });
    });
}
