#include "platform/desktop/MinimiseTogether.h"

#include "platform/desktop/X11Atom.h"
#include "platform/widgets/Opener.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <xcb/xcb.h>

namespace platform {

namespace {

bool anyMinimised()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget *window) { return window->isVisible() && window->isMinimized(); });
}

// Answers only what the window manager did (a spontaneous change): the program's own minimising
// and restoring of the other windows must not answer itself, nor the manager's own handling of
// a dialog along with the window it belongs to.
class MinimiseTogether : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::WindowStateChange || !event->spontaneous())
            return false;
        auto *window = qobject_cast<QWidget *>(object);
        QWidget *modal = QApplication::activeModalWidget();
        if (!window || !window->isWindow() || !modal)
            return false;
        const bool wasMinimised = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
        const bool minimised = window->isMinimized();
        // After the window has taken its new state.
        if (minimised && !wasMinimised && window == modal)
            QTimer::singleShot(0, this, [] { MinimizeApplication(); });
        else if (!minimised && wasMinimised)
            QTimer::singleShot(0, this, [] {
                QWidget *onTop = QApplication::activeModalWidget();
                if (onTop && anyMinimised())
                    RestoreApplication(onTop);
            });
        return false;
    }
};

// A window manager that minimises a modal window on its own first hands the focus on to the
// window below it, its opener, and only then takes the modal window off the screen (xfwm4 does
// so). Qt's xcb answers a focus, or an offer of it (WM_TAKE_FOCUS), that reaches a window
// blocked by a modal one by asking the manager to activate the modal window, which brings it
// straight back: the minimise never sticks, and when the program has already taken the
// application down with it, the application comes back by itself. A window manager gives the
// focus to the modal window itself whenever its opener is chosen (xfwm4 and openbox both do),
// so a focus that reaches a blocked window is the manager passing it on as it hides the modal
// one: Qt is not told of it, and the modal window's minimise takes the application with it.
// The manager passes the focus to a blocked window in one more case: xfwm4 hands it to the
// top-most window with a task-bar entry whenever a window closes, so a box closing over a modal
// dialog gives it to the main window below. That one is held back too, and the box gives the
// focus back to the dialog itself (platform::FocusReturn), as a closing dialog does to its opener;
// where the manager's hand-over comes after that, the dialog asks for the focus once more. So does
// a modal window just shown whose opener the manager activates after it: mutter, loaded, handles
// the main window's activation after a day book shown at once over it.
class BlockedFocus : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t target = XCB_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN: {
            // A keyboard grab's focus (a menu's) is the program's own doing, and one told only
            // because the pointer is over the window (the focus on the root) gives it no keys.
            const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
            if (focus->mode == XCB_NOTIFY_MODE_NORMAL && focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
                target = focus->event;
                FocusReached(QWidget::find(WId(target)));
            }
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto *client = static_cast<const xcb_client_message_event_t *>(message);
            if (client->format == 32 && client->type == X11Atom(m_protocols, "WM_PROTOCOLS")
                && client->data.data32[0] == X11Atom(m_takeFocus, "WM_TAKE_FOCUS"))
                target = client->window;
            break;
        }
        default:
            break;
        }
        if (target == XCB_NONE)
            return false;
        QWidget *modal = QApplication::activeModalWidget();
        QWidget *window = QWidget::find(WId(target));
        if (!modal || !window || !window->isWindow() || !blockedBy(window, modal))
            return false;
        // Passed to a blocked window after the program had asked for the modal one (a box gave
        // the focus back to it, or it was just shown): the modal window asks for it once more.
        if (QWidget *asked = FocusAskedFor(); asked == modal)
            QTimer::singleShot(0, asked, [asked] { asked->activateWindow(); });
        return true;
    }

private:
    // As Qt's modality sees it: the modal window and the windows it opened are not blocked.
    static bool blockedBy(QWidget *window, QWidget *modal)
    {
        for (const QWidget *widget = window; widget; widget = widget->parentWidget())
            if (widget == modal)
                return false;
        for (const QWindow *handle = window->windowHandle(); handle; handle = handle->transientParent())
            if (handle == modal->windowHandle())
                return false;
        return true;
    }

    xcb_atom_t m_protocols = XCB_NONE;
    xcb_atom_t m_takeFocus = XCB_NONE;
};

} // namespace

void InstallMinimiseTogether()
{
    qApp->installEventFilter(new MinimiseTogether(qApp));
    qApp->installNativeEventFilter(new BlockedFocus(qApp));
}

void MinimizeApplication()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible() && !window->isMinimized())
            window->showMinimized();
}

void RestoreApplication(QWidget *onTop)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible() && window->isMinimized())
            window->showNormal();
    onTop->raise();
    onTop->activateWindow();
}

} // namespace platform
