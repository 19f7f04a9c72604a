#include "platform/desktop/Minimisable.h"

#include "platform/desktop/X11Atom.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace platform {

namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr uint32_t functionsGiven = 1u << 0;
constexpr uint32_t allFunctions = 1u << 0; // the functions listed are then the ones taken away
constexpr uint32_t minimiseFunction = 1u << 3;

// Adds the minimise function to the hints Qt wrote, leaving the decorations as they are.
void allowMinimise(xcb_connection_t *connection, xcb_window_t window)
{
    static xcb_atom_t motifHints = XCB_NONE;
    const xcb_atom_t atom = X11Atom(motifHints, "_MOTIF_WM_HINTS");
    if (atom == XCB_NONE)
        return;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, false, window, atom, atom, 0, 5), nullptr);
    if (!reply)
        return;
    std::array<uint32_t, 5> hints{};
    const bool read = reply->format == 32 && xcb_get_property_value_length(reply) == int(sizeof hints);
    if (read)
        std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof hints);
    free(reply);
    if (!read || !(hints[0] & functionsGiven) || (hints[1] & allFunctions) || (hints[1] & minimiseFunction))
        return;
    hints[1] |= minimiseFunction;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, uint32_t(hints.size()),
                        hints.data());
}

// The hints Qt writes as it makes the native window, or as the window's flags change; the show
// event comes after both and before the window is mapped, when the manager reads them.
class Minimisable : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        // Only the windows task bars list: a dialog goes with the window it belongs to.
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || widget->windowType() != Qt::Window || !widget->windowHandle()
            || widget->windowHandle()->transientParent())
            return false;
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb"))
            allowMinimise(x11->connection(), xcb_window_t(widget->winId()));
        return false;
    }
};

} // namespace

void InstallMinimisable()
{
    qApp->installEventFilter(new Minimisable(qApp));
}

} // namespace platform
