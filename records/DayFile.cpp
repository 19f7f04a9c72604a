#include "records/DayFile.h"

#include "platform/files/Files.h"
#include "platform/files/WriteLock.h"
#include "platform/text/ShortDateFormat.h"
#include "platform/text/Win1251.h"

#include <QFileInfo>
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
    const qsizetype zero = dayBytes.indexOf('\0');
    const qsizetype shownEnd = zero < 0 ? dayBytes.size() : zero;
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

} // namespace

QString DayFileName(QDate date)
{
    return platform::ShortDateFormat::system().format(date) + QStringLiteral(".day");
}

bool DayFileExists(const QString &name)
{
    return platform::FileExists(name);
}

QByteArray ReadDayFile(const QString &name)
{
    if (QFileInfo(name).size() > largestDayFile)
        throw platform::FileError(name + QStringLiteral(": too large to show"));
    return platform::ReadWholeFile(name);
}

QString ShownText(const QByteArray &dayBytes)
{
    const qsizetype zero = dayBytes.indexOf('\0');
    return platform::FromWin1251(QByteArrayView(dayBytes).first(zero < 0 ? dayBytes.size() : zero));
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

DayChange RewriteDayFile(const QString &name, QByteArray &loadedBytes, const QByteArray &editedBytes)
{
    try {
        const platform::WriteLock lock(dayFilesLock);
        const std::optional<QByteArray> current = bytesNow(name);
        if (!current || !current->startsWith(loadedBytes))
            return DayChange::ChangedOnDisk;
        QByteArray content = editedBytes + current->sliced(loadedBytes.size());
        platform::ReplaceFile(name, content);
        loadedBytes = std::move(content);
        return DayChange::Written;
    } catch (const platform::FileError &) {
        // the lock could not be had, or the replacement failed: the old file stays whole
        return DayChange::WriteFailed;
    }
}
