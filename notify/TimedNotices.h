#pragma once
// The service that tells the user of timed records at their time, with the program's windows
// closed: it reads the day files from today on, waits for the next time on the wall clock (no
// wake in between), sees the data folder and the settings change, and remembers what it told.
// What it tells goes to the desktop's notifications; where there is no server that offers
// actions, the reminder window shows the day instead.
#include "notify/Alerts.h"
#include "notify/ToldState.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

namespace platform {
class WallClock;
class DesktopNotifications;
} // namespace platform

struct NoticePlaces {
    QString dataFolder; // the working directory, where the day files are
    QString storeFile;  // the settings
    QString stateFile;  // what was told
    QString program;    // the planner, to open a day or show the reminder
};

class TimedNotices : public QObject {
    Q_OBJECT
public:
    TimedNotices(platform::WallClock &clock, platform::DesktopNotifications &notifications, NoticePlaces places,
                 QObject *parent = nullptr);

    // Reads the days and looks at the clock for the first time.
    void start();
    // Keeps the moment watched up to, for the next run, before the service ends.
    void stop();

private:
    void readDays();
    void look();
    void tell(const Alert &alert, const QString &lead = {});
    void tellMissed(const QList<Alert> &missed);
    bool canTell();
    void showReminder();
    void onAction(unsigned id, const QString &key);
    void save();
    const Alert *atTimeOf(const QString &recordKey) const;

    platform::WallClock &m_clock;
    platform::DesktopNotifications &m_notifications;
    NoticePlaces m_places;
    ToldState m_state;
    QList<TimedRecord> m_records;
    int m_noticeMinutes = 0;
    QList<Alert> m_alerts; // of the records, in the zone of the last look
    QSet<QString> m_known;
    QDateTime m_lastLook;
    bool m_firstLook = true;
    QList<Alert> m_missedUntold; // waiting for a notification server
    QHash<unsigned, QString> m_shown;       // notification → the record's key ("" for the missed list)
    QHash<QString, unsigned> m_shownRecord; // the record's key → its notification, to replace it
    QHash<unsigned, QDate> m_shownDay;
    QTimer m_settle; // lets a burst of changes to the folder end before the days are read
};
