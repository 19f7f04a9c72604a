/*
 * Looks up an X11 atom through Qt's own connection, with one blocking round trip.
 */
#include "platform/desktop/X11Atom.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace platform {

xcb_atom_t X11Atom(xcb_atom_t &known, const char *name)
{
    if (known != XCB_NONE)
        return known;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return XCB_NONE;
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(strlen(name)), name), nullptr);
    if (reply)
        known = reply->atom;
    // Null is fine for free; without a reply `known` stays XCB_NONE, so the next call asks again.
    free(reply);
    return known;
}

} // namespace platform
