#pragma once
// The journal: the set of days, beside Day, the model of one. It is every reader's one way into
// the data folder: it lists the folder once per look and gives each date "a day as shown": the
// day file's records, the records only its conflict copies hold (written on another machine, not
// joined yet), the standing records coming on it (not written yet, read-only) and the timed
// lines of them all. No reader lists the folder, sorts day files or joins copies itself.
//
// A look at a few dates pays for those days, not for the folder: of every other name only the
// bytes are glanced at, for the mark a sync engine gives a conflict copy, and nothing is decoded.
// A look at every day reads every name, and keeps of each day file only its date.
#include "records/ConflictCopies.h"
#include "records/Day.h"
#include "records/DayFile.h"
#include "records/StandingFile.h"
#include "records/TimedRecords.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct DayAsShown {
    Day day;                    // its own file, as loaded
    QStringList copies;         // its conflict copies, in the order they were made
    QStringList fromCopies;     // the records only the copies hold, each once, line breaks as "\n"
    QList<ComingRecord> coming; // standing records coming on it, not written yet
    QString unreadableCopy;     // a copy that could not be read (then `fromCopies` is empty)…
    QString copyFailure;        // …and why, in a few Russian words

    // The day's own records, then those only its copies hold.
    QStringList records() const;
    // Its own file's timed lines and its copies', in the order they stand.
    QList<TimedRecord> timed() const;
    // True when it shows anything: records of its own or of its copies, or coming ones.
    bool holdsRecords() const;
};

class Journal {
public:
    // A look at nothing yet: no days, no copies.
    Journal() = default;
    // A look at these dates only.
    static Journal ofDates(const QList<QDate> &dates, QDate today = QDate::currentDate());
    // A look at every date from `first` to `last`.
    static Journal ofDays(QDate first, QDate last, QDate today = QDate::currentDate());
    // A look at every day the folder keeps.
    static Journal whole(QDate today = QDate::currentDate());
    // The look a search took as it listed the folder for itself: the copies it gathered on the way.
    static Journal ofSearch(QHash<QDate, QStringList> copies, QDate today = QDate::currentDate());

    QDate today() const { return m_today; }
    // The date's conflict copies, in the order they were made.
    QStringList copiesOf(QDate date) const;
    // The date as shown, read now.
    DayAsShown shown(QDate date) const;
    // The same of a day already read (a search's).
    DayAsShown shown(Day loaded) const;
    // The dates from `first` to `last` whose day files hold records (an unreadable one holds none
    // that can be shown), or that have conflict copies: the bold days of a calendar.
    QList<QDate> datesWithRecords(QDate first, QDate last) const;

    // Of a look at every day: the day files, earliest first; a date's file in the Russian format
    // only where the locale's name has none, marked so.
    QList<DatedDayFile> dayFiles() const;
    // Of a look at every day: each day from `first` to `last` (an invalid date: no bound) that has
    // a file or conflict copies, as shown, earliest first, read one at a time, so that a reader of
    // every day holds one day at once; the walk ends when `take` answers false.
    void forEachDay(QDate first, QDate last, const std::function<bool(const DayAsShown &)> &take) const;

    // The standing records, read at the first asking, once per look.
    const StandingRecords &standing() const;

    // Adds the records of the date's conflict copies to its day file and removes them.
    JoinOutcome joinCopies(QDate date) const;

private:
    struct ListedDay {
        QDate date;
        bool russianName = false;
    };
    explicit Journal(QDate today);
    void list(const std::function<bool(QDate)> &wantedCopy, bool everyDay);
    DatedDayFile fileOf(const ListedDay &listed) const;

    QDate m_today;
    QList<ListedDay> m_days; // a look at every day only
    QHash<QDate, QStringList> m_copies;
    mutable std::shared_ptr<const StandingRecords> m_standing;
};
