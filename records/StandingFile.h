#pragma once
// The file of standing records in the data folder: plain UTF-8 text, one rule a line (see
// StandingRecord.h), comments and blank lines as the user left them. Its name is no date, so the
// clean-up never touches it and the Windows program does not see it. A line the program does not
// understand is kept as it stands; a file that is not UTF-8 text is never written.
#include "records/StandingRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

inline constexpr char StandingFileName[] = "standing.txt";

struct StandingLine {
    QString raw;                          // as it stands in the file, without its line break
    std::optional<StandingRecord> record; // none for a comment, a blank or a line not understood
    bool understood() const { return record.has_value() || IsStandingComment(raw); }
    QString problem() const { return ReadStandingLine(raw).problem; } // why it is not understood
};

struct StandingRecords {
    QList<StandingLine> lines;
    QString failure; // why the file could not be read (then nothing is ever written to it)

    // The numbers, from 1, of the lines that are neither rules nor comments.
    QList<int> notUnderstood() const;
    QList<StandingRecord> records() const;
};

// The file as it is now; no lines without one.
StandingRecords LoadStandingRecords();

// What a start's writing of occurrences did.
struct OccurrenceRun {
    int written = 0;          // records appended to day files
    QList<int> notUnderstood; // lines not understood that were not reported before
    QString failure;          // why something could not be written or read, in Russian; empty when all went
};

// Which rules a run writes the occurrences of: every one (a start of the planner), or those whose
// text begins with a time of day (the notification service, which tells them at that time).
enum class Occurrences { All, AtATime };

// Writes every occurrence that has come near by `today` into its day file, as an ordinary record
// appended as the record dialog does: one on today or tomorrow, or one whose notice begins (then
// today's file also gets a record that tells how soon). Each rule then remembers the occurrence
// it wrote, so that it is written once, a removed one never comes back, and one missed while the
// program did not run is not written after its day. Two copies at once write it once.
OccurrenceRun WriteComingOccurrences(QDate today, Occurrences which = Occurrences::All);

// A standing record coming on a day whose occurrence is not written yet: shown where the user
// looks ahead, never written from there.
struct ComingRecord {
    QString text;   // as the occurrence will be written
    QString period; // "каждый год", "по вторникам"
};
QList<ComingRecord> ComingOn(const QList<StandingRecord> &records, QDate date, QDate today);

// Changes the file under the lock, as it is then: `change` gets the lines and may edit them;
// the file is written when it returns true. Empty when done, else why not, in Russian.
QString ChangeStandingRecords(const std::function<bool(QList<StandingLine> &)> &change);
