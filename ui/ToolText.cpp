#include "ToolText.h"

#include "ColorNumber.h"

#include <QMouseEvent>
#include <QPainter>

TToolText::TToolText(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // The one-pixel border is drawn by paintEvent, inside these margins.
    setContentsMargins(1, 1, 1, 1);
    setAutoFillBackground(true);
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

// The single-line border stays dark whatever colour the caption has (a red or
// blue caption must not colour the border with it).
void TToolText::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(DefaultTextColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
