// Rivuka's icon, drawn from data/rivuka.svg into pixel tables when the program is
// built, so that no icon theme, SVG module or image plugin has to be loaded for
// the about box and the window icon.
#pragma once

#include <QIcon>
#include <QPixmap>

// The icon as a size x size picture (logical pixels) for a screen with the given
// device pixel ratio; transparent around the drawing.
QPixmap RivukaIconPixmap(int size, qreal devicePixelRatio = 1.0);

// The icon in the usual window and task bar sizes, for QApplication::setWindowIcon.
QIcon RivukaIcon();
