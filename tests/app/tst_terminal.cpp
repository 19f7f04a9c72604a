// `deloplan --agenda [DAYS]` and `deloplan --find TEXT` as a user runs them over ssh: the real
// program, no DISPLAY, no Wayland, no platform plugin chosen, so that a window or a display
// connection would end it with its no-display status instead of the records. The program of the
// terminal commands alone, which the installed command hands them to, must answer alike.
#include "platform/text/Win1251.h"
#include "records/DayFile.h"
#include "records/DayText.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Unlike the export's, the output here is text. The comparison covers status, output and messages
// together; runProgram relies on it to hold two programs to the same answer.
struct Run {
    int status = -1;
    QString out;
    QString err;
    bool operator==(const Run &) const = default;
};

// How a run differs from one in a terminal without a display: its environment or its output.
using SetUp = std::function<void(QProcess &)>;

// Starts one program with no display to be found, lets the caller change the process and collects
// its answer. A run that crashes or is killed after a minute gives status -1.
Run runOne(const QString &path, const QStringList &arguments, const SetUp &setUp = {})
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    program.setProcessEnvironment(environment);
    // The change comes after the cleaned environment is set, because the set-ups read that
    // environment, add to it and set it again. The other way round their additions would be
    // overwritten. It also has to come before the start, after which nothing here takes effect.
    if (setUp)
        setUp(program);
    program.start(path, arguments);
    if (!program.waitForFinished(60000))
        program.kill();
    // After a kill the process still has to be waited for, or its status and remaining output
    // would be read too early.
    program.waitForFinished();
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
}

// The program's answer, provided the terminal commands' own program gave the same; otherwise a
// status no test expects, and both answers.
Run runProgram(const QStringList &arguments, const SetUp &setUp = {})
{
    // Both programs run in the same folder, one after the other, so a command given here must
    // leave the folder as it was. The tests of --add call runOne instead: two runs would write the
    // record twice.
    Run program = runOne(DELOPLAN_PROGRAM, arguments, setUp);
    const Run agenda = runOne(DELOPLAN_AGENDA, arguments, setUp);
    if (program == agenda)
        return program;
    // The second answer goes into the messages, so that a test that prints or compares them shows
    // both. The status -2 differs from the -1 of a crash and from any exit code a program can
    // give.
    program.err += u"\n-- deloplan-agenda answered otherwise: status %1, out «%2», err «%3»"_s.arg(agenda.status)
                       .arg(agenda.out, agenda.err);
    program.status = -2;
    return program;
}

// Standard input from a file of these bytes beside the sandbox's folder.
SetUp withInput(const Sandbox &sandbox, const QByteArray &bytes)
{
    // The file is closed, and its bytes written out, when this function returns, before any
    // program can start. Empty bytes give an empty file, which a program reads as an immediate end
    // of input.
    const QString name = sandbox.home() + u"/input"_s;
    QFile input(name);
    if (input.open(QIODevice::WriteOnly))
        input.write(bytes);
    // The name is captured by value because the set-up is called after this function has returned.
    return [name](QProcess &program) { program.setStandardInputFile(name); };
}

// The files of the sandbox's data folder and their bytes.
QMap<QString, QByteArray> folderBytes(const Sandbox &sandbox)
{
    // Hidden files are listed too, so that a temporary file left behind also shows. Two such maps
    // are equal only if no file was added, removed or altered between them, which is how the tests
    // prove that a command wrote nothing.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(sandbox.workDir()).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readFileBytes(sandbox.path(name)));
    return files;
}

// The text goes to the file as it is given, only converted to Windows-1251. Callers write the
// CRLFs themselves, and the blank line after a record, since some tests need a day without them.
void writeDay(const Sandbox &sandbox, QDate date, const QString &text)
{
    sandbox.write(DayFileName(date), platform::ToWin1251(text));
}

QString heading(QDate date)
{
    static const QStringList weekdays{u"понедельник"_s, u"вторник"_s, u"среда"_s, u"четверг"_s,
                                      u"пятница"_s,     u"суббота"_s, u"воскресенье"_s};
    // Qt counts weekdays from 1 for Monday to 7 for Sunday, hence the 1 taken off: 06.05.2030 is a
    // Monday and reads "06.05.2030, понедельник". The date must be valid, as an invalid one has
    // weekday 0 and would index before the list.
    return date.toString(u"dd.MM.yyyy") + u", "_s + weekdays[date.dayOfWeek() - 1];
}

// Where a window could open: without a display the program would end before its clean-up anyway.
void onOffscreenPlatform(QProcess &program)
{
    // Takes what the process already has and adds to it, so it can be combined with countListings
    // in either order.
    QProcessEnvironment environment = program.processEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
}

// Each process of the run adds the count of its listings of the data folder to `counts`, as a
// line (tests/support/count_listings.c).
void countListings(QProcess &program, const QString &counts)
{
    QProcessEnvironment environment = program.processEnvironment();
    // The loader puts this library ahead of the others, so its functions are found first. The
    // variable passes on to the processes a program starts, and these are counted as well.
    environment.insert(u"LD_PRELOAD"_s, QStringLiteral(COUNT_LISTINGS));
    environment.insert(u"DELOPLAN_LISTINGS_FILE"_s, counts);
    // Built with AddressSanitizer, a program refuses to start with a library preloaded before its
    // runtime unless told that this one may be.
    const QString sanitizer = environment.value(u"ASAN_OPTIONS"_s);
    // Options already set are kept and the new one is added after a colon, the separator
    // AddressSanitizer expects. With none set, the new one stands alone without a leading colon.
    environment.insert(u"ASAN_OPTIONS"_s, (sanitizer.isEmpty() ? QString() : sanitizer + u':') + u"verify_asan_link_order=0"_s);
    program.setProcessEnvironment(environment);
}

void intoFullDisk(QProcess &program)
{
    // This Linux device can be opened like a file, but each write to it fails as on a disk without
    // room. What the program printed is lost, so the captured output is empty.
    program.setStandardOutputFile(u"/dev/full"_s);
}

