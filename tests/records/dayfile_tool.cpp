// A second program working on day files, for tests that need another process:
//   dayfile_tool name yyyy-MM-dd          prints the day-file name under the environment's locale
//   dayfile_tool append yyyy-MM-dd TEXT N appends the record TEXT N times
//   dayfile_tool standing yyyy-MM-dd      writes the standing records' occurrences as a start
//                                         on that day does
//   dayfile_tool rewrite yyyy-MM-dd A B   rewrites the day file, which holds the bytes of file A,
//                                         with those of B, then A, and so on until killed; says
//                                         "ready" once under way
//   dayfile_tool join yyyy-MM-dd          joins the day's conflict copies into it, as the day
//                                         book's command does; prints the copies it found
#include "records/DayFile.h"
#include "records/Journal.h"
#include "records/StandingFile.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QDate date = QDate::fromString(arguments.value(2), Qt::ISODate);
    if (arguments.value(1) == QLatin1String("name")) {
        std::fputs(DayFileName(date).toUtf8().constData(), stdout);
        return 0;
    }
    if (arguments.value(1) == QLatin1String("join")) {
        const Journal journal = Journal::ofDates({date});
        for (const QString &copy : journal.copiesOf(date))
            std::printf("%s\n", copy.toUtf8().constData());
        const JoinOutcome outcome = journal.joinCopies(date);
        std::printf("added %d\n", outcome.added);
        return outcome.result == JoinOutcome::Result::Joined ? 0 : 1;
    }
    if (arguments.value(1) == QLatin1String("standing"))
        return WriteComingOccurrences(date).failure.isEmpty() ? 0 : 1;
    if (arguments.value(1) == QLatin1String("rewrite")) {
        QByteArray contents[2];
        for (int i = 0; i < 2; ++i) {
            QFile file(arguments.value(3 + i));
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            contents[i] = file.readAll();
        }
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QByteArray onDisk = contents[0];
        for (unsigned i = 1;; ++i)
            if (RewriteDayFile(DayFileName(date), onDisk, contents[i % 2]) != DayChange::Written)
                return 1;
    }
    const QByteArray record = arguments.value(3).toLatin1();
    for (int i = arguments.value(4).toInt(); i > 0; --i)
        AppendRecord(DayFileName(date), record);
    return 0;
}
