#include "ToolText.h"

#include "ColorNumber.h"
#include "FocusFrame.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TToolText::TToolText(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // The one-pixel border is drawn by paintEvent, inside these margins.
    setContentsMargins(1, 1, 1, 1);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
}

void TToolText::Press()
{
    emit Pressed(Qt::LeftButton);
    emit Released(Qt::LeftButton);
    emit Clicked();
}

namespace {

// QLabel gives a label that takes the focus a whole text document (when its text is
// set and when it is polished), laid out again at each change of font. A caption is
// plain text: those two steps run as for a label that takes no focus.
class TAsPlainLabel
{
public:
    explicit TAsPlainLabel(QWidget* label)
        : Label(label)
        , Policy(label->focusPolicy())
    {
        Label->setFocusPolicy(Qt::NoFocus);
    }
    ~TAsPlainLabel() { Label->setFocusPolicy(Policy); }
    TAsPlainLabel(const TAsPlainLabel&) = delete;
    TAsPlainLabel& operator=(const TAsPlainLabel&) = delete;

private:
    QWidget* Label;
    Qt::FocusPolicy Policy;
};

} // namespace

void TToolText::SetCaption(const QString& caption)
{
    const TAsPlainLabel plain(this);
    setText(caption);
}

bool TToolText::event(QEvent* event)
{
    if (event->type() != QEvent::Polish)
        return QLabel::event(event);
    const TAsPlainLabel plain(this);
    return QLabel::event(event);
}

void TToolText::SetChecked(bool on)
{
    if (Checked == on)
        return;
    Checked = on;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TToolText::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit Pressed(event->button());
}

// A quick second click is a second press, not a double click: each click acts.
void TToolText::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TToolText::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    const bool inside = rect().contains(event->position().toPoint());
    emit Released(button);
    if (button == Qt::LeftButton && inside)
        emit Clicked();
}

void TToolText::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && !event->isAutoRepeat()
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        Press();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TToolText::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    update();
}

void TToolText::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}

// The single-line border stays dark whatever colour the caption has (a red or
// blue caption must not colour the border with it).
void TToolText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn as a plain label draws its text, also once the focus has given QLabel
    // its text document, so that the caption never moves.
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
        palette(), isEnabled(), text(), foregroundRole());
    painter.setPen(DefaultTextColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus())
        DrawFocusFrame(painter, rect(), palette().color(QPalette::WindowText));
}
