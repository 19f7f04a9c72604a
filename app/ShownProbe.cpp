/*
 * Filters the application's events until the named window is first painted, then reports the time
 * and asks the event loop to exit.
 */
#include "app/ShownProbe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class ShownProbe : public QObject {
public:
    ShownProbe(const QString &windowName, QObject *parent) : QObject(parent), m_windowName(windowName) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The filter sees every event of the program, so the cheap test of the type comes first;
        // m_seen keeps a second paint from reporting again.
        if (event->type() != QEvent::Paint || m_seen || object->objectName() != m_windowName)
            return false;
        auto *widget = qobject_cast<QWidget *>(object);
        // A child widget of the same name does not count.
        if (!widget || !widget->isWindow())
            return false;
        m_seen = true;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        // 12 s and 500 ns print as 12000000500.
        std::fprintf(stderr, "shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
        // After this paint, not inside it; exit() ends the modal loops as well as the main one.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    }

private:
    QString m_windowName;
    bool m_seen = false;
};

} // namespace

void InstallShownProbe()
{
    const QString windowName = qEnvironmentVariable("DELOPLAN_QUIT_WHEN_SHOWN");
    if (windowName.isEmpty())
        return;
    // The application is the parent and so deletes the probe.
    qApp->installEventFilter(new ShownProbe(windowName, qApp));
}
