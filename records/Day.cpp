/*
 * Keeps one date's file as bytes in memory, shows them as text and turns edits of that text into
 * appends or rewrites. load() fills the bytes that the shown text and the edits work from, so it
 * comes first: a Day just built has none and stands at NoFile. rewrite() hands those bytes to
 * RewriteDayFile as proof of what the file held and has them updated after Written, while append()
 * adds to the file without touching them.
 */
#include "records/Day.h"

#include "platform/files/Files.h"
#include "records/DayText.h"
#include "records/FileReasons.h"

#include <QSet>

namespace {

QString dayFileOf(QDate date)
{
    const QString name = DayFileName(date);
    if (DayFileExists(name))
        return name;
    const QString russian = RussianDayFileName(date);
    return russian != name && DayFileExists(russian) ? russian : name;
}

} // namespace

Day::Day(QDate date) : m_date(date), m_fileName(dayFileOf(date)) {}

// The listed name is taken without asking the disk, so a conflict copy is read under its own name
// with its original's date.
Day::Day(const DatedDayFile &listed) : m_date(listed.date), m_fileName(listed.name) {}

Day::State Day::load()
{
    m_bytes.clear();
    m_failure.clear();
    // Read at once, without an existence test first: a search reads thousands of days, and the
    // read itself tells a missing file.
    try {
        m_bytes = ReadDayFile(m_fileName);
        return m_state = State::Records;
    } catch (const platform::FileError &error) {
        if (!DayFileExists(m_fileName))
            return m_state = State::NoFile;
        m_failure = ReasonOf(error);
        return m_state = State::Unreadable;
    }
}

bool Day::hasFile() const
{
    return DayFileExists(m_fileName);
}

QString Day::text() const
{
    return ShownText(m_bytes);
}

QString Day::lines() const
{
    QString text = WithLineFeeds(this->text());
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QByteArrayView Day::shownBytes() const
{
    return ShownBytes(m_bytes);
}

bool Day::shows(QStringView text) const
{
    return WithLineFeeds(text.toString()) == WithLineFeeds(this->text());
}

bool Day::changedOnDisk() const
{
    // Loading a copy leaves this day alone. The state is compared as well as the bytes because a
    // file that has appeared empty turns NoFile into Records while both byte arrays stay empty.
    Day now = *this;
    return now.load() != m_state || now.m_bytes != m_bytes;
}

bool Day::holdsRecords() const
{
    return m_state == State::Records && HoldsRecords(m_bytes);
}

DayOutcome Day::append(QStringView typed)
{
    const EncodedRecord record = EncodeRecord(typed);
    if (!record.unstorable.isEmpty())
        return {DayChange::Refused, record.unstorable};
    try {
        if (!AppendRecord(m_fileName, record.bytes))
            return {DayChange::TooLarge, QString()};
    } catch (const platform::FileError &error) {
        return {DayChange::WriteFailed, ReasonOf(error)};
    }
    return {DayChange::Written, QString()};
}

DayOutcome Day::rewrite(const QByteArray &editedBytes, BlankDay blank)
{
    DayChange change;
    try {
        change = RewriteDayFile(m_fileName, m_bytes, editedBytes, blank);
    } catch (const platform::FileError &error) {
        // the lock could not be had, or the replacement failed: the old file stays whole
        return {DayChange::WriteFailed, ReasonOf(error)};
    }
    // Empty bytes after Written mean either a removed file or one kept empty, so only then is the
    // disk asked.
    if (change == DayChange::Written)
        m_state = m_bytes.isEmpty() && !DayFileExists(m_fileName) ? State::NoFile : State::Records;
    return {change, QString()};
}

DayOutcome Day::removeShownRange(int from, int to)
{
    if (m_state == State::Unreadable)
        return {DayChange::Unreadable, m_failure};
    const DayOutcome outcome = rewrite(WithoutShownRange(m_bytes, from, to), BlankDay::Kept);
    if (outcome.change == DayChange::ChangedOnDisk)
        load();
    return outcome;
}

DayOutcome Day::replaceText(QStringView edited)
{
    if (m_state == State::Unreadable)
        return {DayChange::Unreadable, m_failure};
    if (shows(edited))
        return {DayChange::Written, QString()};
    const EncodedRecord record = EncodeRecord(edited);
    if (!record.unstorable.isEmpty())
        return {DayChange::Refused, record.unstorable};
    return rewrite(WithShownTextEdited(m_bytes, WithRecordEnding(edited)), BlankDay::Removed);
}

DayOutcome Day::appendNewRecordsOf(QStringView edited)
{
    const EncodedRecord record = EncodeRecord(edited);
    if (!record.unstorable.isEmpty())
        return {DayChange::Refused, record.unstorable};
    // The day stays as loaded until the records are written: an edit asked again meets the
    // changed file again, never overwrites it.
    Day now = *this;
    if (now.load() == State::Unreadable)
        return {DayChange::Unreadable, now.m_failure};
    // A record is added only if it is in neither set and was not met earlier in the edit. Loaded
    // A, B, file now A, B, C, edited A, B2, C, D, D: known starts as A, B, C, and B2 and D are
    // added, once each. The file keeps B beside B2.
    QSet<QString> known;
    for (const QString &untouched : RecordsOf(text()))
        known.insert(untouched);
    for (const QString &inFile : RecordsOf(now.text()))
        known.insert(inFile);
    QStringList added;
    for (const QString &typed : RecordsOf(edited)) {
        if (!known.contains(typed))
            added << typed;
        known.insert(typed);
    }
    DayOutcome outcome{DayChange::Written, QString()};
    if (!added.isEmpty()) {
        QString joined = added.join(QStringLiteral("\n\n"));
        joined.replace(u'\n', QStringLiteral("\r\n"));
        outcome = now.append(joined);
    }
    // append() left the copy's bytes as they were before the new records, hence the second load.
    // With nothing to add, the day still takes on the file as it is now.
    if (outcome.change == DayChange::Written) {
        *this = std::move(now);
        load();
    }
    return outcome;
}

// The disk is asked again, so a day under the Russian name stops matching once the locale's name
// has a file.
bool Day::isFileOf(QDate date) const
{
    return dayFileOf(date) == m_fileName;
}

// Only names are compared: under a format with two-digit years, dates a century apart share a
// file.
bool SameDayFile(QDate first, QDate second)
{
    return DayFileName(first) == DayFileName(second);
}

bool DayHasFile(QDate date)
{
    return Day(date).hasFile();
}

QString UnstorableInDays(QStringView text)
{
    return EncodeRecord(text).unstorable;
}
