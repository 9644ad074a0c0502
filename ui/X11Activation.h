// Bringing a window forward on X11 at the user's request from outside the
// program (a command, the global key, the tray icon).
//
// Qt asks the window manager to activate a window as an application (source 1)
// with the time of the program's last input event. A window manager that
// prevents focus stealing (openbox, KWin, Mutter) then refuses when another
// program had input since, which is always the case when the user summons Rivuka
// while working elsewhere. The request is the user's own, as a pager's or a task
// bar's click is, so it is sent as one (source 2), which window managers honour.
#pragma once

class QWidget;

// Sends _NET_ACTIVE_WINDOW for window as a pager does; nothing off X11.
void ActivateAtUsersRequest(QWidget& window);