void withStandardOutputClosed(QProcess &program)
{
    // The modifier runs in the child after its channels are set up and before the program is
    // loaded, so the program starts with descriptor 1 missing. Only calls allowed between fork and
    // exec may stand here; close is one of them.
    program.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
}

} // namespace

// Lets a test's data table carry a SetUp in a column, as the rows of
// outputThatCannotBeWrittenFails do. The macro has to stand outside any namespace, hence after the
// unnamed one ends.
Q_DECLARE_METATYPE(SetUp)

class TestTerminal : public QObject {
    Q_OBJECT
private slots:
    void agendaPrintsTheDaysFromToday_data();
    void agendaPrintsTheDaysFromToday();
    void malformedCommands_data();
    void malformedCommands();
    void unreadableDayIsToldAndTheOthersPrint();
    void addAppendsARecord_data();
    void addAppendsARecord();
    void addRefusesAndWritesNothing_data();
    void addRefusesAndWritesNothing();
    void addThatCannotWriteFails();
    void findPrintsEveryDayHoldingTheText();
    void agendaProgramWithoutACommandTellsItsUse();
    void findOfBytesThatAreNotUtf8IsAnError();
    void russianNamedDaysPrintUnderAnotherFormat();
    void conflictCopiesPrintWithTheirDayMarked();
    void agendaShowsStandingRecordsAhead();
    void usageAndVersionEndBeforeAnythingRuns_data();
    void usageAndVersionEndBeforeAnythingRuns();
    void outputThatCannotBeWrittenFails_data();
    void outputThatCannotBeWrittenFails();
    void conflictCopysRecordIsInEveryExport_data();
    void conflictCopysRecordIsInEveryExport();
    void everyRunListsTheFolderAtMostOnce_data();
    void everyRunListsTheFolderAtMostOnce();
    void agendaOfAnUnchangedFolderListsItNoMore();
    void unreadableStandingFileIsToldAndTheDaysPrint_data();
    void unreadableStandingFileIsToldAndTheDaysPrint();
    void controlCharactersOfADayAreShownVisibly_data();
    void controlCharactersOfADayAreShownVisibly();
    void agendaWithNothingToShowSaysSo_data();
    void agendaWithNothingToShowSaysSo();
    void pastDaysNoticeTellsWhatTheStartWillDo_data();
    void pastDaysNoticeTellsWhatTheStartWillDo();
};

void TestTerminal::agendaPrintsTheDaysFromToday_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<int>>("days"); // from today, of the fixture's days with records
    QTest::newRow("today and tomorrow by default") << QStringList{"--agenda"} << QList<int>{0, 1};
    // The number counts today as the first day, so 40 covers the offsets 0 to 39. The fixture has
    // records at 39 and at 40 to catch a range one day too long or too short.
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
    // The day files are named from the date read at the start of an attempt. If the date has
    // changed by the end, the program may have counted from another day, so the answer is not
    // judged and a second attempt starts from the new date.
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
        // Each day is its heading, its text with plain line feeds and one blank line. Today's thus
        // reads "Врач в 9", "купить ЧАЙ" and an empty line, without the CRs and closing breaks of
        // the file.
        for (const int day : days)
            expected += heading(today.addDays(day)) + u'\n' + QString(texts[day]).replace(u"\r\n"_s, u"\n"_s).trimmed()
                        + u"\n\n"_s;
        // The messages are compared first, so that when the program complains, the failure shows
        // the complaint and not only a wrong output.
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
    // 0 and 367 are the nearest numbers outside the range. "2x" begins with a number but is not
    // one, and the empty argument is present yet holds nothing.
    for (const char *days : {"0", "367", "-1", "abc", "2x", ""})
        QTest::addRow("--agenda «%s»", days) << QStringList{"--agenda", days} << u"от 1 до 366"_s;
    // The complaint quotes the argument, and quoting all of it would flood the terminal. The
    // shared check below allows a complaint fewer than 200 characters.
    QTest::newRow("100,000 digits are told back cut short")
        << QStringList{"--agenda", QString(100000, u'1')} << u"1111111111…»"_s;
    QTest::newRow("--find without text") << QStringList{"--find"} << u"--find"_s;
    QTest::newRow("--find with empty text") << QStringList{"--find", ""} << u"--find"_s;
    // Not "nothing found": no day can ever hold it.
    QTest::newRow("--find with a character no day holds") << QStringList{"--find", "чай ☺"} << u"«☺»"_s;
    // The capital Mu and the micro sign fold to the same small letter, and Windows-1251 holds the
    // micro sign. A check made after folding would let the letter through; it has to be made on
    // the character as typed.
    QTest::newRow("--find with a Greek letter that folds as the micro sign") << QStringList{"--find", "Μ"} << u"«Μ»"_s;
    // The same trap with a Latin letter: the Kelvin sign folds to an ordinary "k", which every
    // code page holds, but the sign itself has no place in Windows-1251.
    QTest::newRow("--find with the Kelvin sign") << QStringList{"--find", "\u212A"} << u"«\u212A»"_s;
    // The day to open is told wrong before any window or display is sought.
    QTest::newRow("--day without a date") << QStringList{"--day"} << u"После --day нужна дата"_s;
    QTest::newRow("--day with a day that is none") << QStringList{"--day", "31.02.2026"} << u"«31.02.2026»"_s;
    QTest::newRow("--day with a word") << QStringList{"-r", "--day", "завтрак"} << u"«завтрак»"_s;
}

void TestTerminal::malformedCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Sandbox sandbox;
    // Today has a record, so an empty output shows that the command was refused and not that there
    // was nothing to print.
    writeDay(sandbox, QDate::currentDate(), u"дело"_s);
    const Run run = runProgram(arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    // Only the first 300 characters go into the failure message, since a complaint that was not
    // cut could be 100,000 digits long.
    QVERIFY2(run.err.contains(message) && run.err.endsWith(u'\n'), qPrintable(run.err.left(300)));
    QVERIFY2(run.err.size() < 200 && run.err.count(u'\n') == 1, "a complaint is one short line");
}

