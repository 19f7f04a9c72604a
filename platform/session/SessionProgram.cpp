/*
 * Starts a detached program with an environment in which it can find the user's display. The
 * process's own environment is the base, and the service manager is asked over the session bus
 * when that base names no display. If the manager does not answer, the program is still started
 * with the base alone.
 */
#include "platform/session/SessionProgram.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QProcessEnvironment>

namespace platform {

namespace {
// Nothing else is taken over from the manager's environment.
const QStringList displayVariables{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                   QStringLiteral("XAUTHORITY"), QStringLiteral("XDG_SESSION_TYPE"),
                                   QStringLiteral("XDG_CURRENT_DESKTOP")};

// The environment the user's service manager gives the services it starts now, as
// `systemctl --user show-environment` prints it; empty where none answers.
QStringList managerEnvironment()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.systemd1"), QStringLiteral("/org/freedesktop/systemd1"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask.setArguments({QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("Environment")});
    const QDBusMessage answer = QDBusConnection::sessionBus().call(ask, QDBus::Block, 5000);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return {};
    // The property arrives wrapped in a D-Bus variant, which has to be opened before the list can
    // be read.
    return answer.arguments().constFirst().value<QDBusVariant>().variant().toStringList();
}

QProcessEnvironment sessionEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Either variable is enough, and it spares the blocking call to the bus.
    if (environment.contains(QStringLiteral("DISPLAY")) || environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        return environment;
    for (const QString &assignment : managerEnvironment()) {
        // The split is at the first equals sign, so later ones stay in the value: "DISPLAY=:0" has
        // it at 7 and gives "DISPLAY" and ":0". An entry with no sign or no name fails the test
        // below.
        const qsizetype equals = assignment.indexOf(u'=');
        const QString name = assignment.left(equals);
        // The manager's value replaces one this process already has under the same name.
        if (equals > 0 && displayVariables.contains(name))
            environment.insert(name, assignment.mid(equals + 1));
    }
    return environment;
}
} // namespace

bool StartSessionProgram(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(sessionEnvironment());
    process.setStandardInputFile(QProcess::nullDevice());
    // The program outlives this local QProcess. True tells that it was started, not how it fared
    // afterwards.
    return process.startDetached();
}

} // namespace platform
