// The main window's place as the settings file keeps it: the top-left corner of
// the window's outer frame (title bar and borders included), so that a start
// and a close without a move leave the stored numbers as they were, under a
// window manager and without one.
//
// Qt and the window manager take a window's position as its frame's corner only
// when the position is given before the native window exists; given after, it
// places the client area there and the frame grows above and to the left of it.
// So the place is applied before the first show.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// A title bar's height where the window manager has not framed the window yet.
inline constexpr int AssumedTitleBarHeight = 24;

// The frame corner for a window of frameSize whose title bar is titleBarHeight
// high, given the available areas of the screens: corner itself while the whole
// frame lies on the screens (a frame larger than a screen: its top-left part);
// else the corner moved as little as it takes to bring the frame onto the screen
// nearest to its title bar, or the top-left part of it where the whole does not
// fit. With no screens, corner itself.
QPoint ReachableFrameCorner(QPoint corner, QSize frameSize, int titleBarHeight, const QList<QRect>& screens);

// Places window, a top-level window, with its frame's corner at corner, pulled
// back onto a screen as above. Before the window manager has framed the window
// its frame is not known: a title bar of AssumedTitleBarHeight stands in for it.
void PlaceWindowFrame(QWidget& window, QPoint corner);
