#include "records/DayFile.h"

#include "platform/Files.h"
#include "platform/ShortDateFormat.h"
#include "platform/Win1251.h"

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
