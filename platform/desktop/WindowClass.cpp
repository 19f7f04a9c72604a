#include "platform/desktop/WindowClass.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace platform {

namespace {

void nameWindowClass(WId window, const QByteArray &name)
{
    // Other platforms (offscreen among them) may answer for X11 without being on an X display.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb") || name.isEmpty())
        return;
    const QByteArray instanceAndClass = name + '\0' + name + '\0';
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window), XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, uint32_t(instanceAndClass.size()), instanceAndClass.constData());
}

// A native window is made before it is first shown, so the window manager reads the class
// it is given here.
class WindowClass : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::WinIdChange)
            return false;
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || !widget->isWindow() || !widget->testAttribute(Qt::WA_WState_Created))
            return false;
        nameWindowClass(widget->winId(), QGuiApplication::desktopFileName().toLocal8Bit());
        if (widget->windowIconText().isEmpty())
            widget->setWindowIconText(QApplication::applicationName());
        return false;
    }
};

} // namespace

void InstallWindowClass()
{
    qApp->installEventFilter(new WindowClass(qApp));
}

} // namespace platform
