#pragma once
// What the notifications of timed records have told, kept on this machine between runs (not in
// the data folder, which may be synced to a machine whose user has not been told): the alerts
// told, those put off, and the last moment a run watched the clock, so that the next run knows
// which times passed while none did.
#include "notify/Alerts.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

struct ToldState {
    QDateTime watched; // invalid when no run ever watched
    QSet<QString> told;
    QList<PutOff> putOff;

    // Forgets what was told of days before `date`: those days are never looked at again.
    void forgetBefore(QDate date);
};

// The state in `file`; an empty one when there is none, or it cannot be read (the worst that
// follows is a time told twice).
ToldState ReadToldState(const QString &file);

// Replaces the file, its folder made for the user alone when missing. False when it cannot be
// written.
bool WriteToldState(const QString &file, const ToldState &state);
