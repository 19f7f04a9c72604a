#include "records/StandingFile.h"

#include "platform/files/Files.h"
#include "platform/files/WriteLock.h"
#include "records/Day.h"
#include "records/FileReasons.h"
#include "records/TimedRecords.h"

#include <QSet>
#include <QStringDecoder>

namespace {

// Held while the rules are read and their occurrences written, so that two copies started at
// once write each occurrence once. Taken before the day files' lock, never after it.
const QString standingLock = QStringLiteral(".deloplan-standing.lock");
const QString rewriteTag = QStringLiteral("deloplan");
// The not-understood lines already reported, so that each is told once.
const QString reportedFile = QStringLiteral(".standing.txt.reported");

QString fileName()
{
    return QString::fromLatin1(StandingFileName);
}

const QString unreadable = QStringLiteral("файл повторяющихся записей «%1» не прочитать: %2");

StandingRecords parsed(const QByteArray &bytes)
{
    StandingRecords records;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        records.failure = unreadable.arg(fileName(), QStringLiteral("это не текст UTF-8"));
        return records;
    }
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return records;
    for (const QString &raw : text.split(u'\n'))
        records.lines.append({raw, ParseStandingRecord(raw)});
    return records;
}

StandingRecords load()
{
    if (!platform::FileExists(fileName()))
        return {};
    try {
        return parsed(platform::ReadWholeFile(fileName(), LargestDayFile));
    } catch (const platform::FileError &error) {
        StandingRecords records;
        records.failure = unreadable.arg(fileName(), ReasonOf(error));
        return records;
    }
}

QByteArray bytesOf(const QList<StandingLine> &lines)
{
    QByteArray bytes;
    for (const StandingLine &line : lines)
        bytes += line.raw.toUtf8() + '\n';
    return bytes;
}

void save(const QList<StandingLine> &lines)
{
    platform::RemoveUnfinishedReplacements(fileName(), rewriteTag);
    platform::ReplaceFileThroughHidden(fileName(), bytesOf(lines), rewriteTag);
}

// Appends an occurrence and, days ahead, the notice of it to today's file; false when a day
// could not take it, with why in `failure`.
bool writeOccurrence(const StandingRecord &record, QDate occurrence, QDate today, QString &failure)
{
    const auto append = [&](QDate date, const QString &text) {
        const DayOutcome outcome = Day(date).append(text);
        if (outcome.change == DayChange::Written)
            return true;
        failure = outcome.change == DayChange::Refused
                      ? QStringLiteral("в повторяющейся записи «%1» есть знаки, которых нельзя сохранить: %2")
                            .arg(record.text, outcome.detail)
                      : QStringLiteral("запись «%1» не удалось добавить к дню %2: %3")
                            .arg(record.text, occurrence.toString(QStringLiteral("dd.MM.yyyy")), outcome.detail);
        return false;
    };
    if (!append(occurrence, OccurrenceText(record, occurrence)))
        return false;
    return today.daysTo(occurrence) <= 1 || append(today, NoticeText(record, occurrence, today));
}

bool isWrittenBy(const StandingRecord &record, Occurrences which)
{
    return which == Occurrences::All || TimedLineOf(record.text);
}

// The first occurrence a start on `today` would write of the rule, if any has come near.
std::optional<QDate> dueOccurrence(const StandingRecord &record, QDate today)
{
    const QDate horizon = today.addDays(std::max(1, record.noticeDays));
    const QDate from = record.written.isValid() ? std::max(today, record.written.addDays(1)) : today;
    const std::optional<QDate> next = NextOccurrence(record, from);
    return next && *next <= horizon ? next : std::nullopt;
}