// `--add` as a user or a script types it: the record lands in its day as the record dialog's
// does, and the agenda prints it back.
void TestTerminal::addAppendsARecord_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("daysAhead");
    QTest::addColumn<QString>("before"); // the day file before, empty: none
    QTest::addColumn<QString>("after");
    const QDate today = QDate::currentDate();
    // The shell hands over unquoted words one by one. They are joined with single blanks into one
    // record, and the first word is no date, so the day is today.
    QTest::newRow("today, the words joined") << QStringList{"--add", "Позвонить", "маме"} << QByteArray() << 0
                                             << QString() << u"Позвонить маме\r\n\r\n"_s;
    QTest::newRow("tomorrow, as a word") << QStringList{"--add", "завтра", "Позвонить маме"} << QByteArray() << 1
                                         << QString() << u"Позвонить маме\r\n\r\n"_s;
    QTest::newRow("a date in ISO, after a record of the day")
        << QStringList{"--add", today.addDays(3).toString(Qt::ISODate), "15:30 стоматолог"} << QByteArray() << 3
        << u"купить хлеб\r\n\r\n"_s << u"купить хлеб\r\n\r\n15:30 стоматолог\r\n\r\n"_s;
    // The day's last line is ended first, or the new text would run on in it. One CRLF is added
    // and no blank line, so the new line follows directly on the old one.
    QTest::newRow("after a day that does not end its line")
        << QStringList{"--add", "ещё"} << QByteArray() << 0 << u"начало"_s << u"начало\r\nещё\r\n\r\n"_s;
    // The blank lines before and after the text go, the break between its lines stays, and the
    // line feeds of the input become the CRLFs of a day file.
    QTest::newRow("lines from standard input, its blank lines around dropped")
        << QStringList{"--add", "-"} << "\nстрока 1\nстрока 2\n\n"_ba << 0 << QString()
        << u"строка 1\r\nстрока 2\r\n\r\n"_s;
    // A single word that names a day is taken as the day and not as the text, so the text has to
    // come from standard input.
    QTest::newRow("no text: standard input")
        << QStringList{"--add", "завтра"} << "из сценария\n"_ba << 1 << QString() << u"из сценария\r\n\r\n"_s;
    // The --past switch is needed here because the sandbox has no store, and without one a past
    // day is refused, as the rows of addRefusesAndWritesNothing expect.
    QTest::newRow("a past day asked for") << QStringList{"--add", "--past", today.addDays(-2).toString(u"dd.MM.yyyy"), "было"}
                                          << QByteArray() << -2 << QString() << u"было\r\n\r\n"_s;
}

void TestTerminal::addAppendsARecord()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, daysAhead);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Sandbox sandbox;
    const QDate day = QDate::currentDate().addDays(daysAhead);
    if (!before.isEmpty())
        writeDay(sandbox, day, before);
    // The input is redirected in every row, also where the text stands in the arguments. Then it
    // is an empty file, so a program that read it by mistake would meet its end and not wait.
    const Run run = runOne(DELOPLAN_AGENDA, arguments, withInput(sandbox, input));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, u"Запись добавлена: "_s + heading(day) + u".\n"_s);
    QCOMPARE(run.err, QString());
    // The whole file is compared byte by byte, which covers the encoding, the line ends and what
    // the day held before.
    QCOMPARE(readFileBytes(sandbox.path(DayFileName(day))), platform::ToWin1251(after));
    // The agenda begins with today, so a past day cannot be read back through it. Otherwise the
    // range is the shortest that still reaches the day: 4 days for one 3 days ahead.
    if (daysAhead >= 0) {
        const Run agenda = runOne(DELOPLAN_AGENDA, {"--agenda", QString::number(daysAhead + 1)});
        QVERIFY2(agenda.out.contains(heading(day) + u'\n' + WithLineFeeds(after).trimmed()), qPrintable(agenda.out));
    }
}

void TestTerminal::addRefusesAndWritesNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("message");
    const QString past = QDate::currentDate().addDays(-1).toString(u"dd.MM.yyyy");
    QTest::newRow("no text at all") << QStringList{"--add"} << QByteArray() << QByteArray() << u"пуста"_s;
    // Blanks and a tab count as no text, although an argument is there.
    QTest::newRow("blanks only") << QStringList{"--add", "завтра", " \t "} << QByteArray() << QByteArray() << u"пуста"_s;
    QTest::newRow("a character Windows-1251 has not") << QStringList{"--add", "чай ☺"} << QByteArray() << QByteArray()
                                                      << u"«☺»"_s;
    // Neither byte can occur in UTF-8, so the input is refused as a whole rather than written with
    // replacement characters.
    QTest::newRow("text that is not UTF-8") << QStringList{"--add"} << "\xff\xfe"_ba << QByteArray() << u"UTF-8"_s;
    QTest::newRow("a date that is none") << QStringList{"--add", "31.02.2027", "x"} << QByteArray() << QByteArray()
                                         << u"«31.02.2027» — не дата"_s;
    QTest::newRow("a past day while past days are removed, as by default")
        << QStringList{"--add", past, "x"} << QByteArray() << QByteArray() << u"--past"_s;
    // If it cannot be known whether past days are kept, the answer is the careful one: the record
    // is refused as if the next start would remove it.
    QTest::newRow("a past day, the store unreadable: taken as removed")
        << QStringList{"--add", past, "x"} << QByteArray() << "not a store\n"_ba << u"--past"_s;
}

