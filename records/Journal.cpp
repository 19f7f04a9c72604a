/*
 * Lists the data folder once and from that listing puts together each day as shown: its own file,
 * the records only its copies hold and the standing records coming on it. The makers for dates,
 * days and the whole folder go through list(), while ofSearch takes over copies already gathered.
 * Only whole() fills m_days, so dayFiles and forEachDay depend on it. Names stay as listed, but
 * the day files are read at each call; the standing records are loaded once and kept.
 */
#include "records/Journal.h"

#include "records/DayText.h"
#include "records/RememberedCopies.h"

#include <algorithm>

QStringList DayAsShown::records() const
{
    return RecordsOf(day.text()) + fromCopies;
}

QList<TimedRecord> DayAsShown::timed() const
{
    // The two texts are read apart, so a copy's line follows the day's own even when its time is
    // earlier. The empty line between the copies' records keeps them separate.
    return TimedRecordsOf(day.date(), day.text())
           + TimedRecordsOf(day.date(), fromCopies.join(QStringLiteral("\n\n")));
}

bool DayAsShown::holdsRecords() const
{
    return day.holdsRecords() || !fromCopies.isEmpty() || !coming.isEmpty();
}

Journal::Journal(QDate today) : m_today(today) {}

Journal Journal::ofDates(const QList<QDate> &dates, QDate today)
{
    Journal journal(today);
    const QSet<QDate> wanted(dates.cbegin(), dates.cend());
    journal.list([&](QDate date) { return wanted.contains(date); }, false);
    return journal;
}

Journal Journal::ofDays(QDate first, QDate last, QDate today)
{
    Journal journal(today);
    journal.list([&](QDate date) { return date >= first && date <= last; }, false);
    return journal;
}

Journal Journal::whole(QDate today)
{
    Journal journal(today);
    journal.list([](QDate) { return true; }, true);
    return journal;
}

Journal Journal::ofSearch(QHash<QDate, QStringList> copies, QDate today)
{
    Journal journal(today);
    journal.m_copies = std::move(copies);
    return journal;
}

void Journal::list(const std::function<bool(QDate)> &wantedCopy, bool everyDay)
{
    ConflictCopyGatherer copies(m_today);
    QSet<QDate> namedInLocale;
    // A look at a few dates needs only the copies' names: those of a folder unchanged since its
    // last listing are remembered.
    const std::optional<platform::FolderState> folder = everyDay ? std::nullopt : platform::WorkingFolderState();
    const std::optional<QStringList> remembered = folder ? RememberedCopyNames(*folder) : std::nullopt;
    QStringList copyNames;
    const auto wantedName = [everyDay](QByteArrayView name) { return everyDay || MayBeConflictCopy(name); };
    if (remembered)
        copyNames = *remembered;
    else
        ForEachDayFileName(wantedName, [&](QString &&name) {
            if (everyDay) {
                // On a whole look a day file is noted by date and format only; any other name goes
                // on to the gatherer, which picks out the copies.
                if (const std::optional<DatedDayFile> day = DatedDayFileNamed(name, m_today)) {
                    if (!day->russianName)
                        namedInLocale.insert(day->date);
                    m_days.append({day->date, day->russianName});
                    return true;
                }
            }
            copyNames << name;
            return true;
        });
    // A whole look has no `folder` state and remembers nothing: its `copyNames` also holds names
    // that were never checked for the mark of a copy.
    if (folder && !remembered)
        RememberCopyNames(*folder, copyNames);
    for (const QString &name : std::as_const(copyNames))
        copies.offer(name);
    // A Russian name stands for its date only where the locale's name has no file.
    m_days.removeIf([&](const ListedDay &day) { return day.russianName && namedInLocale.contains(day.date); });
    // forEachDay merges this list with the copies' dates and needs it in date order.
    std::sort(m_days.begin(), m_days.end(), [](const ListedDay &a, const ListedDay &b) { return a.date < b.date; });
    // Following the gatherer's order keeps each date's copies in the order they were made. A date
    // without copies gets no entry, which datesWithRecords relies on.
    for (const ConflictCopyGatherer::Copy &copy : copies.inOrder())
        if (wantedCopy(copy.date))
            m_copies[copy.date] << copy.name;
}

DatedDayFile Journal::fileOf(const ListedDay &listed) const
{
    // Listed only when its name is exactly the one its date has in that format.
    return {listed.date, listed.russianName ? RussianDayFileName(listed.date) : DayFileName(listed.date),
            listed.russianName};
}

