// The journal: each date as every reader sees it (its file, what only its conflict copies hold,
// the standing records coming on it, the timed lines of them all), from day files written as
// bytes; a walk over every day in date order within its bounds; a look at a few dates.
#include "records/DayFile.h"
#include "records/Journal.h"
#include "tests/support/Sandbox.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Fixed, so no result depends on the real clock: each Journal below is handed this date as its
// current day, and the fixtures name their files by offsets from it.
const QDate today(2026, 12, 18);

// The last four characters of a day file's name are ".day"; they are cut off and put back after
// the conflict mark, so 18.12.2026.day becomes
// 18.12.2026.sync-conflict-20261218-101500-ABCDEFG.day. The stamp is the same for each date, so
// only the leading date tells two copies apart.
QString copyOf(QDate date)
{
    return DayFileName(date).chopped(4) + u".sync-conflict-20261218-101500-ABCDEFG.day"_s;
}

// Each file of a fixture: its name in the working directory and its bytes.
using Files = QList<std::pair<QString, QByteArray>>;

// Joins text and period into one string, such as "Anniversary (каждый год)", so that a single list
// comparison checks both fields and their order.
QStringList comingTexts(const DayAsShown &shown)
{
    QStringList texts;
    for (const ComingRecord &record : shown.coming)
        texts << record.text + u" ("_s + record.period + u')';
    return texts;
}

// HH pads the hour, so a line written "9:00 own" is expected here as "09:00 own"; the separator is
// already gone from `what`, so "15:30 - call back" gives "15:30 call back".
QStringList timedLines(const DayAsShown &shown)
{
    QStringList lines;
    for (const TimedRecord &timed : shown.timed())
        lines << timed.time.toString(u"HH:mm") + u' ' + timed.what;
    return lines;
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT
private slots:
    void dayAsShown_data();
    void dayAsShown();
    void walkGoesThroughEveryDayInDateOrder();
    void walkStopsWhenAsked();
    void lookAtFewDatesSeesOnlyTheirCopies();
    void boldDatesAreThoseWithSomethingToShow();
};

// The column names are looked up as strings at run time by QFETCH and QTEST in dayAsShown(), so a
// column renamed here has to be renamed there as well.
void TestJournal::dayAsShown_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("fromCopies");
    QTest::addColumn<QStringList>("coming");
    QTest::addColumn<QStringList>("timed");
    const QString day = DayFileName(today);
    // A blank line ends a record whichever line ending it has, and a line break inside a record is
    // read as a single LF: "one\r\ntwo" is one record, "one\ntwo".
    QTest::newRow("the file's own records, CR LF and a lone LF")
        << Files{{day, "one\r\ntwo\r\n\r\nthree\n\nfour"}} << QStringList{"one\ntwo", "three", "four"} << QStringList()
        << QStringList() << QStringList();
    // Two repeats are dropped: the copy's "own", which the file already has, and its second "new".
    // records() lists both sources while fromCopies names just what the copy added.
    QTest::newRow("a record only the copy holds, once, after the day's own")
        << Files{{day, "own\r\n\r\n"}, {copyOf(today), "own\r\n\r\nnew\r\n\r\nnew\r\n\r\n"}}
        << QStringList{"own", "new"} << QStringList{"new"} << QStringList() << QStringList();
    QTest::newRow("a copy without a day file of its own")
        << Files{{copyOf(today), "from the other machine\r\n\r\n"}} << QStringList{"from the other machine"}
        << QStringList{"from the other machine"} << QStringList() << QStringList();
    QTest::newRow("a timed line only a copy holds is timed too")
        << Files{{day, "9:00 own\r\n\r\n"}, {copyOf(today), "15:30 - call back\r\n\r\n"}}
        << QStringList{"9:00 own", "15:30 - call back"} << QStringList{"15:30 - call back"} << QStringList()
        << QStringList{"09:00 own", "15:30 call back"};
    // The yearly rule from 18.12.2000 falls on `today`. Nothing is on disk for the day, so
    // records() stays empty and the occurrence is found in `coming` alone.
    QTest::newRow("a standing record coming, not written yet")
        << Files{{u"standing.txt"_s, u"каждый год с 18.12.2000: Anniversary\n"_s.toUtf8()}} << QStringList()
        << QStringList() << QStringList{u"Anniversary (каждый год)"_s} << QStringList();
    // The mark "записано 18.12.2026" covers today's occurrence, so it is not offered as coming
    // again beside the record in the file.
    QTest::newRow("a standing record already written is the file's own")
        << Files{{u"standing.txt"_s, u"каждый год с 18.12.2000 записано 18.12.2026: Anniversary\n"_s.toUtf8()},
                 {day, "Anniversary\r\n\r\n"}}
        << QStringList{"Anniversary"} << QStringList() << QStringList() << QStringList();
}

