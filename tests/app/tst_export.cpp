// `deloplan --export` read back by programs no one here wrote: libical's parser (journals and
// events), Python's icalendar package and calcurse's import (events), over a year of records
// with Cyrillic, long lines, commas, semicolons, backslashes and line breaks in them; standing
// records' recurrences expanded by python-dateutil, khal and calcurse onto the program's days;
// the journals put into a CalDAV server (Radicale); and the Markdown document, whose markup
// characters stay text. No export carries a control character.
#include "platform/text/Win1251.h"
#include "records/DayFile.h"
#include "records/StandingRecord.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Sandbox.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <libical/ical.h>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// A reader of other makers, in a locale every machine has and its messages in English whatever
// the machine's language; with a configuration folder of its own where it keeps one.
Run runReader(const QString &program, const QStringList &arguments, const QString &configFolder = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    environment.insert(u"LANGUAGE"_s, QString());
    if (!configFolder.isEmpty()) {
        environment.insert(u"XDG_CONFIG_HOME"_s, configFolder);
        environment.insert(u"XDG_DATA_HOME"_s, configFolder);
    }
    return run(program, arguments, environment);
}

// The program under the suite's Russian locale, whatever the machine's.
Run runProgram(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"ru_RU.UTF-8"_s);
    return run(DELOPLAN_AGENDA, arguments, environment);
}

Run exportAs(const QStringList &arguments)
{
    return runProgram(QStringList{"--export"} + arguments);
}

// What a day of the year holds: every one its own text, with what iCalendar must escape or fold.
QStringList recordsOf(int day)
{
    QStringList records{u"День %1: купить хлеб, молоко; позвонить в\\банк"_s.arg(day)};
    if (day % 3 == 0)
        records << u"Длинная строка, которую календарь сложит на семьдесят пятом октете, не разрезав ни одной буквы: "
                   u"ёжик, щука, эхо, юла, яма — №%1"_s.arg(day);
    if (day % 5 == 0)
        records << u"Вторая запись\nв две строки"_s;
    return records;
}

const QDate firstDay(2027, 1, 1);

void writeYear(const Sandbox &sandbox)
{
    for (int day = 0; day < 365; ++day) {
        QString text;
        for (const QString &record : recordsOf(day))
            text += QString(record).replace(u'\n', u"\r\n"_s) + u"\r\n\r\n"_s;
        sandbox.write(DayFileName(firstDay.addDays(day)), platform::ToWin1251(text));
    }
    sandbox.write(DayFileName(firstDay.addDays(400)), platform::ToWin1251(u"15:30 стоматолог\r\nвзять снимок\r\n\r\n"_s));
    // The weekly one begins on a Tuesday: its first time is the Wednesday after.
    sandbox.write(u"standing.txt"_s, u"каждый год с 05.03.1966: День рождения мамы\n"
                                     u"по пн,ср с 12.01.2027 по 26.05.2027: Бассейн\n"
                                     u"каждый месяц с 05.01.2027 по 01.01.2027: никогда\n"_s.toUtf8());
}

struct Component {
    QString kind, uid, summary;
    QStringList descriptions;
    QString start, duration, rule, alarm;
};

// The calendar as libical reads it.
QList<Component> parsed(const QByteArray &text)
{
    QList<Component> components;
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
        component.start = QString::fromUtf8(icaltime_as_ical_string(icalcomponent_get_dtstart(c)));
        if (icalproperty *duration = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY))
            component.duration = QString::fromUtf8(icaldurationtype_as_ical_string(icalproperty_get_duration(duration)));
        if (icalproperty *rule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
            component.rule = QString::fromUtf8(icalrecurrencetype_as_string(&recurrence));
        }
        if (icalcomponent *alarm = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT))
            component.alarm = QString::fromUtf8(icalproperty_as_ical_string(
                                                    icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY)))
                                  .trimmed();
        components << component;
    }
    icalcomponent_free(calendar);
    return components;
}

