// `deloplan --agenda [DAYS]` and `deloplan --find TEXT` as a user runs them over ssh: the real
// program, no DISPLAY, no Wayland, no platform plugin chosen, so that a window or a display
// connection would end it with its no-display status instead of the records. The program of the
// terminal commands alone, which the installed command hands them to, must answer alike.
#include "platform/text/Win1251.h"
#include "records/DayFile.h"
#include "tests/support/Sandbox.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
    bool operator==(const Run &) const = default;
};

Run runOne(const QString &path, const QStringList &arguments, const QString &locale = QString())
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    if (!locale.isEmpty())
        environment.insert("LC_ALL", locale);
    program.setProcessEnvironment(environment);
    program.start(path, arguments);
    if (!program.waitForFinished(60000))
        program.kill();
    program.waitForFinished();
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
}

// The program's answer, provided the terminal commands' own program gave the same; otherwise a
// status no test expects, and both answers.
Run runProgram(const QStringList &arguments, const QString &locale = QString())
{
    Run program = runOne(DELOPLAN_PROGRAM, arguments, locale);
    const Run agenda = runOne(DELOPLAN_AGENDA, arguments, locale);
    if (program == agenda)
        return program;
    program.err += u"\n-- deloplan-agenda answered otherwise: status %1, out «%2», err «%3»"_s.arg(agenda.status)
                       .arg(agenda.out, agenda.err);
    program.status = -2;
    return program;
}

void writeDay(const Sandbox &sandbox, QDate date, const QString &text)
{
    sandbox.write(DayFileName(date), platform::ToWin1251(text));
}

QString heading(QDate date)
{
    static const QStringList weekdays{u"понедельник"_s, u"вторник"_s, u"среда"_s, u"четверг"_s,
                                      u"пятница"_s,     u"суббота"_s, u"воскресенье"_s};
    return date.toString(u"dd.MM.yyyy") + u", "_s + weekdays[date.dayOfWeek() - 1];
}

} // namespace

class TestTerminal : public QObject {
    Q_OBJECT
private slots:
    void agendaPrintsTheDaysFromToday_data();
    void agendaPrintsTheDaysFromToday();
    void malformedCommands_data();
    void malformedCommands();
    void unreadableDayIsToldAndTheOthersPrint();
    void findPrintsEveryDayHoldingTheText();
    void agendaProgramWithoutACommandTellsItsUse();
    void findOfBytesThatAreNotUtf8IsAnError();
    void russianNamedDaysPrintUnderAnotherFormat();
    void agendaShowsStandingRecordsAhead();
};

void TestTerminal::agendaPrintsTheDaysFromToday_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<int>>("days"); // from today, of the fixture's days with records
    QTest::newRow("today and tomorrow by default") << QStringList{"--agenda"} << QList<int>{0, 1};
    QTest::newRow("40 days") << QStringList{"--agenda", "40"} << QList<int>{0, 1, 39};
    QTest::newRow("one day") << QStringList{"--agenda", "1"} << QList<int>{0};
    QTest::newRow("after the designed switches, which keep their meaning elsewhere")
        << QStringList{"-r", "/nf", "--agenda", "3"} << QList<int>{0, 1};
}

// The fixture: records today, tomorrow and in 39 days; yesterday's, an empty day's (in 2 days)
// and the one in 40 days are never printed.
void TestTerminal::agendaPrintsTheDaysFromToday()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, days);
    Sandbox sandbox;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDate today = QDate::currentDate();
        const QMap<int, QString> texts{{-1, u"вчера"_s},       {0, u"Врач в 9\r\nкупить ЧАЙ\r\n\r\n"_s},
                                       {1, u"Ёлка\r\n\r\n"_s}, {2, u"\r\n\r\n"_s},
                                       {39, u"Отпуск\r\n\r\n"_s}, {40, u"позже"_s}};
        for (auto entry = texts.cbegin(); entry != texts.cend(); ++entry)
            writeDay(sandbox, today.addDays(entry.key()), entry.value());
        const Run run = runProgram(arguments);
        if (QDate::currentDate() != today)
            continue; // midnight passed during the run: its today is not known
        QString expected;
        for (const int day : days)
            expected += heading(today.addDays(day)) + u'\n' + QString(texts[day]).replace(u"\r\n"_s, u"\n"_s).trimmed()
                        + u"\n\n"_s;
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, expected);
        QCOMPARE(run.status, 0);
        return;
    }
    QFAIL("the date changed during both runs");
}

void TestTerminal::malformedCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    for (const char *days : {"0", "367", "-1", "abc", "2x", ""})
        QTest::addRow("--agenda «%s»", days) << QStringList{"--agenda", days} << u"от 1 до 366"_s;
    QTest::newRow("--find without text") << QStringList{"--find"} << u"--find"_s;
    QTest::newRow("--find with empty text") << QStringList{"--find", ""} << u"--find"_s;
    // Not "nothing found": no day can ever hold it.
    QTest::newRow("--find with a character no day holds") << QStringList{"--find", "чай ☺"} << u"«☺»"_s;
}

void TestTerminal::malformedCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Sandbox sandbox;
    writeDay(sandbox, QDate::currentDate(), u"дело"_s);
    const Run run = runProgram(arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message) && run.err.endsWith(u'\n'), qPrintable(run.err));
}

