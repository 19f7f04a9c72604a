// What one look at the clock tells, against fixed moments: a time due now, a time passed while
// no run watched (told as missed), a notice its record's time overtook (never told), a notice
// missed before a time still to come (told late), a line written after its time (no alarm), a
// put-off notification that is due, and the moment of the next look.
#include "notify/Alerts.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A fixed offset of three hours has no daylight saving changes and needs no time zone data. Zone
// and day must stay above the alerts list, which is built from them in order of definition at
// start-up.
const QTimeZone zone(3 * 3600);
const QDate day(2026, 12, 18);

// The clock text needs its seconds: one that does not fit the format gives an invalid time, which
// QDateTime turns into midnight instead of failing.
QDateTime at(const QString &clock)
{
    return QDateTime(day, QTime::fromString(clock, u"HH:mm:ss"_s), zone);
}

// Two records, at 10:00 and 15:30, told 15 minutes before as well.
const QList<Alert> alerts =
    AlertsOf({{day, QTime(10, 0), u"врач"_s, u"10:00 врач"_s}, {day, QTime(15, 30), u"поезд"_s, u"15:30 поезд"_s}}, 15,
             zone);

// "10:00 at", "15:30 notice": the alerts by their record's time and kind.
QString nameOf(const Alert &alert)
{
    // The time is the record's, not the moment the alert falls due: the notice due at 09:45 is
    // named "10:00 notice".
    return alert.record.time.toString(u"HH:mm"_s) + (alert.kind == AlertKind::Notice ? u" notice"_s : u" at"_s);
}

// Keeps the order of the list, so the comparisons below check the order of the alerts as well as
// their names.
QStringList namesOf(const QList<Alert> &found)
{
    QStringList names;
    for (const Alert &alert : found)
        names << nameOf(alert);
    return names;
}

// A name that fits no alert is dropped silently, so a misspelt one in a row gives a smaller set,
// not an error.
QSet<QString> keysNamed(const QStringList &names)
{
    QSet<QString> keys;
    for (const Alert &alert : alerts)
        if (names.contains(nameOf(alert)))
            keys << alert.key;
    return keys;
}
} // namespace

