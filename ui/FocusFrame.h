// The keyboard focus on Rivuka's own buttons (the tool texts and the speed
// buttons), drawn the same way whatever their colours and whatever the widget
// style: a two-pixel line just inside the edge in the caption's colour, which the
// colours of every button already set apart from its face.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

void DrawFocusFrame(QPainter& painter, const QRect& area, const QColor& ink);
