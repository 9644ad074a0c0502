#include "WindowPlace.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace {

// Squared distance between the nearest points of two rectangles; 0 when they meet.
long long Distance(const QRect& a, const QRect& b)
{
    const long long dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const long long dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

// The start of a span of length within [low, low + room): inside where it fits,
// else at low.
int Within(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

// The corner moved as little as it takes to bring the frame onto screen, or its
// top-left part where the whole does not fit.
QPoint FitOn(QPoint corner, QSize frameSize, const QRect& screen)
{
    return {Within(corner.x(), frameSize.width(), screen.left(), screen.width()),
        Within(corner.y(), frameSize.height(), screen.top(), screen.height())};
}

long long OverlapArea(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

} // namespace

QPoint ReachableFrameCorner(QPoint corner, QSize frameSize, int titleBarHeight, const QList<QRect>& screens)
{
    const QSize size(std::max(1, frameSize.width()), std::max(1, frameSize.height()));
    const QRect frame(corner, size);
    const QRect titleBar(corner, QSize(size.width(), std::max(1, titleBarHeight)));
    QRegion covered;
    for (const QRect& screen : screens)
        covered += screen;
    // A window across two screens side by side is where the user put it.
    if (!covered.isEmpty() && QRegion(frame).subtracted(covered).isEmpty())
        return corner;
    const QRect* best = nullptr;
    long long bestDistance = std::numeric_limits<long long>::max();
    long long bestOverlap = -1;
    for (const QRect& screen : screens) {
        if (screen.isEmpty())
            continue;
        if (FitOn(corner, size, screen) == corner)
            return corner;
        // The screen nearest to the title bar; of those that meet it, the one
        // that holds most of the window.
        const long long distance = Distance(titleBar, screen);
        const long long overlap = OverlapArea(frame, screen);
        if (distance < bestDistance || (distance == bestDistance && overlap > bestOverlap)) {
            bestDistance = distance;
            bestOverlap = overlap;
            best = &screen;
        }
    }
    return best == nullptr ? corner : FitOn(corner, size, *best);
}

void PlaceWindowFrame(QWidget& window, QPoint corner)
{
    const QWindow* handle = window.windowHandle();
    QMargins frame = handle ? handle->frameMargins() : QMargins();
    // Not framed yet: at least a title bar will come.
    if (frame.top() <= 0)
        frame.setTop(AssumedTitleBarHeight);
    const int titleBar = frame.top();
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    window.move(ReachableFrameCorner(corner, window.size().grownBy(frame), titleBar, screens));
}
