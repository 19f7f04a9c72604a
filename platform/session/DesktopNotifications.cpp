/*
 * Talks to the notification server with blocking calls and passes its signals on as Qt signals.
 * The number that show() returns ties a notification to close() and to the later signals. Signals
 * are passed on with whatever number they carry, so a listener has to compare it with its own. An
 * unanswered call turns into false or an empty result, and serverAppeared tells when asking again
 * is worthwhile.
 */
#include "platform/session/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace platform {

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// A server the bus starts on the first call may take a while; one that hangs must not stop the
// program for ever.
constexpr int answerWithinMs = 10000;
// The type matters as much as the number: a uchar travels as a D-Bus byte, which is the type the
// urgency hint has.
constexpr uchar criticalUrgency = 2;
constexpr int neverExpires = 0;

// Holds up the calling thread until an answer or the time limit. A failure comes back as a message
// of another type than ReplyMessage, so callers check the type before they read it.
QDBusMessage call(const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, answerWithinMs);
}
} // namespace

DesktopNotifications::DesktopNotifications(const QString &program, QObject *parent)
    : QObject(parent), m_program(program)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // These connections are made by text, so a slot's name and argument types must stay in step
    // with the strings here; the compiler does not check them.
    bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
    auto *watcher = new QDBusServiceWatcher(service, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &DesktopNotifications::serverAppeared);
}

bool DesktopNotifications::offersActions()
{
    const QDBusMessage answer = call(QStringLiteral("GetCapabilities"));
    // An error message may carry its text as an argument, so a non-empty list alone does not prove
    // a reply.
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
           answer.arguments().constFirst().toStringList().contains(QStringLiteral("actions"));
}

std::optional<unsigned> DesktopNotifications::show(const Notification &notification)
{
    QVariantMap hints;
    if (notification.critical)
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(criticalUrgency));
    if (!notification.desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), notification.desktopEntry);
    // The types and order of these eight values make up the call's D-Bus signature. A timeout of
    // -1 leaves the time to the server.
    const QDBusMessage answer =
        call(QStringLiteral("Notify"),
             {m_program, uint(notification.replaces), notification.icon, notification.summary, notification.body,
              notification.actions, hints, notification.critical ? neverExpires : -1});
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return std::nullopt;
    return answer.arguments().constFirst().toUInt();
}

void DesktopNotifications::close(unsigned id)
{
    // The answer is dropped, but the call still waits for it.
    call(QStringLiteral("CloseNotification"), {uint(id)});
}

void DesktopNotifications::onActionInvoked(uint id, const QString &key)
{
    emit actionInvoked(id, key);
}

// The reason is dropped here, so listeners cannot tell a dismissal from an expiry.
void DesktopNotifications::onClosed(uint id, uint)
{
    emit closed(id);
}

} // namespace platform
