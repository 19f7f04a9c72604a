/*
 * Turns timed records into alerts and sorts them at each look at the clock. AlertsOf gives an
 * alert its moment and a key; LookAt compares these with the look before and with what was told,
 * and splits them into those to tell, those missed and those overtaken. Nothing is stored here:
 * the caller keeps the told and known keys and passes them to the next look.
 */
#include "notify/Alerts.h"

#include <QCryptographicHash>

#include <algorithm>

QString RecordKey(const TimedRecord &record)
{
    // Sixteen hex digits are 64 bits of the hash. A changed text, day or time makes a new key, so
    // the edited record counts as not yet told.
    const QByteArray line = QCryptographicHash::hash(record.what.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return record.date.toString(Qt::ISODate) + u' ' + record.time.toString(u"HH:mm") + u' ' + QLatin1String(line);
}

QList<Alert> AlertsOf(const QList<TimedRecord> &records, int noticeMinutes, const QTimeZone &zone)
{
    QList<Alert> alerts;
    QSet<QString> seen;
    for (const TimedRecord &record : records) {
        const QString key = RecordKey(record);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const QDateTime moment(record.date, record.time, zone);
        if (noticeMinutes > 0)
            alerts << Alert{record, AlertKind::Notice, moment.addSecs(-60 * noticeMinutes), key + QStringLiteral(" notice")};
        alerts << Alert{record, AlertKind::AtTime, moment, key + QStringLiteral(" at")};
    }
    std::stable_sort(alerts.begin(), alerts.end(), [](const Alert &a, const Alert &b) { return a.moment < b.moment; });
    return alerts;
}

QDateTime TimeOf(const Alert &alert)
{
    return QDateTime(alert.record.date, alert.record.time, alert.moment.timeZone());
}

namespace {
// True when the alert's moment falls in what this look covers.
bool isDue(const Alert &alert, const LookBefore &before)
{
    if (alert.moment > before.now)
        return false;
    const QDateTime lateLimit = before.now.addSecs(-lateSeenSeconds);
    // A known alert is due however late the look comes: last look 15:00, now 17:00, and a 15:30
    // alert is told. First seen at 17:00, it is not.
    if (before.firstLook || !before.known.contains(alert.key))
        return alert.moment > lateLimit;
    return alert.moment > before.lastLook;
}

// At a run's first look: a time that passed since the last run watched, not just now.
bool wasMissed(const Alert &alert, const LookBefore &before)
{
    return before.firstLook && alert.kind == AlertKind::AtTime && before.lastLook.isValid() &&
           alert.moment > before.lastLook && alert.moment <= before.now.addSecs(-lateSeenSeconds);
}
} // namespace

Look LookAt(const QList<Alert> &alerts, const LookBefore &before)
{
    Look look;
    const auto later = [&](const QDateTime &moment) {
        if (moment > before.now && (!look.next.isValid() || moment < look.next))
            look.next = moment;
    };
    for (const Alert &alert : alerts) {
        if (before.told.contains(alert.key))
            continue;
        const bool timePassed = TimeOf(alert) <= before.now;
        // The order of these tests matters: an overtaken notice must leave before isDue, or it
        // would be told along with its time.
        if (wasMissed(alert, before))
            look.missed << alert;
        else if (alert.kind == AlertKind::Notice && alert.moment <= before.now && timePassed)
            look.passed << alert;
        else if (alert.kind == AlertKind::Notice && before.firstLook && alert.moment <= before.now)
            look.tell << alert; // the notice of a time still to come, missed: told late
        else if (isDue(alert, before))
            look.tell << alert;
        else
            later(alert.moment);
    }
    for (const PutOff &putOff : before.putOff) {
        if (putOff.moment <= before.now)
            look.putOffDue << putOff;
        else
            later(putOff.moment);
    }
    return look;
}