void TestTerminal::addRefusesAndWritesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, store);
    QFETCH(QString, message);
    Sandbox sandbox;
    writeDay(sandbox, QDate::currentDate(), u"дело\r\n\r\n"_s);
    if (!store.isEmpty())
        writeFileBytes(sandbox.storeFile(), store);
    // Taken after the fixture and the store are written and before the run. The input file lies in
    // the sandbox's home and not in its data folder, so it does not show in either snapshot.
    const QMap<QString, QByteArray> before = folderBytes(sandbox);
    const Run run = runOne(DELOPLAN_AGENDA, arguments, withInput(sandbox, input));
    // Status 2 stands for a command that cannot be carried out as given. A day that fails to be
    // written ends with 1 instead, as addThatCannotWriteFails checks.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message) && run.err.count(u'\n') == 1, qPrintable(run.err));
    QCOMPARE(folderBytes(sandbox), before);
}

// A past day with the clean-up switched off is the user's own; a day that cannot be written
// says why.
void TestTerminal::addThatCannotWriteFails()
{
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), "Windows Registry Editor Version 5.00\n\n"
                                        "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n"
                                        "\"AF\"=dword:00000000\n"_ba);
    const QDate yesterday = QDate::currentDate().addDays(-1);
    // No --past is given, and the record is still taken: the refusal depends on the store's
    // setting and not on the date alone.
    QCOMPARE(runOne(DELOPLAN_AGENDA, {"--add", yesterday.toString(u"dd.MM.yyyy"), "было"}).status, 0);
    // A folder under the name of tomorrow's file makes writing it fail for any user. Withdrawn
    // permissions would not stop a test run as root.
    QVERIFY(QDir(sandbox.workDir()).mkdir(DayFileName(QDate::currentDate().addDays(1))));
    const Run run = runOne(DELOPLAN_AGENDA, {"--add", "завтра", "x"});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(u"не записан"_s), qPrintable(run.err));
}

void TestTerminal::unreadableDayIsToldAndTheOthersPrint()
{
    Sandbox sandbox;
    const QDate day(2030, 5, 6);
    writeDay(sandbox, day, u"план на май"_s);
    writeDay(sandbox, day.addDays(2), u"ещё план"_s);
    QFile tooLarge(sandbox.path(DayFileName(day.addDays(1))));
    // Setting the length gives a file of 17 MB, just over the limit of 16, without writing its
    // contents.
    QVERIFY(tooLarge.open(QIODevice::WriteOnly) && tooLarge.resize(17 * 1024 * 1024));
    tooLarge.close();
    const Run run = runProgram({"--find", "ПЛАН"});
    QCOMPARE(run.status, 1);
    // The days before and after the unreadable one print in full. The complaint goes to standard
    // error, so the output stays usable, and the status 1 tells a script that something was left
    // out.
    QCOMPARE(run.out, heading(day) + u"\nплан на май\n\n"_s + heading(day.addDays(2)) + u"\nещё план\n\n"_s);
    QCOMPARE(run.err, u"ОШИБКА при чтении файла «07.05.2030.day»: файл больше 16 МБ.\n"_s);
}

// Day texts by their distance from today; a null text for a day that cannot be read.
using DayTexts = QMap<int, QString>;

void TestTerminal::agendaWithNothingToShowSaysSo_data()
{
    QTest::addColumn<DayTexts>("days");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::newRow("an empty folder") << DayTexts{} << QStringList{"--agenda"} << 0 << u"Записей нет\n"_s;
    // Three days from today are the offsets 0 to 2, so the record at 3 is just beyond the range.
    // An empty day counts as nothing to show, like a day without a file.
    QTest::newRow("only an empty day, a past day and one beyond the range")
        << DayTexts{{0, u"\r\n\r\n"_s}, {-1, u"вчера"_s}, {3, u"позже"_s}} << QStringList{"--agenda", "3"} << 0
        << u"Записей нет\n"_s;
    // It may hold records: its complaint says what happened instead.
    QTest::newRow("a day that cannot be read") << DayTexts{{1, QString()}} << QStringList{"--agenda"} << 1
                                               << QString();
}

// An empty range is told in words, with status 0: silence looks like a fault.
void TestTerminal::agendaWithNothingToShowSaysSo()
{
    QFETCH(DayTexts, days);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    Sandbox sandbox;
    const QDate today = QDate::currentDate();
    for (auto day = days.cbegin(); day != days.cend(); ++day) {
        // Null and empty are told apart here: an empty text would still be written as a day file,
        // while a null one asks for a file too large to read.
        if (!day.value().isNull()) {
            writeDay(sandbox, today.addDays(day.key()), day.value());
            continue;
        }
        QFile tooLarge(sandbox.path(DayFileName(today.addDays(day.key()))));
        QVERIFY(tooLarge.open(QIODevice::WriteOnly) && tooLarge.resize(17 * 1024 * 1024));
    }
    const Run run = runProgram(arguments);
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
    // Messages and status must agree: a run that complains may not end with 0, and one that ends
    // with 0 may not complain.
    QCOMPARE(run.err.isEmpty(), status == 0);
}

void TestTerminal::pastDaysNoticeTellsWhatTheStartWillDo_data()
{
    QTest::addColumn<QByteArray>("store"); // null: none yet
    QTest::addColumn<bool>("pastDays");
    QTest::addColumn<QString>("told"); // empty: nothing
    // The header ends inside the section of the version's key, so that each row adds just its own
    // value line to it.
    const QByteArray header = "Windows Registry Editor Version 5.00\n\n"
                              "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n\"LAST\"=\"0.3\"\n\n"
                              "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n";
    // A null array means that no store file is written at all, and the last check of the test then
    // demands that the run has not made one.
    QTest::newRow("no store yet: the first start asks") << QByteArray() << true << u"спросит"_s;
    QTest::newRow("the question still unanswered") << header + "\"AFQ\"=dword:00000001\n" << true << u"спросит"_s;
    QTest::newRow("the clean-up on: they go") << header + "\"AF\"=dword:00000001\n" << true << u"удалит их"_s;
    // With the clean-up off nothing will happen to the past days, so there is nothing to tell and
    // the output stays empty.
    QTest::newRow("the clean-up off") << header + "\"AF\"=dword:00000000\n" << true << QString();
    QTest::newRow("no past days") << header + "\"AF\"=dword:00000001\n" << false << QString();
}