// Every physical line within 75 octets and whole UTF-8: folding cut no character.
QStringList badLines(const QByteArray &text)
{
    QStringList bad;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray bytes = line.endsWith('\r') ? line.chopped(1) : line;
        QStringDecoder strict(QStringDecoder::Utf8);
        const QString decoded = strict(bytes);
        if (bytes.size() > 75 || strict.hasError())
            bad << QString::fromUtf8(bytes);
    }
    return bad;
}

// Standing records on the days a calendar finds hardest: a month's 29th, 30th and 31st, which
// fall on a shorter month's last day, 29 February, which falls on the 28th in other years,
// weekdays, and first and last dates inside the days looked at.
const QStringList standingTexts{u"Квартира31"_s, u"Квартира30"_s, u"Квартира29"_s, u"Квартира15"_s, u"Високосный"_s,
                                u"Мама"_s,       u"Бассейн"_s,    u"Зарядка"_s,    u"Счётчик"_s,    u"Никогда"_s};
// Those a reader that ignores BYSETPOS (calcurse) puts on three days a month.
const QStringList lastOfThreeDays{u"Квартира30"_s, u"Квартира29"_s};

QByteArray standingRules(QDate today)
{
    const auto date = [&](int days) { return today.addDays(days).toString(u"dd.MM.yyyy"_s); };
    return (u"каждый месяц с 31.01.2020: Квартира31\n"
            u"каждый месяц с 30.01.2020: Квартира30\n"
            u"ежемесячно с 29.01.2020: Квартира29\n"
            u"каждый месяц с 15.01.2020: Квартира15\n"
            u"каждый год с 29.02.2020: Високосный\n"
            u"каждый год с 05.03.1966 за 7 дней: Мама\n"
            u"по пн,ср с 07.01.2020: Бассейн\n"
            u"по будням с "_s + date(10) + u" по "_s + date(100) + u": Зарядка\n"_s + u"каждый месяц с "_s + date(3)
            + u" по "_s + date(300) + u": Счётчик\n"_s + u"каждый год с 01.01.2020 по 01.01.2021: Никогда\n"_s)
        .toUtf8();
}

// "20270131 Квартира31": the standing records' days among the lines, within the range; a line
// that is no day (a reader's complaint) is kept, to be seen in the comparison.
QStringList withinRange(QStringList days, QDate from, QDate to)
{
    days.removeIf([&](const QString &day) {
        const QDate date = QDate::fromString(day.left(8), u"yyyyMMdd"_s);
        return date.isValid() && (date < from || date > to || !standingTexts.contains(day.mid(9)));
    });
    days.sort();
    return days;
}

// The days of the rules by the program's own reckoning, from `from` to `to`, as --agenda shows them.
QStringList programsDays(const QByteArray &rules, QDate from, QDate to)
{
    QStringList days;
    for (const QString &line : QString::fromUtf8(rules).split(u'\n', Qt::SkipEmptyParts))
        for (QDate day = from; day <= to; day = day.addDays(1))
            if (const std::optional<StandingRecord> record = ParseStandingRecord(line); NextOccurrence(*record, day) == day)
                days << day.toString(u"yyyyMMdd"_s) + u' ' + record->text;
    days.sort();
    return days;
}

// The standing records' days --agenda shows, from today on.
QStringList agendaDays(int days)
{
    const Run agenda = runProgram({u"--agenda"_s, QString::number(days)});
    static const QRegularExpression heading(u"^(\\d{2})\\.(\\d{2})\\.(\\d{4}), "_s);
    QStringList found;
    QString date;
    for (const QString &line : QString::fromUtf8(agenda.out).split(u'\n')) {
        if (const QRegularExpressionMatch match = heading.match(line); match.hasMatch())
            date = match.captured(3) + match.captured(2) + match.captured(1);
        else if (const qsizetype period = line.indexOf(u" ("_s); period > 0)
            found << date + u' ' + line.left(period);
    }
    return found;
}

