// The floor the notification service is measured against: a bare Qt program on the session bus
// that waits in its event loop for nothing, as the service waits between two times.
#include <QCoreApplication>
#include <QDBusConnection>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!QDBusConnection::sessionBus().isConnected())
        return 1;
    return app.exec();
}
