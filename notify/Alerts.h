#pragma once
// When the user is told of a timed record: at its time, and a chosen number of minutes before
// (the notice). Each look at the clock finds what is due; what was told is never told again.
#include "records/TimedRecords.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>

enum class AlertKind { Notice, AtTime };

struct Alert {
    TimedRecord record;
    AlertKind kind = AlertKind::AtTime;
    QDateTime moment;
    QString key; // the record's and the kind's, the same across runs
};

// The record's time, on its day.
QDateTime TimeOf(const Alert &alert);

// Names a timed record across runs: its day, its time and what its line says.
QString RecordKey(const TimedRecord &record);

// Every alert of the records, by moment: the notice (with `noticeMinutes` above 0) and the time.
QList<Alert> AlertsOf(const QList<TimedRecord> &records, int noticeMinutes, const QTimeZone &zone);

// A notification put off by the user until `moment`, of the record's time.
struct PutOff {
    QString key; // RecordKey
    QDateTime moment;
    friend bool operator==(const PutOff &, const PutOff &) = default;
};

// What one look at the clock sees.
struct LookBefore {
    QDateTime now;
    // The look before this one, or, at the first look of a run, the last moment an earlier run
    // was known to watch (invalid when none ever did).
    QDateTime lastLook;
    bool firstLook = false;
    QSet<QString> known;    // the alerts the look before saw
    QSet<QString> told;     // the alerts already told
    QList<PutOff> putOff;
};

struct Look {
    QList<Alert> tell;   // to tell now, by moment
    QList<Alert> missed; // passed while no run watched: told together
    QList<Alert> passed; // not to be told, ever: notices their time overtook
    QList<PutOff> putOffDue;
    QDateTime next;      // the next moment to look at; invalid when none is waited for
};

// An alert first seen after its moment (written, or synced in, late) is told only when seen
// within this long of it: a record written for an hour gone by is no alarm.
inline constexpr int lateSeenSeconds = 60;

Look LookAt(const QList<Alert> &alerts, const LookBefore &before);