// What deloplan-autostart tells when it switches a reminder on, from the folder and the store as
// they stand; nothing is written.
void TestTerminal::pastDaysNoticeTellsWhatTheStartWillDo()
{
    QFETCH(QByteArray, store);
    QFETCH(bool, pastDays);
    QFETCH(QString, told);
    Sandbox sandbox;
    // Null is tested rather than empty: it is the sign for a store that does not exist.
    if (!store.isNull())
        writeFileBytes(sandbox.storeFile(), store);
    const QDate today = QDate::currentDate();
    writeDay(sandbox, today, u"сегодня"_s);
    if (pastDays) {
        writeDay(sandbox, today.addDays(-3), u"было"_s);
        writeDay(sandbox, today.addDays(-2), u"тоже было"_s);
    }
    const QMap<QString, QByteArray> before = folderBytes(sandbox);
    const Run run = runProgram({"--past-days-notice"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    if (told.isEmpty()) {
        QCOMPARE(run.out, QString());
    } else {
        // The fixture's past days are 3 and 2 days back, so the notice must count 2 and name the
        // first and the last of them. Today's file has to stay out of both.
        const QString range = u"2 дня, с %1 по %2"_s.arg(today.addDays(-3).toString(u"dd.MM.yyyy"),
                                                          today.addDays(-2).toString(u"dd.MM.yyyy"));
        QVERIFY2(run.out.contains(range) && run.out.contains(told) && run.out.count(u'\n') == 1, qPrintable(run.out));
    }
    // The notice speaks of removing days but must not remove any: names and bytes in the folder
    // are as they were.
    QCOMPARE(folderBytes(sandbox), before);
    QCOMPARE(QFile::exists(sandbox.storeFile()), !store.isNull());
}

void TestTerminal::findPrintsEveryDayHoldingTheText()
{
    Sandbox sandbox;
    // The days are written out of order, and the first expected is the one of 2030: the results
    // follow the dates, not the order of writing.
    writeDay(sandbox, QDate(2031, 1, 2), u"Позвонить Ёжику\r\n\r\nчай\r\n\r\n"_s);
    writeDay(sandbox, QDate(2030, 12, 31), u"ёжик в тумане\r\n"_s);
    writeDay(sandbox, QDate(2031, 1, 3), u"ежик без точек\r\n"_s);
    writeDay(sandbox, QDate(2031, 1, 4), u"позвонить\r\nежику\r\n"_s);
    // "е" and "ё" are one letter, and a blank finds a line break.
    const Run run = runProgram({"--find", "ЁЖИК"});
    QCOMPARE(run.err, QString());
    // A day is printed whole when any part of it matches, hence "чай", a record of its own without
    // the text, in the answer for 02.01.2031.
    QCOMPARE(run.out, heading(QDate(2030, 12, 31)) + u"\nёжик в тумане\n\n"_s + heading(QDate(2031, 1, 2))
                          + u"\nПозвонить Ёжику\n\nчай\n\n"_s + heading(QDate(2031, 1, 3))
                          + u"\nежик без точек\n\n"_s + heading(QDate(2031, 1, 4)) + u"\nпозвонить\nежику\n\n"_s);
    QCOMPARE(run.status, 0);
    // The blank in the search stands for the CRLF in the file of 04.01.2031, and "ё" for its "е".
    // The days that hold only the second word do not match.
    const Run twoLines = runProgram({"--find", "позвонить ёжику"});
    QCOMPARE(twoLines.out, heading(QDate(2031, 1, 2)) + u"\nПозвонить Ёжику\n\nчай\n\n"_s + heading(QDate(2031, 1, 4))
                               + u"\nпозвонить\nежику\n\n"_s);
    // A search without a result is no failure: status 0 and no output, unlike the agenda, which
    // says in words that there is nothing.
    const Run none = runProgram({"--find", "нигде"});
    QCOMPARE(none.out, QString());
    QCOMPARE(none.status, 0);
}

void TestTerminal::agendaProgramWithoutACommandTellsItsUse()
{
    Sandbox sandbox;
    // Only the terminal commands' own program is run here. The switch is one of the designed ones
    // and names no terminal command, so this program has nothing to do and explains itself with
    // status 2.
    const Run run = runOne(DELOPLAN_AGENDA, {"-r"});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(u"Использование: deloplan --agenda"_s), qPrintable(run.err));
}

void TestTerminal::findOfBytesThatAreNotUtf8IsAnError()
{
    Sandbox sandbox;
    writeDay(sandbox, QDate::currentDate(), u"дело"_s);
    // The shell receives the program's path as $0 and replaces itself with it, so the status and
    // output seen are the program's own. Its printf makes the byte with octal code 377, which
    // UTF-8 cannot contain.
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
        // These names are spelled out day first and not taken from DayFileName, because the
        // program will run under a locale whose own names for the same days differ.
        sandbox.write(today.toString(u"dd.MM.yyyy") + u".day"_s, "today\r\n\r\n");
        sandbox.write(today.addDays(1).toString(u"dd.MM.yyyy") + u".day"_s, "tomorrow\r\n\r\n");
        // Only the child gets the American locale; the test itself keeps its own, and so works out
        // the expected dates by a fixed pattern.
        const Run run = runProgram({"--agenda"}, [](QProcess &program) {
            QProcessEnvironment environment = program.processEnvironment();
            environment.insert("LC_ALL", "en_US.UTF-8");
            program.setProcessEnvironment(environment);
        });
        if (QDate::currentDate() != today)
            continue;
        // The headings follow the locale even though the files do not: 6 May 2030 is headed
        // "5.6.30" while its file is 06.05.2030.day. Only the date is compared, not the weekday
        // that follows it.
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

// What only a day's conflict copies hold (written on another machine, not yet joined) prints
// with the day, under a line that says so; a copy that cannot be read is told as a day is.
void TestTerminal::conflictCopiesPrintWithTheirDayMarked()
{
    Sandbox sandbox;
    const QDate day(2030, 5, 6);
    // Takes the four characters of ".day" off the day's name and puts the mark in their place. The
    // marks used below have three different shapes, and each ends in ".day" again.
    const auto copyOf = [](QDate date, const QString &mark) { return DayFileName(date).chopped(4) + mark; };
    const QString unreadableCopy = copyOf(day.addDays(1), u"_conflict-20300507-090000.day"_s);
    writeDay(sandbox, day, u"план на май\r\n\r\n"_s);
    // The copy repeats the day's own record and adds one. Only the added one may be printed under
    // the line about copies, since the repeated one is already in the day.
    sandbox.write(copyOf(day, u".sync-conflict-20300506-184103-XVJG6QV.day"_s),
                  platform::ToWin1251(u"план на май\r\n\r\nплан из копии\r\n\r\n"_s));
    writeDay(sandbox, day.addDays(1), u"ещё план\r\n\r\n"_s);
    QFile tooLarge(sandbox.path(unreadableCopy));
    QVERIFY(tooLarge.open(QIODevice::WriteOnly) && tooLarge.resize(17 * 1024 * 1024));
    tooLarge.close();
    // This day has no file of its own, so its heading must come from the date in the copy's name.
    sandbox.write(copyOf(day.addDays(2), u" (conflicted copy 2030-05-08 101500).day"_s),
                  platform::ToWin1251(u"план только в копии\r\n\r\n"_s));
    const QString marked = u"Из копий с другого компьютера (не объединены):\n"_s;

    const Run found = runProgram({"--find", "план"});
    // The middle day prints without the line about copies, because its only copy could not be
    // read. The last day has the line directly under its heading, with no text of its own before
    // it.
    QCOMPARE(found.out, heading(day) + u"\nплан на май\n\n"_s + marked + u"план из копии\n\n"_s
                            + heading(day.addDays(1)) + u"\nещё план\n\n"_s
                            + heading(day.addDays(2)) + u"\n"_s + marked + u"план только в копии\n\n"_s);
    QCOMPARE(found.err, u"ОШИБКА при чтении файла «%1»: файл больше 16 МБ.\n"_s.arg(unreadableCopy));
    QCOMPARE(found.status, 1);

    // The same joining is checked through the agenda, which starts from today and so needs the
    // second attempt in case midnight passes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDate today = QDate::currentDate();
        writeDay(sandbox, today, u"дело\r\n\r\n"_s);
        sandbox.write(copyOf(today, u"_conflict-20300101-000000.day"_s),
                      platform::ToWin1251(u"дело\r\n\r\nдругое\r\n\r\n"_s));
        const Run agenda = runProgram({"--agenda", "1"});
        if (QDate::currentDate() != today)
            continue;
        QCOMPARE(agenda.err, QString());
        QCOMPARE(agenda.out, heading(today) + u"\nдело\n\n"_s + marked + u"другое\n\n"_s);
        QCOMPARE(agenda.status, 0);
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
        // The rule begins 60 years before the coming birthday and asks for the years to be
        // counted, which gives the 60 in the expected text. The second line is no rule; it must be
        // passed over without a complaint.
        const QByteArray rules = u"каждый год с %1 считая годы: День рождения мамы\nнепонятно\n"_s
                                     .arg(birthday.addYears(-60).toString(u"dd.MM.yyyy"))
                                     .toUtf8();
        sandbox.write(u"standing.txt"_s, rules);
        writeDay(sandbox, birthday, u"Торт\r\n\r\n"_s);
        // Five days cover the offsets 0 to 4, so the birthday at 3 is inside the range.
        const Run run = runProgram({"--agenda", "5"});
        if (QDate::currentDate() != today)
            continue;
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, heading(birthday) + u"\nТорт\n\nДень рождения мамы, исполнится 60 лет (каждый год)\n\n"_s);
        QCOMPARE(run.status, 0);
        // Both files are read again: the standing record was shown for the day but not written
        // into it, and the line that is no rule was left in its place.
        QCOMPARE(sandbox.read(u"standing.txt"_s), rules);
        QCOMPARE(sandbox.read(DayFileName(birthday)), platform::ToWin1251(u"Торт\r\n\r\n"_s));
        return;
    }
    QFAIL("the date changed during both runs");
}

