// `deloplan --export` read back by programs no one here wrote: libical's parser (journals and
// events), Python's icalendar package and calcurse's import (events), over a year of records
// with Cyrillic, long lines, commas, semicolons, backslashes and line breaks in them; and the
// Markdown document, whose markup characters stay text.
#include "platform/text/Win1251.h"
#include "records/DayFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Sandbox.h"

#include <QDir>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <libical/ical.h>

using namespace Qt::StringLiterals;

namespace {

// The output is kept as bytes because the folding check counts octets and must see line ends
// before any decoding. Only the messages are decoded. A status of -1 means that the program did
// not end by itself.
struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

// With a folder given, both the configuration and the data directories of the child point into it,
// so a calendar program reads and writes there and not in the home of whoever runs the tests.
// Without one the child inherits this process's environment unchanged.
Run run(const QString &program, const QStringList &arguments, const QString &configFolder = {})
{
    QProcess process;
    if (!configFolder.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, configFolder);
        environment.insert(u"XDG_DATA_HOME"_s, configFolder);
        environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s); // a locale every machine has, for the reader
        environment.insert(u"LANGUAGE"_s, QString()); // and its messages untranslated, as the checks read them
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    // A reader that waits for an answer would hang the test, so after a minute it is killed. A
    // killed process does not end normally and comes back as status -1.
    if (!process.waitForFinished(60000))
        process.kill();
    // Killing only asks for the end. This second wait collects it, so that the exit status and the
    // last output are there to be read; for a process that has already ended it returns at once.
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// The child runs in the environment and working folder of the test as they stand, so each caller
// makes its Sandbox before it calls this.
Run exportAs(const QStringList &arguments)
{
    return run(DELOPLAN_AGENDA, QStringList{"--export"} + arguments);
}

// What a day of the year holds: every one its own text, with what iCalendar must escape or fold.
QStringList recordsOf(int day)
{
    // The remainders decide how many records a day holds: day 1 has this one alone, day 3 also the
    // long line, day 5 also the record of two lines, and days 0 and 15 have all three. The tests
    // call this again to learn what a reader must give back.
    QStringList records{u"День %1: купить хлеб, молоко; позвонить в\\банк"_s.arg(day)};
    // Cyrillic letters take two octets each in UTF-8, so this line must be folded, and a fold
    // counted in octets alone could fall inside a letter.
    if (day % 3 == 0)
        records << u"Длинная строка, которую календарь сложит на семьдесят пятом октете, не разрезав ни одной буквы: "
                   u"ёжик, щука, эхо, юла, яма — №%1"_s.arg(day);
    if (day % 5 == 0)
        records << u"Вторая запись\nв две строки"_s;
    return records;
}

// 2027 is no leap year, so the offsets 0 to 364 from here are exactly that year, ending on
// 31.12.2027.
const QDate firstDay(2027, 1, 1);

// Fills the sandbox with a day file for each day of 2027, one day beyond the year and a file of
// standing records. The counts the tests expect, 366 days or 365 + 2 events, come from here, so a
// change here changes them too.
void writeYear(const Sandbox &sandbox)
{
    for (int day = 0; day < 365; ++day) {
        QString text;
        // A break inside a record becomes one CRLF, while the end of a record gets a second one:
        // the blank line is what parts two records of a day.
        for (const QString &record : recordsOf(day))
            text += QString(record).replace(u'\n', u"\r\n"_s) + u"\r\n\r\n"_s;
        sandbox.write(DayFileName(firstDay.addDays(day)), platform::ToWin1251(text));
    }
    // Offset 400 is 05.02.2028, outside 2027, so an export bounded to that year leaves it out. Its
    // record begins with a time, and so yields a timed event beside the entry of its day.
    sandbox.write(DayFileName(firstDay.addDays(400)), platform::ToWin1251(u"15:30 стоматолог\r\nвзять снимок\r\n\r\n"_s));
    // The weekly one begins on a Tuesday: its first time is the Wednesday after.
    sandbox.write(u"standing.txt"_s, u"каждый год с 05.03.1966: День рождения мамы\n"
                                     u"по пн,ср с 12.01.2027 по 26.05.2027: Бассейн\n"
                                     u"каждый месяц с 05.01.2027 по 01.01.2027: никогда\n"_s.toUtf8());
}

// What the tests compare of one calendar entry. The descriptions are a list because a journal
// carries one for each record, while an event carries a single one. The rule and the alarm stay
// empty where the entry has none.
struct Component {
    QString kind, uid, summary;
    QStringList descriptions;
    QString start, rule, alarm;
};

// The calendar as libical reads it.
QList<Component> parsed(const QByteArray &text)
{
    QList<Component> components;
    // Text that libical cannot parse gives a null calendar and so an empty list, which the
    // comparisons of counts then report. The tree belongs to the caller and is freed at the end.
    icalcomponent *calendar = icalparser_parse_string(text.constData());
    if (!calendar)
        return components;
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        Component component;
        component.kind = QString::fromUtf8(icalcomponent_kind_to_string(icalcomponent_isa(c)));
        component.uid = QString::fromUtf8(icalcomponent_get_uid(c));
        component.summary = QString::fromUtf8(icalcomponent_get_summary(c));
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_DESCRIPTION_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_DESCRIPTION_PROPERTY))
            component.descriptions << QString::fromUtf8(icalproperty_get_description(p));
        // An all-day start reads as "20270101", one with a time as "20280205T153000". The string
        // lies in a buffer of libical's own, so it is copied into a QString at once.
        component.start = QString::fromUtf8(icaltime_as_ical_string(icalcomponent_get_dtstart(c)));
        if (icalproperty *rule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
            component.rule = QString::fromUtf8(icalrecurrencetype_as_string(&recurrence));
        }
        // The property is printed as a whole content line, name and line end included. Trimming
        // takes off the line end and leaves "TRIGGER:-PT15M".
        if (icalcomponent *alarm = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT))
            component.alarm = QString::fromUtf8(icalproperty_as_ical_string(
                                                    icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY)))
                                  .trimmed();
        components << component;
    }
    // The components hold copies of all their texts, so they outlive the tree freed here.
    icalcomponent_free(calendar);
    return components;
}