void TestTerminal::unreadableDayIsToldAndTheOthersPrint()
{
    Sandbox sandbox;
    const QDate day(2030, 5, 6);
    writeDay(sandbox, day, u"план на май"_s);
    writeDay(sandbox, day.addDays(2), u"ещё план"_s);
    QFile tooLarge(sandbox.path(DayFileName(day.addDays(1))));
    QVERIFY(tooLarge.open(QIODevice::WriteOnly) && tooLarge.resize(17 * 1024 * 1024));
    tooLarge.close();
    const Run run = runProgram({"--find", "ПЛАН"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, heading(day) + u"\nплан на май\n\n"_s + heading(day.addDays(2)) + u"\nещё план\n\n"_s);
    QCOMPARE(run.err, u"ОШИБКА при чтении файла «07.05.2030.day»: файл больше 16 МБ.\n"_s);
}

void TestTerminal::findPrintsEveryDayHoldingTheText()
{
    Sandbox sandbox;
    writeDay(sandbox, QDate(2031, 1, 2), u"Позвонить Ёжику\r\n\r\nчай\r\n\r\n"_s);
    writeDay(sandbox, QDate(2030, 12, 31), u"ёжик в тумане\r\n"_s);
    writeDay(sandbox, QDate(2031, 1, 3), u"ежик без точек\r\n"_s);
    const Run run = runProgram({"--find", "ЁЖИК"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, heading(QDate(2030, 12, 31)) + u"\nёжик в тумане\n\n"_s + heading(QDate(2031, 1, 2))
                          + u"\nПозвонить Ёжику\n\nчай\n\n"_s);
    QCOMPARE(run.status, 0);
    const Run none = runProgram({"--find", "нигде"});
    QCOMPARE(none.out, QString());
    QCOMPARE(none.status, 0);
}

void TestTerminal::agendaProgramWithoutACommandTellsItsUse()
{
    Sandbox sandbox;
    const Run run = runOne(DELOPLAN_AGENDA, {"-r"});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(u"Использование: deloplan --agenda"_s), qPrintable(run.err));
}

void TestTerminal::findOfBytesThatAreNotUtf8IsAnError()
{
    Sandbox sandbox;
    writeDay(sandbox, QDate::currentDate(), u"дело"_s);
    for (const QString &program : {QStringLiteral(DELOPLAN_PROGRAM), QStringLiteral(DELOPLAN_AGENDA)}) {
        // Raw bytes, which a QString argument cannot carry.
        const Run run = runOne(QStringLiteral("/bin/sh"), {"-c", "exec \"$0\" --find \"$(printf 'a\\377b')\"", program});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains(u"UTF-8"_s), qPrintable(run.err));
    }
}

// Day files a Russian Windows named are the days' files where the locale's names have none.
void TestTerminal::russianNamedDaysPrintUnderAnotherFormat()
{
    Sandbox sandbox;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDate today = QDate::currentDate();
        sandbox.write(today.toString(u"dd.MM.yyyy") + u".day"_s, "today\r\n\r\n");
        sandbox.write(today.addDays(1).toString(u"dd.MM.yyyy") + u".day"_s, "tomorrow\r\n\r\n");
        const Run run = runProgram({"--agenda"}, u"en_US.UTF-8"_s);
        if (QDate::currentDate() != today)
            continue;
        const auto american = [](QDate date) { return date.toString(u"M.d.yy"); };
        QCOMPARE(run.err, QString());
        QVERIFY2(run.out.startsWith(american(today) + u", "_s), qPrintable(run.out));
        QVERIFY(run.out.contains(u"\ntoday\n\n"_s));
        QVERIFY(run.out.contains(u"\n"_s + american(today.addDays(1)) + u", "_s));
        QVERIFY(run.out.endsWith(u"\ntomorrow\n\n"_s));
        QCOMPARE(run.status, 0);
        return;
    }
    QFAIL("the date changed during both runs");
}

// Standing records not yet written into their days are listed with their period; the agenda
// writes nothing.
void TestTerminal::agendaShowsStandingRecordsAhead()
{
    Sandbox sandbox;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDate today = QDate::currentDate();
        const QDate birthday = today.addDays(3);
        const QByteArray rules = u"каждый год с %1 считая годы: День рождения мамы\nнепонятно\n"_s
                                     .arg(birthday.addYears(-60).toString(u"dd.MM.yyyy"))
                                     .toUtf8();
        sandbox.write(u"standing.txt"_s, rules);
        writeDay(sandbox, birthday, u"Торт\r\n\r\n"_s);
        const Run run = runProgram({"--agenda", "5"});
        if (QDate::currentDate() != today)
            continue;
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, heading(birthday) + u"\nТорт\n\nДень рождения мамы, исполнится 60 лет (каждый год)\n\n"_s);
        QCOMPARE(run.status, 0);
        QCOMPARE(sandbox.read(u"standing.txt"_s), rules);
        QCOMPARE(sandbox.read(DayFileName(birthday)), platform::ToWin1251(u"Торт\r\n\r\n"_s));
        return;
    }
    QFAIL("the date changed during both runs");
}

QTEST_GUILESS_MAIN(TestTerminal)
#include "tst_terminal.moc"
