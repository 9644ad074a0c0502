/*
 * Delays a one-time action until a window has painted, by means of an event filter that deletes
 * itself afterwards.
 */
#include "AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class TFirstPaintWatch : public QObject
{
public:
    TFirstPaintWatch(QWidget* window, std::function<void()> action)
        : QObject(window)
        , Action(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !Done) {
            // Deletion is deferred, so a second paint may still arrive at this filter; the flag
            // keeps the moved-out action from being posted again.
            Done = true;
            // After the paint has reached the screen, not from within it.
            QTimer::singleShot(0, parent(), [action = std::move(Action)] { action(); });
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> Action;
    bool Done = false;
};

} // namespace

void RunAfterFirstPaint(QWidget* window, std::function<void()> action)
{
    // The window owns the watcher as its parent, so nothing leaks if no paint ever comes.
    new TFirstPaintWatch(window, std::move(action));
}
