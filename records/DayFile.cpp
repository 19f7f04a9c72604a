#include "records/DayFile.h"

#include "platform/files/Files.h"
#include "platform/files/WriteLock.h"
#include "platform/text/ShortDateFormat.h"
#include "platform/text/Win1251.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// A text area takes seconds per ten megabytes to fill and several times the file in memory: a
// larger day file is reported as unreadable, and left as it is, rather than hang the reminder.
constexpr qint64 largestDayFile = 16 * 1024 * 1024;

// Appends and rewrites of day files hold this lock in the working directory: a lock on a day
// file itself would not hold across the rename that replaces it.
const QString dayFilesLock = QStringLiteral(".deloplan.lock");

// The byte offset of a text-area position in the shown part of a day file.
qsizetype byteOffsetOf(const QByteArray &dayBytes, int position)
{
    const qsizetype shownEnd = ShownBytes(dayBytes).size();
    qsizetype offset = 0;
    for (int i = 0; i < position && offset < shownEnd; ++i) {
        const bool crLf = dayBytes[offset] == '\r' && offset + 1 < shownEnd && dayBytes[offset + 1] == '\n';
        offset += crLf ? 2 : 1;
    }
    return offset;
}

// The file as it is now, empty when there is none; nothing when it cannot be read.
std::optional<QByteArray> bytesNow(const QString &name)
{
    if (!platform::FileExists(name))
        return QByteArray();
    try {
        return platform::ReadWholeFile(name);
    } catch (const platform::FileError &) {
        return std::nullopt;
    }
}

bool isBlankOrLineBreak(char byte)
{
    constexpr char noBreakSpace = '\xA0';
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == noBreakSpace;
}

// The stem keeps the dot before "day": only a format whose separator is "." can read it.
QString stemOf(const QString &name)
{
    return name.left(name.size() - 3);
}

} // namespace

QString DayFileName(QDate date)
{
    return platform::ShortDateFormat::system().format(date) + QStringLiteral(".day");
}

std::optional<QDate> DayFileDate(const QString &name, QDate today)
{
    if (!name.endsWith(QStringLiteral(".day"), Qt::CaseInsensitive))
        return std::nullopt;
    const std::optional<QDate> date = platform::ShortDateFormat::system().parse(stemOf(name), today);
    if (!date || DayFileName(*date) != name)
        return std::nullopt;
    return date;
}

QList<DatedDayFile> ListDayFiles()
{
    QList<DatedDayFile> days;
    // The clock asked once: each asking reads the time zone anew.
    const QDate today = QDate::currentDate();
    for (const QString &name : platform::ListFiles(QStringLiteral("*.day"))) {
        if (const std::optional<QDate> date = DayFileDate(name, today))
            days.append({*date, name});
    }
    std::sort(days.begin(), days.end(), [](const DatedDayFile &a, const DatedDayFile &b) { return a.date < b.date; });
    return days;
}

bool DayFileExists(const QString &name)
{
    return platform::FileExists(name);
}

QByteArray ReadDayFile(const QString &name)
{
    return platform::ReadWholeFile(name, largestDayFile);
}

QByteArrayView ShownBytes(const QByteArray &dayBytes)
{
    const qsizetype zero = dayBytes.indexOf('\0');
    return QByteArrayView(dayBytes).first(zero < 0 ? dayBytes.size() : zero);
}

QString ShownText(const QByteArray &dayBytes)
{
    return platform::FromWin1251(ShownBytes(dayBytes));
}

QString WithLineFeeds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(lineBreak, u'\n');
    return text;
}

bool HoldsRecords(const QByteArray &dayBytes)
{
    const QByteArrayView shown = ShownBytes(dayBytes);
    return !std::all_of(shown.begin(), shown.end(), isBlankOrLineBreak);
}

EncodedRecord EncodeRecord(QStringView text)
{
    QString unstorable = platform::UnencodableInWin1251(text);
    if (!unstorable.isEmpty())
        return {QByteArray(), std::move(unstorable)};
    return {platform::ToWin1251(text), QString()};
}

void AppendRecord(QDate date, const QByteArray &record)
{
    const platform::WriteLock lock(dayFilesLock);
    platform::AppendToFile(DayFileName(date), record + RecordSeparator);
}

QByteArray WithoutShownRange(const QByteArray &dayBytes, int from, int to)
{
    const qsizetype start = byteOffsetOf(dayBytes, from);
    const qsizetype end = byteOffsetOf(dayBytes, to);
    return dayBytes.first(start) + dayBytes.sliced(end);
}

QByteArray WithShownTextEdited(const QByteArray &dayBytes, QStringView edited)
{
    // Both texts in area positions: one character for each line break, whatever its bytes.
    const QString before = WithLineFeeds(ShownText(dayBytes));
    const QString after = WithLineFeeds(edited.toString());
    const qsizetype longest = std::min(before.size(), after.size());
    qsizetype same = 0;
    while (same < longest && before[same] == after[same])
        ++same;
    qsizetype sameAtEnd = 0;
    while (sameAtEnd < longest - same && before[before.size() - 1 - sameAtEnd] == after[after.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    QString typed = after.mid(same, after.size() - same - sameAtEnd);
    typed.replace(u'\n', QStringLiteral("\r\n"));
    const qsizetype start = byteOffsetOf(dayBytes, int(same));
    const qsizetype end = byteOffsetOf(dayBytes, int(before.size() - sameAtEnd));
    return dayBytes.first(start) + platform::ToWin1251(typed) + dayBytes.sliced(end);
}

DayChange RewriteDayFile(const QString &name, QByteArray &loadedBytes, const QByteArray &editedBytes,
                         BlankDay blank)
{
    try {
        const platform::WriteLock lock(dayFilesLock);
        const std::optional<QByteArray> current = bytesNow(name);
        if (!current || !current->startsWith(loadedBytes))
            return DayChange::ChangedOnDisk;
        QByteArray content = editedBytes + current->sliced(loadedBytes.size());
        const bool removed = blank == BlankDay::Removed && std::all_of(content.begin(), content.end(), isBlankOrLineBreak);
        if (removed && platform::FileExists(name)) {
            if (!platform::DeleteFile(name))
                return DayChange::WriteFailed;
        } else if (!removed) {
            platform::ReplaceFile(name, content);
        }
        loadedBytes = removed ? QByteArray() : std::move(content);
        return DayChange::Written;
    } catch (const platform::FileError &) {
        // the lock could not be had, or the replacement failed: the old file stays whole
        return DayChange::WriteFailed;
    }
}
