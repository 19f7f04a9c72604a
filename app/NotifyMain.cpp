// deloplan-notify: the service of the user's session that tells of timed records at their time
// (a line of a record that begins with "15:30"), with the program's windows closed. Started by
// the user's service manager (deloplan-autostart notify on); it runs in the data folder, as the
// planner does, and ends when the session does.
#include "notify/TimedNotices.h"
#include "platform/files/UserFolders.h"
#include "platform/session/DesktopNotifications.h"
#include "platform/session/StopRequest.h"
#include "platform/session/WallClock.h"
#include "settings/StoreFile.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {
void complain(const char *message)
{
    std::fprintf(stderr, "deloplan-notify: %s\n", message);
}

// The data folder the planner's wrapper enters, made for the user alone when missing.
bool enterDataFolder(const QString &folder)
{
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder))
            return false;
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return QDir::setCurrent(folder);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Before the bus's thread starts: the end of the session reaches the event loop.
    platform::StopRequest stop;
    const QString dataFolder = platform::UserDataFolder() + QStringLiteral("/deloplan");
    if (!enterDataFolder(dataFolder)) {
        complain("нет доступа к папке данных.");
        return 1;
    }
    if (!QDBusConnection::sessionBus().isConnected()) {
        complain("нет шины сеанса (D-Bus): уведомлять некуда.");
        return 1;
    }
    platform::WallClock clock;
    platform::DesktopNotifications notifications(QStringLiteral("Делоплан"));
    TimedNotices notices(clock, notifications,
                         {.dataFolder = dataFolder,
                          .storeFile = SettingsStoreFile(),
                          .stateFile = platform::UserStateFolder() + QStringLiteral("/deloplan/told"),
                          .program = QCoreApplication::applicationDirPath() + QStringLiteral("/deloplan")});
    QObject::connect(&stop, &platform::StopRequest::requested, &app, [&] {
        notices.stop();
        app.quit();
    });
    QTimer::singleShot(0, &notices, &TimedNotices::start);
    return app.exec();
}