QStringList Journal::copiesOf(QDate date) const
{
    return m_copies.value(date);
}

namespace {
DayAsShown shownDay(Day day, const QStringList &copies, const Journal &journal)
{
    // The values are matched to the fields of DayAsShown by position, so a field added there has
    // to be placed here too.
    DayAsShown shown{std::move(day), copies, {}, {}, {}, {}};
    // An unreadable day has no text to compare with, and every record of its copies would seem to
    // be missing from it.
    if (shown.day.state() != Day::State::Unreadable && !copies.isEmpty()) {
        CopiesRecords fromCopies = RecordsOnlyInCopies(shown.day.text(), copies);
        shown.fromCopies = std::move(fromCopies.records);
        shown.unreadableCopy = std::move(fromCopies.unreadable);
        shown.copyFailure = std::move(fromCopies.failure);
    }
    // Past days are left out first, so a look at past days alone never loads the standing records.
    if (shown.day.date() >= journal.today())
        shown.coming = ComingOn(journal.standing().records(), shown.day.date(), journal.today());
    return shown;
}
} // namespace

DayAsShown Journal::shown(QDate date) const
{
    Day day(date);
    day.load();
    return shownDay(std::move(day), copiesOf(date), *this);
}

DayAsShown Journal::shown(Day loaded) const
{
    // The date is read before the move, as `loaded` may be empty by the time the other arguments
    // are worked out.
    const QDate date = loaded.date();
    return shownDay(std::move(loaded), copiesOf(date), *this);
}

QList<QDate> Journal::datesWithRecords(QDate first, QDate last) const
{
    QList<QDate> dates;
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        Day day(date);
        // Copies alone mark the date, without a check that they hold anything the day file lacks.
        if ((day.load() == Day::State::Records && day.holdsRecords()) || m_copies.contains(date))
            dates.append(date);
    }
    return dates;
}

QList<DatedDayFile> Journal::dayFiles() const
{
    QList<DatedDayFile> files;
    files.reserve(m_days.size());
    for (const ListedDay &listed : m_days)
        files << fileOf(listed);
    return files;
}

// Merges two sorted lists, the day files and the dates of copies. With files on the 1st and 4th
// and copies on the 2nd and 4th, `take` gets the 1st, 2nd and 4th, the last with its copies.
void Journal::forEachDay(QDate first, QDate last, const std::function<bool(const DayAsShown &)> &take) const
{
    const auto inRange = [&](QDate date) {
        return (!first.isValid() || date >= first) && (!last.isValid() || date <= last);
    };
    // The dates of the copies with no day file of their own come in among the files' dates.
    QList<QDate> copiesAlone;
    for (auto copies = m_copies.cbegin(); copies != m_copies.cend(); ++copies)
        copiesAlone << copies.key();
    std::sort(copiesAlone.begin(), copiesAlone.end());
    auto alone = copiesAlone.cbegin();
    const auto takeCopiesBefore = [&](QDate date) {
        // An invalid date sets no limit and runs through all that remain. Dates out of range are
        // passed over, yet `alone` still moves on.
        for (; alone != copiesAlone.cend() && (!date.isValid() || *alone < date); ++alone)
            if (inRange(*alone) && !take(shownDay(Day(*alone), copiesOf(*alone), *this)))
                return false;
        return true;
    };
    for (const ListedDay &listed : m_days) {
        if (!takeCopiesBefore(listed.date))
            return;
        // This date's copies are shown with its file, so they must not come again as copies alone.
        if (alone != copiesAlone.cend() && *alone == listed.date)
            ++alone;
        if (!inRange(listed.date))
            continue;
        Day day(fileOf(listed));
        day.load();
        if (!take(shownDay(std::move(day), copiesOf(listed.date), *this)))
            return;
    }
    // Copies dated after the last day file are still waiting here. The answer is not needed, as
    // the walk ends anyway.
    takeCopiesBefore(QDate());
}

const StandingRecords &Journal::standing() const
{
    // Copies of a Journal made after this share the loaded records through the pointer.
    if (!m_standing)
        m_standing = std::make_shared<const StandingRecords>(LoadStandingRecords());
    return *m_standing;
}

JoinOutcome Journal::joinCopies(QDate date) const
{
    // Works on the copies found at the listing, and m_copies is left as it was: a new look is
    // needed to see the result.
    return JoinConflictCopies(date, copiesOf(date));
}
