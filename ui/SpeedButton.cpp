#include "SpeedButton.h"

#include "FocusFrame.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <qdrawutil.h>

TSpeedButton::TSpeedButton(QWidget* parent)
    : QToolButton(parent)
{
}

QColor TSpeedButton::PressedFace(const QColor& face)
{
    // Light faces go darker, dark ones lighter: either way the pressed button
    // stands apart from its neighbours at a glance.
    return face.lightness() >= 128 ? face.darker(140) : face.lighter(240);
}

void TSpeedButton::paintEvent(QPaintEvent* event)
{
    if (!isChecked()) {
        QToolButton::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(this);
            DrawFocusFrame(painter, rect(), palette().color(QPalette::ButtonText));
        }
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QPalette& colours = palette();
    const QColor face = PressedFace(colours.color(QPalette::Button));
    painter.fillRect(rect(), face);
    // Dark along the top and left, light along the bottom and right: sunken.
    qDrawShadePanel(&painter, rect(), colours, true, 2, nullptr);
    option.state |= QStyle::State_Sunken | QStyle::State_On;
    option.palette.setColor(QPalette::Button, face);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
    if (hasFocus())
        DrawFocusFrame(painter, rect(), colours.color(QPalette::ButtonText));
}
