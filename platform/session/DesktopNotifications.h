#pragma once
// The desktop's notifications, as every desktop's notification server takes them over the
// session bus (org.freedesktop.Notifications): a notification with actions the user presses,
// which come back as signals, as does its closing.
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

struct Notification {
    QString summary;
    QString body;
    QString icon;         // an icon theme's name
    QString desktopEntry; // the launcher's name, without ".desktop"
    QStringList actions;  // key, label, key, label…; the key "default" is the click on it
    bool critical = false; // stays until the user answers it
    unsigned replaces = 0; // a notification of this server shown before, to be replaced
};

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    // `program` is the name the server shows the notifications under.
    explicit DesktopNotifications(const QString &program, QObject *parent = nullptr);

    // True when a server answers and offers actions; it may be started by the bus on asking.
    bool offersActions();
    // The server's number for the shown notification; nothing when no server answered.
    std::optional<unsigned> show(const Notification &notification);
    void close(unsigned id);

signals:
    void actionInvoked(unsigned id, const QString &key);
    // The user dismissed it, it expired, or it was closed by a call.
    void closed(unsigned id);
    // A server came on the bus (the desktop started one after this program).
    void serverAppeared();

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &key);
    void onClosed(uint id, uint reason);

private:
    QString m_program;
};

} // namespace platform
