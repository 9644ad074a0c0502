/*
 * Shows or hides a window according to its activation. The event filter stamps each deactivation,
 * InFront compares that stamp with the clock, and Toggle chooses by the answer.
 */
#include "WindowSummon.h"

#include <QEvent>
#include <QWidget>

TWindowSummon::TWindowSummon(
    QWidget& window, std::function<void()> bringForward, std::function<bool()> saveBeforeHide)
    : QObject(&window)
    , Window(window)
    , BringForward(std::move(bringForward))
    , SaveBeforeHide(std::move(saveBeforeHide))
{
    window.installEventFilter(this);
}

bool TWindowSummon::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        Deactivated = std::chrono::steady_clock::now();
    return false;
}

bool TWindowSummon::InFront() const
{
    if (!Window.isVisible() || Window.isMinimized())
        return false;
    // Deactivated 150 ms ago still counts as in front, so Toggle hides; after 900 ms it shows.
    return Window.isActiveWindow() || std::chrono::steady_clock::now() - Deactivated < RecentlyActive;
}

void TWindowSummon::Show()
{
    BringForward();
}

void TWindowSummon::Hide()
{
    if (!Window.isVisible())
        return;
    if (!SaveBeforeHide())
        return;
    Window.hide();
}

void TWindowSummon::Toggle()
{
    if (InFront())
        Hide();
    else
        Show();
}
