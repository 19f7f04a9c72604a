#include "records/DayFile.h"

#include "platform/Files.h"
#include "platform/ShortDateFormat.h"
#include "platform/Win1251.h"

#include <QFileInfo>

namespace {
// A text area takes seconds per ten megabytes to fill and several times the file in memory: a
// larger day file is reported as unreadable, and left as it is, rather than hang the reminder.
constexpr qint64 largestDayFile = 16 * 1024 * 1024;
} // namespace

QString DayFileName(QDate date)
{
    return platform::ShortDateFormat::system().format(date) + QStringLiteral(".day");
}

bool DayFileExists(const QString &name)
{
    return platform::fileExists(name);
}

QByteArray ReadDayFile(const QString &name)
{
    if (QFileInfo(name).size() > largestDayFile)
        throw platform::FileError(name + QStringLiteral(": too large to show"));
    return platform::readWholeFile(name);
}

QString ShownText(const QByteArray &dayBytes)
{
    const qsizetype zero = dayBytes.indexOf('\0');
    return platform::fromWin1251(QByteArrayView(dayBytes).first(zero < 0 ? dayBytes.size() : zero));
}

void AppendRecord(QDate date, const QByteArray &record)
{
    const platform::FolderLock lock;
    platform::appendToFile(DayFileName(date), record + RecordSeparator);
}

void RewriteDayFile(QDate date, const QByteArray &content)
{
    const platform::FolderLock lock;
    platform::replaceFile(DayFileName(date), content);
}