// Each recurring event's days as python-dateutil expands the rule icalendar reads.
QStringList daysByDateutil(const QString &file, QDate from, QDate to)
{
    const Run python = runReader(u"/usr/bin/python3"_s, {u"-c"_s, uR"(
import sys, datetime, icalendar, dateutil.rrule
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
first, last = (datetime.datetime.strptime(day, '%Y%m%d') for day in sys.argv[2:4])
for event in calendar.walk('VEVENT'):
    if 'RRULE' in event:
        start = event['DTSTART'].dt
        rule = dateutil.rrule.rrulestr(event['RRULE'].to_ical().decode(),
                                       dtstart=datetime.datetime(start.year, start.month, start.day))
        for day in rule.between(first, last, inc=True):
            print(day.strftime('%Y%m%d'), event['SUMMARY'])
)"_s, file, from.toString(u"yyyyMMdd"_s), to.toString(u"yyyyMMdd"_s)});
    return python.status == 0 ? QString::fromUtf8(python.out).split(u'\n', Qt::SkipEmptyParts)
                              : QStringList{u"python: "_s + python.err};
}

// khal's configuration in the folder (its XDG_CONFIG_HOME), with one calendar "records" beside
// it; dates as "20270131".
void makeKhalCalendar(const QString &folder)
{
    QDir().mkpath(folder + u"/khal"_s);
    QDir().mkpath(folder + u"/records"_s);
    writeFileBytes(folder + u"/khal/config"_s,
                   (u"[calendars]\n[[records]]\npath = "_s + folder + u"/records\n[default]\ndefault_calendar = records\n"_s
                    u"[locale]\ntimeformat = %H:%M\ndateformat = %Y%m%d\nlongdateformat = %Y%m%d\n"_s
                    u"datetimeformat = %Y%m%d %H:%M\nlongdatetimeformat = %Y%m%d %H:%M\n"_s)
                       .toUtf8());
}

// The days khal lists, its calendar a folder of its own that the file is imported into.
QStringList daysByKhal(const QString &file, const QString &folder, QDate from, QDate to)
{
    makeKhalCalendar(folder);
    const Run imported = runReader(u"khal"_s, {u"import"_s, u"--batch"_s, u"-a"_s, u"records"_s, file}, folder);
    if (imported.status != 0)
        return {u"khal import: "_s + imported.err};
    const Run listed = runReader(u"khal"_s, {u"list"_s, u"-a"_s, u"records"_s, u"--format"_s, u"{start-date} {title}"_s,
                                             u"--day-format"_s, QString(), from.toString(u"yyyyMMdd"_s),
                                             to.addDays(1).toString(u"yyyyMMdd"_s)},
                                 folder);
    return listed.status == 0 ? QString::fromUtf8(listed.out).split(u'\n', Qt::SkipEmptyParts)
                              : QStringList{u"khal list: "_s + listed.err};
}

// The days calcurse's own expansion gives, after its import of the file.
QStringList daysByCalcurse(const QString &file, const QString &folder, QDate from, QDate to)
{
    QDir().mkpath(folder);
    const Run imported = runReader(u"calcurse"_s, {u"-D"_s, folder, u"-i"_s, file});
    if (imported.status != 0)
        return {u"calcurse import: "_s + imported.err};
    const Run listed =
        runReader(u"calcurse"_s, {u"-D"_s, folder, u"-Q"_s, u"--from"_s, from.toString(u"MM/dd/yyyy"_s), u"--days"_s,
                                  QString::number(from.daysTo(to) + 1), u"--filter-type"_s, u"recur-event"_s,
                                  u"--format-recur-event"_s, u"%m\\n"_s, u"--output-datefmt"_s, u"%Y%m%d"_s});
    if (listed.status != 0)
        return {u"calcurse query: "_s + listed.err};
    QStringList days;
    QString date;
    for (const QString &line : QString::fromUtf8(listed.out).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(u':'))
            date = line.chopped(1);
        else
            days << date + u' ' + line.trimmed();
    }
    return days;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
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
        writeFileBytes(sandbox.storeFile(), "Windows Registry Editor Version 5.00\n\n"
                                            "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]\n\"TN\"=dword:0000000f\n"_ba);
        const Run first = exportAs({format});
        QCOMPARE(first.status, 0);
        QCOMPARE(first.err, QString());
        QCOMPARE(badLines(first.out), QStringList());
        const QList<Component> components = parsed(first.out);
        QHash<QString, Component> days;
        for (const Component &c : components)
            if (c.uid.startsWith(u"day-"))
                days.insert(c.start, c);
        QCOMPARE(days.size(), 366);
        for (int day = 0; day < 365; ++day) {
            const Component &read = days.value(firstDay.addDays(day).toString(u"yyyyMMdd"));
            QCOMPARE(read.kind, dayKind);
            QCOMPARE(read.summary, recordsOf(day).constFirst());
            QCOMPARE(read.descriptions, QStringList{recordsOf(day).join(u"\n\n"_s)});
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
        QCOMPARE(timed[0].start, firstDay.addDays(400).toString(u"yyyyMMdd") + u"T153000"_s);
        QCOMPARE(timed[0].summary, u"стоматолог"_s);
        QCOMPARE(timed[0].descriptions, QStringList{u"15:30 стоматолог\nвзять снимок"_s});
        QCOMPARE(timed[0].duration, u"PT1H"_s);
        QCOMPARE(timed[0].alarm, u"TRIGGER:-PT15M"_s);
        QStringList rules;
        for (const Component &c : withUid(u"standing-"_s))
            rules << c.start + u' ' + c.rule + u' ' + c.summary;
        QCOMPARE(rules, (QStringList{u"19660305 FREQ=YEARLY День рождения мамы"_s,
                                     u"20270113 FREQ=WEEKLY;UNTIL=20270526;BYDAY=MO,WE Бассейн"_s}));
        // A later export names every entry as the first did: an import replaces, not doubles.
        QStringList firstUids, secondUids;
        for (const Component &c : components)
            firstUids << c.uid;
        for (const Component &c : parsed(exportAs({format}).out))
            secondUids << c.uid;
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
        writeFileBytes(file, exportAs({"ics-events", "--from", "01.01.2027", "--to", "31.12.2027"}).out);
        const Run python = runReader(u"/usr/bin/python3"_s, {u"-c"_s, uR"(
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
        const Run calcurse = runReader(u"calcurse"_s, {u"-D"_s, calendarFolder, u"-i"_s, file});
        QVERIFY2(calcurse.status == 0, qPrintable(calcurse.err + QString::fromUtf8(calcurse.out)));
        QVERIFY2(QString::fromUtf8(calcurse.out).contains(u"0 skipped"_s), calcurse.out.constData());
        const QString events = QString::fromUtf8(readFileBytes(calendarFolder + u"/apts"_s));
        for (int day = 0; day < 365; ++day)
            QVERIFY2(events.contains(firstDay.addDays(day).toString(u"MM/dd/yyyy") + u" [1] >"_s)
                         && events.contains(recordsOf(day).constFirst()),
                     qPrintable(recordsOf(day).constFirst()));
        QVERIFY(events.contains(u"{1W -> 05/26/2027 w1 w3}"_s));
        const QString khalFolder = elsewhere.filePath(u"khal"_s);
        makeKhalCalendar(khalFolder);
        for (int time = 0; time < 2; ++time) {
            writeFileBytes(file, exportAs({"ics-events", "--from", "01.01.2027", "--to", "31.12.2027"}).out);
            const Run khal = runReader(u"khal"_s, {u"import"_s, u"--batch"_s, u"-a"_s, u"records"_s, file}, khalFolder);
            QVERIFY2(khal.status == 0, qPrintable(khal.err));
        }
        const QStringList imported = QDir(khalFolder + u"/records"_s).entryList(QDir::Files);
        QCOMPARE(imported.size(), 365 + 2);
        QString all;
        for (const QString &name : imported)
            all += QString::fromUtf8(readFileBytes(khalFolder + u"/records/"_s + name).replace("\r\n ", "").replace("\n ", ""));
        QVERIFY(all.contains(u"SUMMARY:День 364: купить хлеб\\, молоко\\; позвонить в\\\\банк"_s));
    }

    // A calendar puts every standing record on the days the program does: --agenda over the
    // year it can print, the program's own rule after it, over four years and more, so that
    // 29 February meets a leap year and three others whatever today is. The whole export, and
    // one bounded by --from and --to, whose recurrences end where its days do.
    void recurrencesFallOnTheProgramsDays_data()
    {
        QTest::addColumn<int>("fromDay"); // days from today; -1: no --from nor --to
        QTest::addColumn<int>("toDay");
        QTest::newRow("the whole export") << -1 << -1;
        QTest::newRow("from and to") << 30 << 800;
    }
    void recurrencesFallOnTheProgramsDays()
    {
        QFETCH(int, fromDay);
        QFETCH(int, toDay);
        constexpr int agendaDaysMost = 366, days = 1500;
        Sandbox sandbox;
        const QDate today = QDate::currentDate();
        const QDate first = today, last = today.addDays(days - 1);
        const QByteArray rules = standingRules(today);
        sandbox.write(u"standing.txt"_s, rules);
        QCOMPARE(withinRange(agendaDays(agendaDaysMost), first, last),
                 programsDays(rules, today, today.addDays(agendaDaysMost - 1)));
        const QDate from = fromDay < 0 ? first : today.addDays(fromDay);
        const QDate to = toDay < 0 ? last : today.addDays(toDay);
        const QStringList expected = programsDays(rules, from, to);
        QStringList bounds;
        if (fromDay >= 0)
            bounds = QStringList{u"--from"_s, from.toString(u"dd.MM.yyyy"_s), u"--to"_s, to.toString(u"dd.MM.yyyy"_s)};
        QTemporaryDir elsewhere;
        const QString file = elsewhere.filePath(u"standing.ics"_s);
        const Run exported = exportAs(QStringList{u"ics-events"_s} + bounds);
        QCOMPARE(exported.status, 0);
        writeFileBytes(file, exported.out);
        // The readers expand all the days: a bound left out of a rule shows as days outside it.
        QCOMPARE(withinRange(daysByDateutil(file, first, last), first, last), expected);
        QCOMPARE(withinRange(daysByKhal(file, elsewhere.filePath(u"khal"_s), first, last), first, last), expected);
        const auto withoutLastOfThree = [](QStringList found) {
            found.removeIf([](const QString &day) { return lastOfThreeDays.contains(day.mid(9)); });
            return found;
        };
        QCOMPARE(withoutLastOfThree(withinRange(daysByCalcurse(file, elsewhere.filePath(u"calcurse"_s), first, last),
                                                first, last)),
                 withoutLastOfThree(expected));
    }

    // A CalDAV server takes the journals whole: Radicale refuses an upload in which a journal
    // entry has two DESCRIPTIONs, so a day of two records is one description of both.
    void aCalDavServerTakesTheJournals()
    {
        Sandbox sandbox;
        sandbox.write(DayFileName(firstDay), platform::ToWin1251(u"первая запись\r\n\r\nвторая\r\nв две строки\r\n\r\n"_s));
        sandbox.write(DayFileName(firstDay.addDays(1)), platform::ToWin1251(u"10:00 одна, со временем\r\n\r\n"_s));
        sandbox.write(u"standing.txt"_s, u"каждый месяц с 31.01.2027: Квартира\n"_s.toUtf8());
        QTemporaryDir elsewhere;
        const QString file = elsewhere.filePath(u"journals.ics"_s);
        writeFileBytes(file, exportAs({u"ics"_s}).out);
        const Run upload = runReader(u"/usr/bin/python3"_s, {QStringLiteral(CALDAV_UPLOAD), file});
        QVERIFY2(upload.status == 0, qPrintable(upload.err));
        const QByteArray status = upload.out.left(upload.out.indexOf('\n'));
        QVERIFY2(status.startsWith("201") || status.startsWith("204"), status.constData());
        QHash<QString, Component> kept;
        for (const Component &c : parsed(upload.out.mid(status.size() + 1)))
            kept.insert(c.uid, c);
        QCOMPARE(kept.size(), 4); // two days, the timed record, the standing record
        const Component first = kept.value(u"day-20270101@deloplan"_s);
        QCOMPARE(first.kind, u"VJOURNAL"_s);
        QCOMPARE(first.descriptions, QStringList{u"первая запись\n\nвторая\nв две строки"_s});
        QCOMPARE(kept.value(u"day-20270102@deloplan"_s).descriptions, QStringList{u"10:00 одна, со временем"_s});
    }

    // No control character of a day file or a rule (an escape that clears a terminal, a bell, a
    // C1 control) reaches any export: they are shown as the agenda shows them.
    void controlCharactersNeverReachTheOutput_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("journals") << u"ics"_s << "\r\n"_ba;
        QTest::newRow("events") << u"ics-events"_s << "\r\n"_ba;
        QTest::newRow("markdown") << u"md"_s << "\n"_ba;
    }
    void controlCharactersNeverReachTheOutput()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, lineEnd);
        Sandbox sandbox;
        sandbox.write(DayFileName(firstDay),
                      platform::ToWin1251(u"\x1b[2Jочистить\x07 экран\r\n10:00 \x1b]0;окно\x07встреча\x0b\r\n\r\n"_s)
                          + "\x98\x7f\r\n\r\n");
        sandbox.write(u"standing.txt"_s, u"каждый год с 05.03.1966: Мама\x1b[31m\x01\n"_s.toUtf8());
        const Run exported = exportAs({format});
        QCOMPARE(exported.status, 0);
        QByteArray text = exported.out;
        text.replace(lineEnd, "");
        for (const char byte : std::as_const(text))
            QVERIFY2(uchar(byte) >= 0x20 && uchar(byte) != 0x7f, qPrintable(u"byte %1"_s.arg(uchar(byte))));
        QVERIFY(!QString::fromUtf8(text).contains(QChar(0x98)));
        QString unfolded = QString::fromUtf8(QByteArray(exported.out).replace(lineEnd + ' ', ""));
        if (format == u"md")
            unfolded.remove(u'\\'); // the escapes of Markdown's markup characters
        QVERIFY2(unfolded.contains(u"^[[2Jочистить^G экран"_s), qPrintable(unfolded));
        QVERIFY(unfolded.contains(u"<U+0098>^?"_s));
        if (format != u"md")
            QVERIFY(unfolded.contains(u"SUMMARY:Мама^[[31m^A"_s));
    }

    void markdownKeepsTheTextAsText()
    {
        Sandbox sandbox;
        sandbox.write(DayFileName(firstDay), platform::ToWin1251(u"# не заголовок *не жирный* [не ссылка]\r\n"
                                                                u"1. не список\r\n- и не этот\r\n\r\n"
                                                                u"вторая запись\r\n\r\n"_s));
        sandbox.write(DayFileName(firstDay.addDays(1)), platform::ToWin1251(u"\r\n\r\n"_s)); // no records
        const Run markdown = exportAs({"md"});
        QCOMPARE(markdown.status, 0);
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
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