void TestTerminal::usageAndVersionEndBeforeAnythingRuns_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printedStart");
    QTest::addColumn<bool>("platformGiven");
    const QString usage = u"Использование:\n"_s;
    const QString version = u"Делоплан 0.3.0.74\n"_s;
    // Each switch runs twice. Without a display a start would fail early, which could hide that it
    // had begun; with the offscreen platform it could go all the way, and its traces would show.
    for (const bool platformGiven : {false, true}) {
        const char *where = platformGiven ? "where a window could open" : "without a display";
        QTest::addRow("--help %s", where) << QStringList{"--help"} << usage << platformGiven;
        QTest::addRow("-h %s", where) << QStringList{"-h"} << usage << platformGiven;
        QTest::addRow("--version %s", where) << QStringList{"--version"} << version << platformGiven;
        QTest::addRow("after the designed switches %s", where) << QStringList{"-f", "-r", "-h"} << usage << platformGiven;
    }
}

// The start's clean-up is on by default: anything that ran past the usage would remove the past
// day of the fixture.
void TestTerminal::usageAndVersionEndBeforeAnythingRuns()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, printedStart);
    QFETCH(bool, platformGiven);
    Sandbox sandbox;
    const QString pastDay = DayFileName(QDate::currentDate().addDays(-3));
    sandbox.write(pastDay, platform::ToWin1251(u"прошлое\r\n\r\n"_s));
    // An empty SetUp is passed for the runs without a platform; runOne tests for that before it
    // calls.
    const Run run = runProgram(arguments, platformGiven ? SetUp(onOffscreenPlatform) : SetUp());
    // The folder must hold the past day and nothing else. This catches both a clean-up that
    // removed it and a file that a start added.
    QCOMPARE(sandbox.files(), QStringList{pastDay});
    QVERIFY(!QFile::exists(sandbox.storeFile()));
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith(printedStart), qPrintable(run.out));
    QCOMPARE(run.status, 0);
}

void TestTerminal::outputThatCannotBeWrittenFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<SetUp>("output");
    QTest::newRow("the agenda on a full disk") << QStringList{"--agenda"} << SetUp(intoFullDisk);
    QTest::newRow("the agenda with standard output closed") << QStringList{"--agenda"} << SetUp(withStandardOutputClosed);
    QTest::newRow("a search on a full disk") << QStringList{"--find", "дело"} << SetUp(intoFullDisk);
    // The usage is printed without reading any day, so it is checked separately for noticing that
    // its output was lost.
    QTest::newRow("the usage on a full disk") << QStringList{"--help"} << SetUp(intoFullDisk);
}

void TestTerminal::outputThatCannotBeWrittenFails()
{
    QFETCH(QStringList, arguments);
    QFETCH(SetUp, output);
    Sandbox sandbox;
    writeDay(sandbox, QDate::currentDate(), u"дело\r\n\r\n"_s);
    const Run run = runProgram(arguments, output);
    // A full disk and a closed output end in the same message and status. The message comes on
    // standard error, which neither set-up touches.
    QCOMPARE(run.err, u"Не удалось вывести записи: стандартный вывод закрыт или переполнен.\n"_s);
    QCOMPARE(run.status, 1);
}

void TestTerminal::controlCharactersOfADayAreShownVisibly_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("printed");
    // A control character is shown as a caret and the character 64 places higher: escape, 27,
    // becomes "^[" from 91, and the bell, 7, becomes "^G" from 71. Shown so, a record cannot
    // recolour the terminal or change its title.
    QTest::newRow("escape sequences") << QByteArray("\x1b]0;title\x07\x1b[31m\xca\xf0\xe0\xf1\xed\xfb\xe9\x1b[0m")
                                      << u"^[]0;title^G^[[31mКрасный^[[0m"_s;
    // The literal is split after the 98 because a hexadecimal escape takes in every hex digit that
    // follows, and "b" is one.
    QTest::newRow("the C1 control Windows-1251 holds") << QByteArray("a\x98" "b") << u"a<U+0098>b"_s;
    // Delete, 127, has no character 64 places above it within ASCII; the caret form goes 64 down
    // instead, to the question mark.
    QTest::newRow("delete and the other C0 controls")
        << QByteArray("\x01\x08\x7f\x1f.") << u"^A^H^?^_."_s;
    // Tabs and line feeds give a record its layout and print as they are. The CR of the file's
    // line end is dropped, not shown as a control character.
    QTest::newRow("tabs and line breaks stay") << QByteArray("a\tb\r\nc") << u"a\tb\nc"_s;
}

void TestTerminal::controlCharactersOfADayAreShownVisibly()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, printed);
    Sandbox sandbox;
    const QDate day(2030, 5, 6);
    // The bytes go to the file without conversion, so that the control characters arrive
    // unchanged. The word before them gives the search something to find.
    sandbox.write(DayFileName(day), "mark " + record + "\r\n\r\n");
    const Run run = runProgram({"--find", "mark"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, heading(day) + u"\nmark "_s + printed + u"\n\n"_s);
    QCOMPARE(run.status, 0);
}

// A record only a day's conflict copy holds goes out with its day, in every format, and a day
// that only a copy holds goes out too.
void TestTerminal::conflictCopysRecordIsInEveryExport_data()
{
    QTest::addColumn<QString>("format");
    for (const char *format : {"ics", "ics-events", "md"})
        QTest::newRow(format) << QString::fromLatin1(format);
}

void TestTerminal::conflictCopysRecordIsInEveryExport()
{
    QFETCH(QString, format);
    Sandbox sandbox;
    const QDate day(2030, 5, 6);
    const auto copyOf = [](QDate date) { return DayFileName(date).chopped(4) + u"_conflict-20300506-090000.day"_s; };
    writeDay(sandbox, day, u"own-record\r\n\r\n"_s);
    // The copy holds the day's own record too, followed by one written elsewhere, as two versions
    // of the same day would.
    sandbox.write(copyOf(day), "own-record\r\n\r\nlaptop-record\r\n\r\n");
    sandbox.write(copyOf(day.addDays(1)), "phone-record\r\n\r\n");
    const Run run = runOne(QStringLiteral(DELOPLAN_AGENDA), {"--export", format});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // The records are short and plain Latin text, so one search serves all the formats: nothing in
    // them has to be folded.
    for (const char *record : {"own-record", "laptop-record", "phone-record"})
        QVERIFY2(run.out.contains(QLatin1String(record)), record);
}

// However many days the folder keeps, a run lists it once at the most: the journal's one look.
// Each process of the run (the export is a program of its own) adds its count.
void TestTerminal::everyRunListsTheFolderAtMostOnce_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("onDisplay");
    QTest::newRow("the agenda of two days") << QStringLiteral(DELOPLAN_AGENDA) << QStringList{"--agenda"} << false;
    QTest::newRow("the agenda of forty days") << QStringLiteral(DELOPLAN_AGENDA) << QStringList{"--agenda", "40"} << false;
    QTest::newRow("the search") << QStringLiteral(DELOPLAN_AGENDA) << QStringList{"--find", "план"} << false;
    for (const char *format : {"ics", "ics-events", "md"})
        QTest::addRow("the export, %s", format) << QStringLiteral(DELOPLAN_AGENDA) << QStringList{"--export", format} << false;
    // These two rows start the program with windows, so they need the offscreen platform. The rest
    // run the terminal commands' program, which gets on without one.
    QTest::newRow("a quiet log-on that keeps past days") << QStringLiteral(DELOPLAN_PROGRAM) << QStringList{"-r", "/nf"} << true;
    QTest::newRow("a quiet log-on that cleans up") << QStringLiteral(DELOPLAN_PROGRAM) << QStringList{"-r", "/f"} << true;
}

