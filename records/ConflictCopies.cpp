#include "records/ConflictCopies.h"

#include "platform/files/Files.h"
#include "records/DayFile.h"
#include "records/DayText.h"
#include "records/FileReasons.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <string_view>
#include <tuple>

namespace {

const QString dayExtension = QStringLiteral(".day");

// What each engine puts after the name's stem, with the time of the conflict in it: the day's
// stem is the first capture, the time the others, read together as yyyyMMddHHmmss. Each pattern
// holds a literal mark that a name must contain before the pattern is tried: the names of
// ordinary day files, nearly all of them, never start the regular expression engine.
struct CopyPattern {
    QString mark;
    QRegularExpression name;
};

// The word every engine's mark holds: a listing after few days' copies looks for it alone, in
// the name's bytes, before any name is decoded.
constexpr std::string_view markedWord = "conflict";

const QList<CopyPattern> &copyPatterns()
{
    static const QList<CopyPattern> patterns{
        // Syncthing: the short id of the device that made the change last
        {QStringLiteral(".sync-conflict-"),
         QRegularExpression(QStringLiteral(R"(^(.+)\.sync-conflict-(\d{8})-(\d{6})-[A-Z0-9]{7}$)"))},
        // Nextcloud, and ownCloud since 2.5
        {QStringLiteral(" (conflicted copy "),
         QRegularExpression(QStringLiteral(R"(^(.+) \(conflicted copy (?:.+ )?(\d{4})-(\d{2})-(\d{2}) (\d{6})\)$)"))},
        // ownCloud before 2.5
        {QStringLiteral("_conflict-"), QRegularExpression(QStringLiteral(R"(^(.+)_conflict-(\d{8})-(\d{6})$)"))},
    };
    return patterns;
}

struct CopyName {
    QString original;
    QString madeAt; // yyyyMMddHHmmss, for the order of a day's copies
};

std::optional<CopyName> readCopyName(const QString &name)
{
    if (!name.endsWith(dayExtension))
        return std::nullopt;
    QString stem = name.chopped(dayExtension.size());
    std::optional<CopyName> copy;
    // A copy of a copy carries both engines' marks, the latest outermost.
    for (bool found = true; found;) {
        found = false;
        for (const CopyPattern &pattern : copyPatterns()) {
            if (!stem.contains(pattern.mark))
                continue;
            const QRegularExpressionMatch match = pattern.name.match(stem);
            if (!match.hasMatch())
                continue;
            QString madeAt;
            for (int part = 2; part <= match.lastCapturedIndex(); ++part)
                madeAt += match.captured(part);
            if (!copy)
                copy = CopyName{QString(), madeAt};
            stem = match.captured(1);
            found = true;
            break;
        }
    }
    if (copy)
        copy->original = stem + dayExtension;
    return copy;
}

} // namespace

bool MayBeConflictCopy(QByteArrayView name)
{
    // A plain scan: a search that prepares its needle would cost more than the name.
    return std::string_view(name.data(), size_t(name.size())).find(markedWord) != std::string_view::npos;
}

ConflictCopyGatherer::ConflictCopyGatherer(QDate today) : m_today(today) {}

void ConflictCopyGatherer::offer(const QString &name)
{
    if (const std::optional<CopyName> copy = readCopyName(name)) {
        if (const std::optional<DatedDayFile> day = DatedDayFileNamed(copy->original, m_today))
            m_copies.append({day->date, copy->madeAt, name});
    }
}

QList<ConflictCopyGatherer::Copy> ConflictCopyGatherer::inOrder() const
{
    QList<Copy> copies = m_copies;
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) {
        return std::tie(a.date, a.madeAt, a.name) < std::tie(b.date, b.madeAt, b.name);
    });
    return copies;
}

QHash<QDate, QStringList> ConflictCopyGatherer::byDate() const
{
    QHash<QDate, QStringList> byDate;
    for (const Copy &copy : inOrder())
        byDate[copy.date] << copy.name;
    return byDate;
}

namespace {

// The records of `copies` (their bytes) not among `known`, each once, in order.
QStringList newRecords(QSet<QString> known, const QList<QByteArray> &copies)
{
    QStringList added;
    for (const QByteArray &copy : copies) {
        for (const QString &record : RecordsOf(ShownText(copy))) {
            if (!known.contains(record))
                added << record;
            known.insert(record);
        }
    }
    return added;
}

QSet<QString> recordsIn(const QString &dayText)
{
    const QStringList records = RecordsOf(dayText);
    return QSet<QString>(records.cbegin(), records.cend());
}

// The records as one appended stretch: blank-line separated, CR LF line breaks.
QByteArray asAppended(const QStringList &records)
{
    QString joined = records.join(QStringLiteral("\n\n"));
    joined.replace(u'\n', QStringLiteral("\r\n"));
    return EncodeRecord(joined).bytes; // read from day files, so every character has its byte
}

JoinOutcome failed(JoinOutcome::Result result, const QString &file, const platform::FileError &error)
{
    return {result, file, ReasonOf(error)};
}

} // namespace

std::optional<QString> ConflictCopyOriginal(const QString &name)
{
    if (const std::optional<CopyName> copy = readCopyName(name))
        return copy->original;
    return std::nullopt;
}

CopiesRecords RecordsOnlyInCopies(const QString &dayText, const QStringList &copies)
{
    QList<QByteArray> read;
    for (const QString &copy : copies) {
        try {
            read << ReadDayFile(copy);
        } catch (const platform::FileError &error) {
            return {{}, copy, ReasonOf(error)};
        }
    }
    return {newRecords(recordsIn(dayText), read), QString(), QString()};
}

JoinOutcome JoinConflictCopies(QDate date, const QStringList &copies)
{
    if (copies.isEmpty())
        return {};
    const QString dayName = Day(date).fileName();
    try {
        const platform::WriteLock lock = LockDayFiles();
        QByteArray dayBytes;
        try {
            if (DayFileExists(dayName))
                dayBytes = ReadDayFile(dayName);
        } catch (const platform::FileError &error) {
            return failed(JoinOutcome::Result::Unreadable, dayName, error);
        }
        const CopiesRecords fromCopies = RecordsOnlyInCopies(ShownText(dayBytes), copies);
        if (!fromCopies.unreadable.isEmpty())
            return {JoinOutcome::Result::Unreadable, fromCopies.unreadable, fromCopies.failure};
        if (!fromCopies.records.isEmpty()) {
            const QByteArray joined = dayBytes
                                      + AppendedRecord(dayBytes.size(), dayBytes.isEmpty() ? 0 : dayBytes.back(),
                                                       asAppended(fromCopies.records));
            if (joined.size() > LargestDayFile)
                return {JoinOutcome::Result::TooLarge, dayName, QString()};
            ReplaceDayFile(dayName, joined);
        }
        // Only now that the day holds every record may the copies go: a run stopped here leaves
        // copies a second join finds nothing new in.
        const int added = int(fromCopies.records.size());
        for (const QString &copy : copies) {
            if (!platform::DeleteFile(copy)) {
                const platform::FileError kept(copy, platform::FileError::Cause::System, errno);
                return {JoinOutcome::Result::CopyKept, copy, ReasonOf(kept), added};
            }
        }
        return {JoinOutcome::Result::Joined, QString(), QString(), added};
    } catch (const platform::FileError &error) {
        // the lock could not be had, or the day could not be replaced: every file stays whole
        return failed(JoinOutcome::Result::WriteFailed, dayName, error);
    }
}
