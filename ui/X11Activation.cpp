/*
 * Asks the window manager to activate a window by sending a client message to the X11 root window.
 */
#include "X11Activation.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

void ActivateAtUsersRequest(QWidget& window)
{
    // The offscreen platform offers the X11 interface too, without a connection.
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
        ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
        : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    // Without the created test, winId() below would force a native window into existence.
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created))
        return;
    static const char name[] = "_NET_ACTIVE_WINDOW";
    // The reply is allocated by xcb and belongs to this function, which frees it once the atom is
    // copied into the event.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (atom == nullptr)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atom->atom;
    event.data.data32[0] = 2; // source indication: a pager, acting for the user
    event.data.data32[1] = XCB_CURRENT_TIME;
    std::free(atom);
    // Window managers listen on the root window with these masks, so the message goes there and
    // names its target in event.window.
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&event));
    // xcb buffers requests; without the flush this one could wait unsent.
    xcb_flush(connection);
}