void TestTerminal::everyRunListsTheFolderAtMostOnce()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, onDisplay);
    Sandbox sandbox;
    // Days ahead and their copies, nothing today or tomorrow: a log-on has nothing to remind of.
    const QDate ahead = QDate::currentDate().addDays(5);
    // Twenty days, a copy and a standing record give every part of the journal something to look
    // up. A program that listed the folder for each day would count far more than one.
    for (int day = 0; day < 20; ++day)
        writeDay(sandbox, ahead.addDays(day), u"план\r\n\r\n"_s);
    sandbox.write(DayFileName(ahead).chopped(4) + u"_conflict-20300101-000000.day"_s, "x\r\n\r\n");
    sandbox.write(u"standing.txt"_s, u"каждый год с %1: Годовщина\n"_s.arg(ahead.addDays(100).toString(u"dd.MM.yyyy")).toUtf8());
    const QString counts = sandbox.home() + u"/listings"_s;
    // The set-up holds references to variables of this test. That is allowed because runOne calls
    // it before it returns.
    const Run run = runOne(program, arguments, [&](QProcess &process) {
        countListings(process, counts);
        if (onDisplay)
            onOffscreenPlatform(process);
    });
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QStringList perProcess = QString::fromLatin1(readFileBytes(counts)).split(u'\n', Qt::SkipEmptyParts);
    // An empty file would give a sum of 0 and pass the limit below without anything having been
    // counted.
    QVERIFY(!perProcess.isEmpty()); // the counter was loaded
    int listings = 0;
    for (const QString &count : perProcess)
        listings += count.toInt();
    // None is accepted as well as one, since a run may find the folder's copies remembered from an
    // earlier look.
    QVERIFY2(listings <= 1, qPrintable(perProcess.join(u' ')));
}

// The listings of one agenda run in the sandbox's folder, and what it printed.
std::pair<int, QString> agendaListing(const Sandbox &sandbox)
{
    const QString counts = sandbox.home() + u"/listings"_s;
    // Processes add their lines to the file, so without this the count of an earlier run would
    // still stand in it.
    QFile::remove(counts);
    const Run run = runOne(QStringLiteral(DELOPLAN_AGENDA), {"--agenda"},
                           [&](QProcess &process) { countListings(process, counts); });
    // The text is read as one number, which suits a run of a single process. Several lines would
    // not read as a number and would give 0.
    return {QString::fromLatin1(readFileBytes(counts)).trimmed().toInt(), run.out};
}

// A folder whose names have not changed since the last look is not listed again: its copies'
// names are remembered beside the user's cache. Any name added changes the folder, and the next
// look lists it and finds the new copy.
void TestTerminal::agendaOfAnUnchangedFolderListsItNoMore()
{
    Sandbox sandbox;
    const QDate today = QDate::currentDate();
    writeDay(sandbox, today, u"дело\r\n\r\n"_s);
    // As a folder last changed a minute ago: a listing of one changed just now is not kept.
    const timespec minuteAgo[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
    // The relative name is the test's working folder, which is the sandbox's data folder here. It
    // must be set after the day is written, because writing a new file changes the folder's time
    // again.
    QCOMPARE(utimensat(AT_FDCWD, ".", minuteAgo, 0), 0);
    // The first look lists the folder and remembers it, the second finds its time unchanged and
    // lists nothing. The order matters, as each call builds on what the one before left.
    QCOMPARE(agendaListing(sandbox).first, 1);
    QCOMPARE(agendaListing(sandbox).first, 0);
    // The new name gives the folder a new time, which replaces the one set above and makes the
    // remembered listing out of date.
    sandbox.write(DayFileName(today).chopped(4) + u"_conflict-20300101-000000.day"_s, "из копии\r\n\r\n");
    const auto [listings, printed] = agendaListing(sandbox);
    QCOMPARE(listings, 1);
    // If midnight has passed, the day with the copy is yesterday's and the agenda rightly omits
    // it; the count of listings holds either way.
    if (QDate::currentDate() == today)
        QVERIFY2(printed.contains(u"Из копий с другого компьютера"_s), qPrintable(printed));
}

// A standing file the journal cannot read is said on standard error, after the days that could
// be read, as the windows say it; the status tells it.
void TestTerminal::unreadableStandingFileIsToldAndTheDaysPrint_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printed");
    QTest::newRow("the agenda") << QStringList{"--agenda"} << u"сегодняшнее дело"_s;
    QTest::newRow("the export") << QStringList{"--export", "ics"} << u"сегодняшнее дело"_s;
    QTest::newRow("the export in Markdown") << QStringList{"--export", "md"} << u"сегодняшнее дело"_s;
}

void TestTerminal::unreadableStandingFileIsToldAndTheDaysPrint()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, printed);
    Sandbox sandbox;
    writeDay(sandbox, QDate::currentDate(), printed + u"\r\n\r\n"_s);
    // Tomorrow gets the same text, so that the agenda still has it to print if midnight passes
    // before the run.
    writeDay(sandbox, QDate::currentDate().addDays(1), printed + u"\r\n\r\n"_s);
    // The first two bytes cannot occur in UTF-8. The rule after them is well formed, yet the file
    // is refused as a whole and not read in part.
    sandbox.write(u"standing.txt"_s, "\xff\xfe каждый год с 01.01.2000: Праздник\n");
    const Run run = runOne(QStringLiteral(DELOPLAN_AGENDA), arguments);
    QVERIFY2(run.out.contains(printed), qPrintable(run.out));
    QCOMPARE(run.err, u"ОШИБКА: файл повторяющихся записей «standing.txt» не прочитать: это не текст UTF-8; "
                      "повторяющиеся записи пропущены.\n"_s);
    // The days were printed, but the answer is incomplete without the standing records, so the
    // status is 1 as for an unreadable day.
    QCOMPARE(run.status, 1);
}

// The test process itself opens no window and needs no display; whatever needs a platform is set
// up for the child alone.
QTEST_GUILESS_MAIN(TestTerminal)
#include "tst_terminal.moc"
