#include "WindowPlace.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace {

bool TitleBarReachable(const QRect& titleBar, const QRect& screen)
{
    if (titleBar.top() < screen.top() || titleBar.bottom() > screen.bottom())
        return false;
    const int overlap
        = std::min(titleBar.right(), screen.right()) - std::max(titleBar.left(), screen.left()) + 1;
    return overlap >= std::min(TitleBarGrip, titleBar.width());
}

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

} // namespace

QPoint ReachableFrameCorner(QPoint corner, QSize frameSize, int titleBarHeight, const QList<QRect>& screens)
{
    const QRect titleBar(corner, QSize(std::max(1, frameSize.width()), std::max(1, titleBarHeight)));
    const QRect* nearest = nullptr;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        if (screen.isEmpty())
            continue;
        if (TitleBarReachable(titleBar, screen))
            return corner;
        const long long d = Distance(titleBar, screen);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = &screen;
        }
    }
    if (nearest == nullptr)
        return corner;
    return {Within(corner.x(), frameSize.width(), nearest->left(), nearest->width()),
        Within(corner.y(), frameSize.height(), nearest->top(), nearest->height())};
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