// Every physical line within 75 octets and whole UTF-8: folding cut no character.
QStringList badLines(const QByteArray &text)
{
    QStringList bad;
    for (const QByteArray &line : text.split('\n')) {
        // The limit of 75 octets does not count the line end, so the CR that splitting at LF
        // leaves behind is taken off first.
        const QByteArray bytes = line.endsWith('\r') ? line.chopped(1) : line;
        // A new decoder for each line carries nothing over from the line before. The rest of a
        // letter cut by a fold is then invalid at the head of the next line instead of completing
        // the letter.
        QStringDecoder strict(QStringDecoder::Utf8);
        // The call alone decodes nothing: the work is done on conversion to QString, so this
        // assignment has to stand before the decoder is asked about errors.
        const QString decoded = strict(bytes);
        if (bytes.size() > 75 || strict.hasError())
            bad << QString::fromUtf8(bytes);
    }
    return bad;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    // The same year goes through both calendar formats. The second column is the component a day
    // becomes; the checks on timed and standing entries are the same for both.
    void journalsAndEventsAsLibicalReadsThem_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("dayKind");
        QTest::newRow("journals") << "ics" << "VJOURNAL";
        QTest::newRow("all-day events") << "ics-events" << "VEVENT";
    }
    void journalsAndEventsAsLibicalReadsThem()
    {
        QFETCH(QString, format);
        QFETCH(QString, dayKind);
        Sandbox sandbox;
        writeYear(sandbox);
        // The value is hexadecimal: 0f is 15, the number of minutes in the trigger expected of the
        // timed event below.
        writeFileBytes(sandbox.storeFile(), "Windows Registry Editor Version 5.00\n\n"
                                            "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n\"TN\"=dword:0000000f\n"_ba);
        const Run first = exportAs({format});
        QCOMPARE(first.status, 0);
        QCOMPARE(first.err, QString());
        QCOMPARE(badLines(first.out), QStringList());
        const QList<Component> components = parsed(first.out);
        // Days are told from timed and standing entries by the prefix of their UID and looked up
        // by their start date. A day absent from the export is read below as an empty component,
        // and its kind then fails to match.
        QHash<QString, Component> days;
        for (const Component &c : components)
            if (c.uid.startsWith(u"day-"))
                days.insert(c.start, c);
        // The 365 days of 2027 and the one of 05.02.2028.
        QCOMPARE(days.size(), 366);
        for (int day = 0; day < 365; ++day) {
            const Component &read = days.value(firstDay.addDays(day).toString(u"yyyyMMdd"));
            QCOMPARE(read.kind, dayKind);
            QCOMPARE(read.summary, recordsOf(day).constFirst());
            // A journal gives each record a description of its own. An event has room for one, so
            // its records are joined by a blank line: day 15 has three descriptions as a journal
            // and one of three parts as an event.
            const QStringList descriptions =
                dayKind == u"VJOURNAL" ? recordsOf(day) : QStringList{recordsOf(day).join(u"\n\n"_s)};
            QCOMPARE(read.descriptions, descriptions);
        }
        const auto withUid = [&](const QString &prefix) {
            QList<Component> found;
            for (const Component &c : components)
                if (c.uid.startsWith(prefix))
                    found << c;
            return found;
        };
        const QList<Component> timed = withUid(u"timed-"_s);
        QCOMPARE(timed.size(), 1);
        // The start joins the date of offset 400 with the time written in the record,
        // 20280205T153000. The summary loses that time, while the description keeps the record
        // whole.
        QCOMPARE(timed[0].start, firstDay.addDays(400).toString(u"yyyyMMdd") + u"T153000"_s);
        QCOMPARE(timed[0].summary, u"стоматолог"_s);
        QCOMPARE(timed[0].descriptions, QStringList{u"15:30 стоматолог\nвзять снимок"_s});
        QCOMPARE(timed[0].alarm, u"TRIGGER:-PT15M"_s);
        QStringList rules;
        for (const Component &c : withUid(u"standing-"_s))
            rules << c.start + u' ' + c.rule + u' ' + c.summary;
        // The weekly rule starts on Wednesday the 13th and not on the 12th as written, because the
        // first start must be a day the rule names. The order of the two follows the lines of the
        // standing file.
        QCOMPARE(rules, (QStringList{u"19660305 FREQ=YEARLY День рождения мамы"_s,
                                     u"20270113 FREQ=WEEKLY;UNTIL=20270526;BYDAY=MO,WE Бассейн"_s}));
        // A later export names every entry as the first did: an import replaces, not doubles.
        QStringList firstUids, secondUids;
        for (const Component &c : components)
            firstUids << c.uid;
        for (const Component &c : parsed(exportAs({format}).out))
            secondUids << c.uid;
        // The lists are compared in order. The check after it sees that no two entries of one
        // export share a UID, since an importer would take the second for a new state of the
        // first.
        QCOMPARE(secondUids, firstUids);
        QCOMPARE(QSet<QString>(firstUids.begin(), firstUids.end()).size(), firstUids.size());
    }

    // Readers of other makers: Python's icalendar, calcurse's import, and khal's, which a second
    // import of a later export leaves with every event once.
    void otherReadersTakeEveryEvent()
    {
        Sandbox sandbox;
        writeYear(sandbox);
        QTemporaryDir elsewhere;
        const QString file = elsewhere.filePath(u"year.ics"_s);
        // The bounds cut off 05.02.2028 and with it the one timed event, so what remains is the
        // 365 days and the two standing records.
        writeFileBytes(file, exportAs({"ics-events", "--from", "01.01.2027", "--to", "31.12.2027"}).out);
        // The script prints one event to a line, with tabs between the fields and line breaks
        // shown as "|". Day 5 thus ends in "||Вторая запись|в две строки": two bars between
        // records, one inside a record.
        const Run python = run(u"/usr/bin/python3"_s, {u"-c"_s, uR"(
import sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for event in calendar.walk('VEVENT'):
    print(event['DTSTART'].dt.strftime('%Y%m%d'), str(event['SUMMARY']), str(event['DESCRIPTION']).replace('\n', '|'), sep='\t')
)"_s, file});
        QVERIFY2(python.status == 0, qPrintable(python.err));
        const QStringList lines = QString::fromUtf8(python.out).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 365 + 2); // the days of the range, and the two standing records
        for (int day = 0; day < 365; ++day)
            QVERIFY2(lines.contains(firstDay.addDays(day).toString(u"yyyyMMdd") + u'\t' + recordsOf(day).constFirst()
                                    + u'\t' + recordsOf(day).join(u"\n\n"_s).replace(u'\n', u'|')),
                     qPrintable(recordsOf(day).constFirst()));
        const QString calendarFolder = elsewhere.filePath(u"calcurse"_s);
        QVERIFY(QDir().mkpath(calendarFolder));
        const Run calcurse = run(u"calcurse"_s, {u"-D"_s, calendarFolder, u"-i"_s, file}, calendarFolder);
        QVERIFY2(calcurse.status == 0, qPrintable(calcurse.err + QString::fromUtf8(calcurse.out)));
        QVERIFY2(QString::fromUtf8(calcurse.out).contains(u"0 skipped"_s), calcurse.out.constData());
        const QString events = QString::fromUtf8(readFileBytes(calendarFolder + u"/apts"_s));
        for (int day = 0; day < 365; ++day)
            QVERIFY2(events.contains(firstDay.addDays(day).toString(u"MM/dd/yyyy") + u" [1] >"_s)
                         && events.contains(recordsOf(day).constFirst()),
                     qPrintable(recordsOf(day).constFirst()));
        // The weekly standing record as calcurse keeps it: every week until 26.05.2027, on
        // weekdays 1 and 3, the MO and WE of the exported rule.
        QVERIFY(events.contains(u"{1W -> 05/26/2027 w1 w3}"_s));
        const QString khalFolder = elsewhere.filePath(u"khal"_s);
        // The folder is handed to khal as its configuration home, where it looks for khal/config;
        // the events it imports land in the records folder the configuration names.
        QVERIFY(QDir().mkpath(khalFolder + u"/khal"_s) && QDir().mkpath(khalFolder + u"/records"_s));
        writeFileBytes(khalFolder + u"/khal/config"_s,
                       (u"[calendars]\n[[records]]\npath = "_s + khalFolder + u"/records\n[default]\ndefault_calendar = records\n"_s
                        u"[locale]\ntimeformat = %H:%M\ndateformat = %d.%m.%Y\nlongdateformat = %d.%m.%Y\n"_s
                        u"datetimeformat = %d.%m.%Y %H:%M\nlongdatetimeformat = %d.%m.%Y %H:%M\n"_s)
                           .toUtf8());
        // The file is exported anew for each import, so the second one meets UIDs made by another
        // run of the program.
        for (int time = 0; time < 2; ++time) {
            writeFileBytes(file, exportAs({"ics-events", "--from", "01.01.2027", "--to", "31.12.2027"}).out);
            const Run khal = run(u"khal"_s, {u"import"_s, u"--batch"_s, u"-a"_s, u"records"_s, file}, khalFolder);
            QVERIFY2(khal.status == 0, qPrintable(khal.err));
        }
        const QStringList imported = QDir(khalFolder + u"/records"_s).entryList(QDir::Files);
        // khal keeps a file for each event. Had the second import taken the events for new ones,
        // there would be more than 367 files.
        QCOMPARE(imported.size(), 365 + 2);
        QString all;
        // Undoes the folding, so that a search can span a fold. The CRLF form goes first: removing
        // the LF form before it would leave a CR inside the text.
        for (const QString &name : imported)
            all += QString::fromUtf8(readFileBytes(khalFolder + u"/records/"_s + name).replace("\r\n ", "").replace("\n ", ""));
        QVERIFY(all.contains(u"SUMMARY:День 364: купить хлеб\\, молоко\\; позвонить в\\\\банк"_s));
    }

    void markdownKeepsTheTextAsText()
    {
        Sandbox sandbox;
        // One record of three lines, each beginning with what Markdown would take for a heading or
        // a list item, and then a second record.
        sandbox.write(DayFileName(firstDay), platform::ToWin1251(u"# не заголовок *не жирный* [не ссылка]\r\n"
                                                                u"1. не список\r\n- и не этот\r\n\r\n"
                                                                u"вторая запись\r\n\r\n"_s));
        sandbox.write(DayFileName(firstDay.addDays(1)), platform::ToWin1251(u"\r\n\r\n"_s)); // no records
        const Run markdown = exportAs({"md"});
        QCOMPARE(markdown.status, 0);
        // Two blanks at a line's end are Markdown's forced line break and keep the lines of a
        // record apart, while a blank line parts the records. The second day, which has none, gets
        // no heading either.
        QCOMPARE(QString::fromUtf8(markdown.out),
                 u"## 01.01.2027, пятница\n\n"
                 u"\\# не заголовок \\*не жирный\\* \\[не ссылка\\]  \n1\\. не список  \n\\- и не этот\n\n"
                 u"вторая запись\n\n"_s);
    }

    void malformedExports_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no kind") << QStringList{} << u"ics, ics-events или md"_s;
        QTest::newRow("an unknown kind") << QStringList{"pdf"} << u"«pdf»"_s;
        QTest::newRow("a date that is none") << QStringList{"md", "--from", "31.02.2027"} << u"«31.02.2027»"_s;
        QTest::newRow("a bound without its date") << QStringList{"ics", "--to"} << u"После --to нужна дата"_s;
        QTest::newRow("the range the wrong way round")
            << QStringList{"ics", "--from", "02.01.2027", "--to", "01.01.2027"} << u"позже"_s;
    }
    void malformedExports()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Sandbox sandbox;
        const Run run = exportAs(arguments);
        // A wrong command ends with status 2 and leaves standard output empty, so a script that
        // redirects it into a file gets no half of a calendar.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