void TestJournal::dayAsShown()
{
    QFETCH(Files, files);
    Sandbox sandbox;
    for (const auto &[name, bytes] : files)
        sandbox.write(name, bytes);
    // A journal of this one date and a journal of everything have to show the day alike, so both
    // are held to the same row. They are built after the files are written.
    for (const Journal &journal : {Journal::ofDates({today}, today), Journal::whole(today)}) {
        const DayAsShown shown = journal.shown(today);
        QTEST(shown.records(), "records");
        QTEST(shown.fromCopies, "fromCopies");
        QTEST(comingTexts(shown), "coming");
        QTEST(timedLines(shown), "timed");
        // The row with an unwritten standing record needs the second half: its records() is empty,
        // yet the day counts as holding something.
        QCOMPARE(shown.holdsRecords(), !shown.records().isEmpty() || !shown.coming.isEmpty());
    }
}

// Days with a file or copies only, in date order, within the bounds; a Russian name where the
// locale's has no file; never a copy as a day of its own.
void TestJournal::walkGoesThroughEveryDayInDateOrder()
{
    Sandbox sandbox;
    // Written out of date order, so the order checked below has to come from the walk. Each file's
    // text is its own offset, which shows which day a record came from.
    for (const int offset : {3, -40, 0, 12, 1})
        sandbox.write(DayFileName(today.addDays(offset)), QByteArray::number(offset) + "\r\n\r\n");
    sandbox.write(copyOf(today.addDays(2)), "copy only\r\n\r\n");
    // Repeats the "3" of that day's file and adds "more", so the day must appear once in the walk,
    // with "more" after its own record.
    sandbox.write(copyOf(today.addDays(3)), "3\r\n\r\nmore\r\n\r\n");
    QList<QDate> walked;
    QStringList records;
    // The first bound belongs to the walk, as `today` itself is visited. Offsets -40 and 12 lie
    // outside the bounds. Returning true asks for the next day.
    Journal::whole(today).forEachDay(today, today.addDays(11), [&](const DayAsShown &shown) {
        walked << shown.day.date();
        records << shown.records();
        return true;
    });
    QCOMPARE(walked, (QList<QDate>{today, today.addDays(1), today.addDays(2), today.addDays(3)}));
    QCOMPARE(records, (QStringList{"0", "1", "copy only", "3", "more"}));
    walked.clear();
    // An invalid date leaves that end open. Six days come: the five with files and the one at
    // offset 2 that has only a copy.
    Journal::whole(today).forEachDay(QDate(), QDate(), [&](const DayAsShown &shown) {
        walked << shown.day.date();
        return true;
    });
    QCOMPARE(walked.size(), 6);
    QCOMPARE(walked.first(), today.addDays(-40));
    QCOMPARE(walked.last(), today.addDays(12));
}

void TestJournal::walkStopsWhenAsked()
{
    Sandbox sandbox;
    for (int offset = 0; offset < 5; ++offset)
        sandbox.write(DayFileName(today.addDays(offset)), "x\r\n\r\n");
    int taken = 0;
    // Returns true for the first day (1 < 2) and false for the second (2 < 2), so the walk ends
    // with two of the five days taken.
    Journal::whole(today).forEachDay(QDate(), QDate(), [&](const DayAsShown &) { return ++taken < 2; });
    QCOMPARE(taken, 2);
}

void TestJournal::lookAtFewDatesSeesOnlyTheirCopies()
{
    Sandbox sandbox;
    sandbox.write(copyOf(today), "a\r\n\r\n");
    sandbox.write(copyOf(today.addDays(1)), "b\r\n\r\n");
    sandbox.write(DayFileName(today.addDays(5)), "c\r\n\r\n");
    // The copy for the next day is on disk but its date was not asked for, so copiesOf() gives
    // nothing for it; the span built further down includes that date and finds the copy.
    const Journal few = Journal::ofDates({today, today.addDays(5)}, today);
    QCOMPARE(few.copiesOf(today), QStringList{copyOf(today)});
    QCOMPARE(few.copiesOf(today.addDays(1)), QStringList());
    QCOMPARE(few.shown(today.addDays(5)).records(), QStringList{"c"});
    QCOMPARE(Journal::ofDays(today.addDays(1), today.addDays(3), today).copiesOf(today.addDays(1)),
             QStringList{copyOf(today.addDays(1))});
}

void TestJournal::boldDatesAreThoseWithSomethingToShow()
{
    Sandbox sandbox;
    sandbox.write(DayFileName(today), "record\r\n\r\n");
    // A file with nothing but a blank in it has no record to show, so its date stays out of the
    // list.
    sandbox.write(DayFileName(today.addDays(1)), " \r\n\r\n");
    sandbox.write(copyOf(today.addDays(2)), "copy\r\n\r\n");
    // A file of 17 MiB is left out of the dates too, although it is far from empty.
    sandbox.write(DayFileName(today.addDays(3)), QByteArray(17 * 1024 * 1024, 'x'));
    QCOMPARE(Journal::ofDays(today, today.addDays(3), today).datesWithRecords(today, today.addDays(3)),
             (QList<QDate>{today, today.addDays(2)}));
}

// Needs no GUI application object. The .moc is included after it because the Q_OBJECT class is
// declared in a .cpp file, where its generated code needs the full class in view.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