// True when a start on `today` has something to write or tell. Read line by line without the
// lock and without keeping the lines, so that a log-on with nothing near costs next to nothing.
bool hasWorkFor(QDate today, Occurrences which)
{
    QByteArray bytes;
    try {
        bytes = platform::ReadWholeFile(fileName(), LargestDayFile);
    } catch (const platform::FileError &) {
        return true; // to be told
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return true;
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        if (IsStandingComment(line))
            continue;
        const std::optional<StandingRecord> record = ParseStandingRecord(line);
        if (which == Occurrences::All && !record)
            return true; // to be told
        if (record && isWrittenBy(*record, which) && dueOccurrence(*record, today))
            return true;
    }
    return false;
}

// The not-understood lines not yet told, and the file that remembers them brought up to date.
QList<int> newlyNotUnderstood(const StandingRecords &records)
{
    QSet<QString> reported;
    if (platform::FileExists(reportedFile)) {
        try {
            for (const QString &line : QString::fromUtf8(platform::ReadWholeFile(reportedFile)).split(u'\n'))
                reported.insert(line);
        } catch (const platform::FileError &) {
        }
    }
    QList<int> fresh;
    QByteArray remembered;
    for (const int number : records.notUnderstood()) {
        const QString &raw = records.lines[number - 1].raw;
        if (!reported.contains(raw))
            fresh << number;
        remembered += raw.toUtf8() + '\n';
    }
    if (!fresh.isEmpty()) {
        try {
            platform::ReplaceFileThroughHidden(reportedFile, remembered, rewriteTag);
        } catch (const platform::FileError &) {
            // told again next time: nothing is lost by that
        }
    }
    return fresh;
}

} // namespace

QList<int> StandingRecords::notUnderstood() const
{
    QList<int> numbers;
    for (qsizetype at = 0; at < lines.size(); ++at)
        if (!lines[at].understood())
            numbers << int(at + 1);
    return numbers;
}

QList<StandingRecord> StandingRecords::records() const
{
    QList<StandingRecord> found;
    for (const StandingLine &line : lines)
        if (line.record)
            found << *line.record;
    return found;
}

StandingRecords LoadStandingRecords()
{
    return load();
}

OccurrenceRun WriteComingOccurrences(QDate today, Occurrences which)
{
    OccurrenceRun run;
    if (!platform::FileExists(fileName()) || !hasWorkFor(today, which))
        return run;
    try {
        const platform::WriteLock lock(standingLock);
        StandingRecords records = load();
        if (!records.failure.isEmpty()) {
            run.failure = records.failure;
            return run;
        }
        // The lines not understood are the windows' to tell.
        if (which == Occurrences::All)
            run.notUnderstood = newlyNotUnderstood(records);
        bool changed = false;
        for (StandingLine &line : records.lines) {
            if (!line.record || !isWrittenBy(*line.record, which))
                continue;
            StandingRecord &record = *line.record;
            for (std::optional<QDate> next = dueOccurrence(record, today); next; next = dueOccurrence(record, today)) {
                if (!writeOccurrence(record, *next, today, run.failure))
                    break;
                record.written = *next;
                line.raw = StandingRecordLine(record);
                ++run.written;
                changed = true;
            }
        }
        if (changed)
            save(records.lines);
    } catch (const platform::FileError &error) {
        run.failure = unreadable.arg(fileName(), ReasonOf(error));
    }
    return run;
}

QList<ComingRecord> ComingOn(const QList<StandingRecord> &records, QDate date, QDate today)
{
    QList<ComingRecord> coming;
    if (date < today)
        return coming;
    for (const StandingRecord &record : records) {
        if (record.written.isValid() && date <= record.written)
            continue;
        if (NextOccurrence(record, date) == date)
            coming.append({OccurrenceText(record, date), PeriodWords(record)});
    }
    return coming;
}

QString ChangeStandingRecords(const std::function<bool(QList<StandingLine> &)> &change)
{
    try {
        const platform::WriteLock lock(standingLock);
        StandingRecords records = load();
        if (!records.failure.isEmpty())
            return records.failure;
        if (change(records.lines))
            save(records.lines);
        return QString();
    } catch (const platform::FileError &error) {
        return QStringLiteral("файл повторяющихся записей «%1» не удалось записать: %2")
            .arg(fileName(), ReasonOf(error));
    }
}
