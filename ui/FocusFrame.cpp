/*
 * Draws two nested one-pixel rectangles, solid outside and dotted inside, and restores the
 * painter's state for the caller's further drawing.
 */
#include "FocusFrame.h"

#include <QPainter>
#include <QPen>

void DrawFocusFrame(QPainter& painter, const QRect& area, const QColor& ink)
{
    painter.save();
    QPen pen(ink, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(2, 2, -3, -3));
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.drawRect(area.adjusted(1, 1, -2, -2));
    painter.restore();
}
