#include "ToolText.h"

#include <QMouseEvent>

TToolText::TToolText(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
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