// Both tests hand LookAt the whole situation, the current time included, so no row waits for a
// real clock or depends on the row before it.
class TestAlerts : public QObject {
    Q_OBJECT
private slots:
    void aLook_data()
    {
        // Plain literals in the rows are stored as QString, which is why the time columns have
        // that type.
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("lastLook"); // empty: no run ever watched
        QTest::addColumn<bool>("firstLook");
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("tell");
        QTest::addColumn<QStringList>("missed");
        QTest::addColumn<QStringList>("passed");
        QTest::addColumn<QString>("next");
        const QStringList all{"10:00 notice", "10:00 at", "15:30 notice", "15:30 at"};
        // The next look is at the first notice: 10:00 less 15 minutes is 09:45.
        QTest::newRow("nothing due yet") << "09:00:00" << "08:59:00" << false << all << QStringList{} << QStringList{}
                                         << QStringList{} << QStringList{} << "09:45:00";
        // An alert is due at its exact moment, not only after it.
        QTest::newRow("a notice due") << "09:45:00" << "09:44:00" << false << all << QStringList{}
                                      << QStringList{"10:00 notice"} << QStringList{} << QStringList{} << "10:00:00";
        QTest::newRow("a time due, its notice told") << "10:00:00" << "09:59:00" << false << all
                                                     << QStringList{"10:00 notice"} << QStringList{"10:00 at"}
                                                     << QStringList{} << QStringList{} << "15:15:00";
        // Both 09:45 and 10:00 went by since the last look. The run was already watching, so the
        // time is told as usual and not as missed, while its notice has nothing left to announce.
        QTest::newRow("a notice overtaken by its time, after a suspend")
            << "10:05:00" << "09:30:00" << false << all << QStringList{} << QStringList{"10:00 at"} << QStringList{}
            << QStringList{"10:00 notice"} << "15:15:00";
        // The same gap on a run's first look: 10:00 lies between the last look at 08:00 and now,
        // so it counts as missed.
        QTest::newRow("missed while off, told at log-on")
            << "12:00:00" << "08:00:00" << true << QStringList{} << QStringList{} << QStringList{}
            << QStringList{"10:00 at"} << QStringList{"10:00 notice"} << "15:15:00";
        // The notice fell due at 15:15, between the two looks, but its record is still ten minutes
        // off, so it goes to tell and not to missed.
        QTest::newRow("a notice missed while off, its time to come: told late")
            << "15:20:00" << "15:00:00" << true << QStringList{} << QStringList{"10:00 notice", "10:00 at"}
            << QStringList{"15:30 notice"} << QStringList{} << QStringList{} << "15:30:00";
        // With no last look there is no span in which 10:00 could have been missed, so it appears
        // in none of the three lists.
        QTest::newRow("the first run ever misses nothing it never watched")
            << "12:00:00" << QString() << true << QStringList{} << QStringList{} << QStringList{} << QStringList{}
            << QStringList{"10:00 notice"} << "15:15:00";
        // Nothing is known from the look before, and 10:00 is five minutes gone, so the time is
        // neither told nor missed.
        QTest::newRow("a line written after its time is no alarm")
            << "10:05:00" << "10:04:00" << false << QStringList{} << QStringList{} << QStringList{} << QStringList{}
            << QStringList{"10:00 notice"} << "15:15:00";
        // Also unknown until now, but only thirty seconds late, so it is still told.
        QTest::newRow("a line written within a minute of its time is told")
            << "10:00:30" << "10:00:00" << false << QStringList{} << QStringList{"10:00 notice"}
            << QStringList{"10:00 at"} << QStringList{} << QStringList{} << "15:15:00";
        // An empty next stands for an invalid QDateTime: no further look is needed.
        QTest::newRow("all told: nothing to wait for")
            << "16:00:00" << "15:59:00" << false << all << all << QStringList{} << QStringList{} << QStringList{}
            << QString();
    }
    void aLook()
    {
        QFETCH(QString, now);
        QFETCH(QString, lastLook);
        QFETCH(bool, firstLook);
        QFETCH(QStringList, known);
        QFETCH(QStringList, told);
        QFETCH(QStringList, tell);
        QFETCH(QStringList, missed);
        QFETCH(QStringList, passed);
        QFETCH(QString, next);
        // An empty last look is passed as an invalid QDateTime and not through at(), which would
        // make midnight of it.
        const Look look = LookAt(alerts, {.now = at(now),
                                          .lastLook = lastLook.isEmpty() ? QDateTime() : at(lastLook),
                                          .firstLook = firstLook,
                                          .known = keysNamed(known),
                                          .told = keysNamed(told),
                                          .putOff = {}});
        QCOMPARE(namesOf(look.tell), tell);
        QCOMPARE(namesOf(look.missed), missed);
        QCOMPARE(namesOf(look.passed), passed);
        QCOMPARE(look.next, next.isEmpty() ? QDateTime() : at(next));
    }

    void putOff_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("due");
        QTest::addColumn<QString>("next");
        // One second early, and the put-off moment comes before the 15:15 notice, so it sets the
        // next look.
        QTest::newRow("not yet: the next look is at it") << "10:09:59" << false << "10:10:00";
        QTest::newRow("at its moment") << "10:10:00" << true << "15:15:00";
        // Fifty minutes late it is still due: a put-off notification does not lapse as an
        // overtaken notice does.
        QTest::newRow("overdue after a suspend") << "11:00:00" << true << "15:15:00";
    }
    void putOff()
    {
        QFETCH(QString, now);
        QFETCH(bool, due);
        QFETCH(QString, next);
        const PutOff later{alerts[1].key, at(u"10:10:00"_s)};
        const QStringList morning{"10:00 notice", "10:00 at"};
        // The morning's alerts are told and the afternoon's are known but not yet due, so the
        // put-off is the only thing that can come up in this look.
        const Look look = LookAt(alerts, {.now = at(now),
                                          .lastLook = at(now).addSecs(-60),
                                          .firstLook = false,
                                          .known = keysNamed(morning + QStringList{"15:30 notice", "15:30 at"}),
                                          .told = keysNamed(morning),
                                          .putOff = {later}});
        // A due put-off comes back in its own list, and tell stays empty, so it is not announced
        // twice.
        QCOMPARE(look.putOffDue, due ? QList<PutOff>{later} : QList<PutOff>{});
        QCOMPARE(namesOf(look.tell), QStringList());
        QCOMPARE(look.next, at(next));
    }
};

QTEST_GUILESS_MAIN(TestAlerts)
#include "tst_alerts.moc"
