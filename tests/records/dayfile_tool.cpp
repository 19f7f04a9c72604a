// A second program working on day files, for tests that need another process:
//   dayfile_tool name yyyy-MM-dd          prints the day-file name under the environment's locale
//   dayfile_tool append yyyy-MM-dd TEXT N appends the record TEXT N times
#include "records/DayFile.h"

#include <QCoreApplication>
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
    const QByteArray record = arguments.value(3).toLatin1();
    for (int i = arguments.value(4).toInt(); i > 0; --i)
        AppendRecord(date, record);
    return 0;
}
