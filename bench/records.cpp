// Day-file work for bench/run, in the working directory and under the environment's locale:
//   bench_records days SIZE          today's and tomorrow's day files, SIZE bytes each
//   bench_records today SIZE         today's day file only, SIZE bytes
//   bench_records populate PAST N    PAST day files of the days before today and N other files
//                                    (the other files are made only when missing)
//   bench_records clean              CleanOldRecords(today), as the start-up runs it
//   bench_records rewrite            today's file read, one record in the middle removed as the
//                                    reminder removes a selection, and the file rewritten
//   bench_records years DAYS         4 KB day files for the DAYS days before today; one in a
//                                    hundred holds the word "Ёжиков", which the search looks for
//   bench_records month              4 KB day files for every day the calendar shows with this month
//   bench_records brief DAYS         a day file of one short record for each of the DAYS days before
//                                    today, a timed one in every tenth
#include "platform/text/Win1251.h"
#include "records/Day.h"
#include "records/DayFile.h"
#include "records/DayText.h"
#include "records/Journal.h"
#include "records/StandingFile.h"
#include "records/StandingRecord.h"
#include "records/Unit7.h"

#include <QDate>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Records as a user types them: Russian lines, CR LF between lines, the separator after each.
QByteArray recordsOf(qsizetype size)
{
    const QByteArray record =
        platform::ToWin1251(QStringLiteral("Позвонить в бюро, уточнить смету на ремонт\r\nи отправить письмо Ивану Петровичу"))
        + RecordSeparator;
    QByteArray bytes;
    bytes.reserve(size + record.size());
    while (bytes.size() < size)
        bytes += record;
    bytes.truncate(size);
    return bytes;
}

void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        std::exit(1);
    }
}

void touch(const QByteArray &name)
{
    const int fd = open(name.constData(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) {
        std::perror(name.constData());
        std::exit(1);
    }
    close(fd);
}

void populate(int pastDays, int others)
{
    const QDate today = QDate::currentDate();
    for (int i = 1; i <= pastDays; ++i)
        touch(QFile::encodeName(DayFileName(today.addDays(-i))));
    for (int i = 0; i < others; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "other-%06d.txt", i);
        if (access(name, F_OK) != 0)
            touch(name);
    }
}

// Ten years of records, as the search goes through them.
void years(int days)
{
    const QDate today = QDate::currentDate();
    const QByteArray plain = recordsOf(4096);
    const QByteArray word = platform::ToWin1251(QStringLiteral("Ёжиков"));
    QByteArray found = plain;
    found.replace(2000, word.size(), word);
    for (int i = 1; i <= days; ++i)
        writeFile(DayFileName(today.addDays(-i)), i % 100 == 0 ? found : plain);
}

// Many days of little each, as the export goes through them.
void brief(int days)
{
    const QDate today = QDate::currentDate();
    const QByteArray plain = platform::ToWin1251(QStringLiteral("Позвонить в бюро")) + RecordSeparator;
    const QByteArray timed = platform::ToWin1251(QStringLiteral("15:30 Врач")) + RecordSeparator;
    for (int i = 1; i <= days; ++i)
        writeFile(DayFileName(today.addDays(-i)), i % 10 == 0 ? timed : plain);
}

// A day file for every date of the six weeks around this month, and a week more on each side.
void month()
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    for (QDate date = first.addDays(-14); date <= first.addDays(48); date = date.addDays(1))
        writeFile(DayFileName(date), recordsOf(4096));
}

void rewriteAfterOneRemoval()
{
    const QDate today = QDate::currentDate();
    // As the reminder removes a selected record: by text-area positions, where CR LF is one.
    Day day(today);
    day.load();
    const QString shown = day.text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qsizetype end = shown.indexOf(QStringLiteral("\n\n"), shown.size() / 2) + 2;
    const qsizetype start = shown.lastIndexOf(QStringLiteral("\n\n"), end - 3) + 2;
    if (day.removeShownRange(int(start), int(end)).change != DayChange::Written)
        std::exit(1);
}

// Standing records none of which is near: yearly, monthly-free dates two to ten months ahead.
void standing(int count)
{
    QByteArray rules("# Повторяющиеся записи\n");
    const QDate today = QDate::currentDate();
    for (int i = 0; i < count; ++i) {
        StandingRecord record;
        record.text = QStringLiteral("День рождения номер %1").arg(i);
        record.first = today.addDays(60 + (i * 7) % 240).addYears(-30 - i % 40);
        record.countYears = i % 2 == 0;
        record.noticeDays = i % 8;
        rules += StandingRecordLine(record).toUtf8() + '\n';
    }
    writeFile(QString::fromLatin1(StandingFileName), rules);
}

} // namespace

int main(int argc, char *argv[])
{
    const char *what = argc > 1 ? argv[1] : "";
    const QDate today = QDate::currentDate();
    if (std::strcmp(what, "days") == 0 && argc > 2) {
        writeFile(DayFileName(today), recordsOf(std::atoll(argv[2])));
        writeFile(DayFileName(today.addDays(1)), recordsOf(std::atoll(argv[2])));
    } else if (std::strcmp(what, "today") == 0 && argc > 2) {
        writeFile(DayFileName(today), recordsOf(std::atoll(argv[2])));
    } else if (std::strcmp(what, "populate") == 0 && argc > 3) {
        populate(std::atoi(argv[2]), std::atoi(argv[3]));
    } else if (std::strcmp(what, "clean") == 0) {
        CleanOldRecords(Journal::whole(today), today);
    } else if (std::strcmp(what, "rewrite") == 0) {
        rewriteAfterOneRemoval();
    } else if (std::strcmp(what, "years") == 0 && argc > 2) {
        years(std::atoi(argv[2]));
    } else if (std::strcmp(what, "month") == 0) {
        month();
    } else if (std::strcmp(what, "brief") == 0 && argc > 2) {
        brief(std::atoi(argv[2]));
    } else if (std::strcmp(what, "standing") == 0 && argc > 2) {
        standing(std::atoi(argv[2]));
    } else {
        std::fprintf(stderr, "usage: %s days SIZE | today SIZE | populate PAST N | clean | rewrite | years DAYS | month | brief DAYS | standing N\n", argv[0]);
        return 2;
    }
    return 0;
}
