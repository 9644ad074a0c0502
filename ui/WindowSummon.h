// Shows, hides and toggles the main window for the commands of the running
// program (`rivuka --show`, `--hide`, `--toggle`), the global key and the tray
// icon, with one rule for "in front" on every display server.
//
// X11 would tell whether another window covers ours, Wayland would not; both tell
// whether ours is the active window. So the window is in front when it is shown,
// not minimised and active. A click on a tray icon, or the key of a desktop that
// runs a command, may take the activation away just before the toggle arrives, so
// a window that was active until a moment ago still counts as in front.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>

class QWidget;

class TWindowSummon : public QObject
{
    Q_OBJECT

public:
    // window: the main window, which outlives this object. bringForward shows and
    // activates it; saveBeforeHide runs before a hide and keeps the window shown
    // when it gives false (a save that failed and said so).
    TWindowSummon(
        QWidget& window, std::function<void()> bringForward, std::function<bool()> saveBeforeHide);

    void Show();
    void Hide();
    void Toggle();
    bool InFront() const;

    // How long a window that lost the activation still counts as in front.
    static constexpr std::chrono::milliseconds RecentlyActive {400};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& Window;
    std::function<void()> BringForward;
    std::function<bool()> SaveBeforeHide;
    std::chrono::steady_clock::time_point Deactivated {};
};
