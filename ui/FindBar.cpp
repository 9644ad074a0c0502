#include "FindBar.h"

#include "AccessibleNames.h"
#include "MemoEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

// The text a find looks in: a masked secret memo's own, whose characters stand
// where the mask shows them.
QString SearchedText(const QPlainTextEdit* editor)
{
    const auto* memo = qobject_cast<const TMemoEdit*>(editor);
    return memo ? memo->SourceText() : editor->document()->toRawText();
}

bool ShowsMask(const QPlainTextEdit* editor)
{
    const auto* memo = qobject_cast<const TMemoEdit*>(editor);
    return memo && memo->Masked();
}

// Marks keep their text colour with their background, for dark desktop themes.
QTextEdit::ExtraSelection Mark(QTextDocument* document, qsizetype start, qsizetype end, const QColor& background)
{
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document);
    mark.cursor.setPosition(static_cast<int>(start));
    mark.cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    mark.format.setBackground(background);
    mark.format.setForeground(Qt::black);
    return mark;
}

QToolButton* MakeButton(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(TFindBar::tr(text));
    button->setToolTip(TFindBar::tr(hint));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TFindBar::TFindBar(QPlainTextEdit* editor, QWidget* parent)
    : QFrame(parent)
    , Editor(editor)
    , Refresh(new QTimer(this))
{
    setObjectName(QStringLiteral("FindBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    auto* label = new QLabel(TFindBar::tr("検索:"), this);
    row->addWidget(label);
    Edit_Find = new QLineEdit(this);
    Edit_Find->setObjectName(QStringLiteral("Edit_Find"));
    Edit_Find->setClearButtonEnabled(true);
    Edit_Find->installEventFilter(this);
    label->setBuddy(Edit_Find);
    row->addWidget(Edit_Find, 1);
    Button_Previous = MakeButton(this, "Button_Previous", QT_TRANSLATE_NOOP("TFindBar", "▲"), QT_TRANSLATE_NOOP("TFindBar", "前を検索 (Shift+Enter, Shift+F4)"));
    Button_Next = MakeButton(this, "Button_Next", QT_TRANSLATE_NOOP("TFindBar", "▼"), QT_TRANSLATE_NOOP("TFindBar", "次を検索 (Enter, F4)"));
    row->addWidget(Button_Previous);
    row->addWidget(Button_Next);
    Label_Count = new QLabel(this);
    Label_Count->setObjectName(QStringLiteral("Label_Count"));
    Label_Count->setMinimumWidth(Label_Count->fontMetrics().horizontalAdvance(QStringLiteral("99999 / 99999")));
    row->addWidget(Label_Count);
    Button_Close = MakeButton(this, "Button_Close", QT_TRANSLATE_NOOP("TFindBar", "×"), QT_TRANSLATE_NOOP("TFindBar", "閉じる (Esc)"));
    row->addWidget(Button_Close);
    hide();
    AccessibleNames::NameControls(this, "FindBar");

    connect(Edit_Find, &QLineEdit::textChanged, this, &TFindBar::TextChanged);
    connect(Button_Next, &QToolButton::clicked, this, &TFindBar::FindNext);
    connect(Button_Previous, &QToolButton::clicked, this, &TFindBar::FindPrevious);
    connect(Button_Close, &QToolButton::clicked, this, &TFindBar::Close);
    // A 1 MB memo folds in milliseconds, but not at every key typed into it.
    Refresh->setSingleShot(true);
    Refresh->setInterval(150);
    connect(Editor->document(), &QTextDocument::contentsChanged, this, [this] {
        PreparedValid = false;
        if (isVisible() && !Edit_Find->text().isEmpty())
            Refresh->start();
    });
    connect(Refresh, &QTimer::timeout, this, &TFindBar::Remark);
    // Hits of a text changed since are marked anew by the timer's Remark.
    connect(Editor->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (isVisible() && !Hits.empty() && PreparedValid)
            ShowMarks();
    });
    EditorViewport = Editor->viewport();
    EditorViewport->installEventFilter(this);
}

void TFindBar::Open()
{
    const QTextCursor caret = Editor->textCursor();
    Anchor = caret.selectionStart();
    // A masked selection would fill the field with mask characters.
    const QString selected = ShowsMask(Editor) ? QString() : caret.selectedText();
    const bool oneLine = !selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator);
    show();
    Edit_Find->setFocus(Qt::ShortcutFocusReason);
    if (oneLine && selected != Edit_Find->text())
        Edit_Find->setText(selected); // finds it
    else
        Search(Anchor);
    Edit_Find->selectAll();
}

void TFindBar::Close()
{
    Refresh->stop();
    hide();
    Editor->setExtraSelections({});
    Editor->setFocus(Qt::OtherFocusReason);
}

void TFindBar::PrepareText()
{
    if (PreparedValid)
        return;
    // A secret memo is found in its own text; the hits are marked on the mask.
    Prepared.Assign(SearchedText(Editor));
    PreparedValid = true;
}

void TFindBar::TextChanged()
{
    Search(Anchor);
}

void TFindBar::FindHits()
{
    Hits.clear();
    Current = -1;
    const QString query = TFindText::FoldQuery(Edit_Find->text());
    if (!query.isEmpty()) {
        PrepareText();
        Hits = Prepared.FindRanges(query);
    }
}

// After the text of the editor changed the hits are found again and marked, but the
// caret and the selection stay where the user left them: a hit selected here would
// be replaced by the next key typed.
void TFindBar::Remark()
{
    const QTextCursor caret = Editor->textCursor();
    const std::pair<qsizetype, qsizetype> selected(caret.selectionStart(), caret.selectionEnd());
    FindHits();
    const auto at = std::find(Hits.begin(), Hits.end(), selected);
    Current = at == Hits.end() ? -1 : static_cast<int>(at - Hits.begin());
    ShowMarks();
    ShowCount();
}

void TFindBar::Search(qsizetype from)
{
    FindHits();
    if (!Hits.empty()) {
        const auto at = std::lower_bound(Hits.begin(), Hits.end(), from,
            [](const std::pair<qsizetype, qsizetype>& hit, qsizetype pos) { return hit.first < pos; });
        Select(at == Hits.end() ? 0 : static_cast<int>(at - Hits.begin()));
    }
    ShowMarks();
    ShowCount();
}

void TFindBar::Select(int index)
{
    Current = index;
    const auto [start, end] = Hits[static_cast<std::size_t>(index)];
    QTextCursor cursor(Editor->document());
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    Editor->setTextCursor(cursor);
    Editor->ensureCursorVisible();
    emit HitSelected();
}

void TFindBar::Step(bool forward)
{
    const QTextCursor caret = Editor->textCursor();
    const std::pair<qsizetype, qsizetype> selected(caret.selectionStart(), caret.selectionEnd());
    const bool onHit = PreparedValid && Current >= 0 && Hits[static_cast<std::size_t>(Current)] == selected;
    if (!PreparedValid) {
        Refresh->stop();
        FindHits();
    }
    const int count = HitCount();
    if (count > 0) {
        int index;
        if (onHit) {
            index = (Current + (forward ? 1 : count - 1)) % count;
        } else {
            // The caret moved away from the hit: the next hit is found from the caret.
            const auto at = std::lower_bound(Hits.begin(), Hits.end(), selected.first,
                [](const std::pair<qsizetype, qsizetype>& hit, qsizetype pos) { return hit.first < pos; });
            const int after = static_cast<int>(at - Hits.begin());
            index = forward ? after % count : (after + count - 1) % count;
        }
        Select(index);
        Anchor = Hits[static_cast<std::size_t>(index)].first;
    }
    ShowMarks();
    ShowCount();
}

void TFindBar::FindNext()
{
    Step(true);
}

void TFindBar::FindPrevious()
{
    Step(false);
}

// Only the hits on screen are marked, and those a screen above and below it: the
// editor goes through every mark at every paint, and a letter typed into the field
// finds thousands of hits in a long memo. A scroll marks the new part.
void TFindBar::ShowMarks()
{
    QList<QTextEdit::ExtraSelection> marks;
    if (!Hits.empty()) {
        const auto [from, to] = ShownRange();
        const auto first = std::partition_point(Hits.begin(), Hits.end(),
            [from](const std::pair<qsizetype, qsizetype>& hit) { return hit.second <= from; });
        QTextDocument* document = Editor->document();
        for (auto hit = first; hit != Hits.end() && hit->first < to; ++hit) {
            const bool current = hit - Hits.begin() == Current;
            marks.append(Mark(document, hit->first, hit->second, current ? QColor(255, 150, 50) : QColor(255, 255, 0)));
        }
    }
    Editor->setExtraSelections(marks);
}

std::pair<qsizetype, qsizetype> TFindBar::ShownRange() const
{
    const int height = Editor->viewport()->height();
    const int lines = height / std::max(1, Editor->fontMetrics().lineSpacing()) + 1;
    QTextBlock top = Editor->cursorForPosition(QPoint(0, 0)).block();
    QTextBlock bottom = Editor->cursorForPosition(QPoint(0, std::max(0, height - 1))).block();
    for (int i = 0; i < lines && top.previous().isValid(); ++i)
        top = top.previous();
    for (int i = 0; i < lines && bottom.next().isValid(); ++i)
        bottom = bottom.next();
    return {top.position(), static_cast<qsizetype>(bottom.position()) + bottom.length()};
}

void TFindBar::ShowCount()
{
    if (Edit_Find->text().isEmpty())
        Label_Count->clear();
    else if (Hits.empty())
        Label_Count->setText(TFindBar::tr("見つかりません"));
    else if (Current < 0) // the caret is on no hit
        Label_Count->setText(TFindBar::tr("%1 件").arg(HitCount()));
    else
        Label_Count->setText(QStringLiteral("%1 / %2").arg(Current + 1).arg(HitCount()));
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is compared as it was kept: while the editor is destroyed its
    // children still send events here, and the editor is no scroll area any more.
    if (event->type() == QEvent::Resize && watched == EditorViewport && isVisible() && !Hits.empty()
        && PreparedValid)
        ShowMarks();
    if (watched == Edit_Find && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                FindPrevious();
            else
                FindNext();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
