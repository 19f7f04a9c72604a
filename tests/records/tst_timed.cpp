// Which lines of a day name a time to be told of, and what they say.
#include "records/TimedRecords.h"

#include <QTest>

using namespace Qt::StringLiterals;

// TimedLineOf() judges a single line: whether it opens with a time, and what is left once the time
// and its separator are gone. TimedRecordsOf() does this for a whole day's text and gives each
// timed line its date and the record around it. Both take plain strings, so no files are needed.
class TestTimed : public QObject {
    Q_OBJECT
private slots:
    void timedLine_data()
    {
        // Hours run from 0 to 23 in one or two digits, minutes from 00 to 59 in exactly two. For a
        // plain line `what` is left empty and is not compared.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QTime>("time"); // invalid: the line is plain text
        QTest::addColumn<QString>("what");
        QTest::newRow("time and a blank") << u"15:30 стоматолог"_s << QTime(15, 30) << u"стоматолог"_s;
        QTest::newRow("one digit of hour") << u"9:30 планёрка"_s << QTime(9, 30) << u"планёрка"_s;
        QTest::newRow("a leading zero") << u"09:05 планёрка"_s << QTime(9, 5) << u"планёрка"_s;
        QTest::newRow("midnight and the day's last minute") << u"0:00 новый год"_s << QTime(0, 0) << u"новый год"_s;
        QTest::newRow("23:59") << u"23:59 спать"_s << QTime(23, 59) << u"спать"_s;
        QTest::newRow("a hyphen between") << u"15:30 - стоматолог"_s << QTime(15, 30) << u"стоматолог"_s;
        // A dash may follow the minutes directly, while a letter may not: "15:30ч" further down is
        // plain text.
        QTest::newRow("a dash, no blanks") << u"15:30—стоматолог"_s << QTime(15, 30) << u"стоматолог"_s;
        QTest::newRow("an en dash and a tab") << u"15:30\t– стоматолог"_s << QTime(15, 30) << u"стоматолог"_s;
        QTest::newRow("indented") << u"  15:30 стоматолог  "_s << QTime(15, 30) << u"стоматолог"_s;
        QTest::newRow("the time alone") << u"15:30"_s << QTime(15, 30) << QString();
        // The hyphen is taken as the separator, so the end of the span is not read as a time and
        // stays at the front of `what`.
        QTest::newRow("a span: the rest says the end") << u"15:30-16:00 встреча"_s << QTime(15, 30) << u"16:00 встреча"_s;
        QTest::newRow("hour 24") << u"24:00 полночь"_s << QTime() << QString();
        QTest::newRow("hour 25") << u"25:00 не время"_s << QTime() << QString();
        QTest::newRow("minute 75") << u"9:75 не время"_s << QTime() << QString();
        QTest::newRow("minute 60") << u"9:60 не время"_s << QTime() << QString();
        QTest::newRow("one digit of minute") << u"9:5 не время"_s << QTime() << QString();
        QTest::newRow("three digits of hour") << u"009:00 не время"_s << QTime() << QString();
        // A second colon after the minutes makes the whole line plain text; it is not read as
        // 15:30 with a remainder.
        QTest::newRow("seconds") << u"15:30:00 не время"_s << QTime() << QString();
        QTest::newRow("a letter after") << u"15:30ч обед"_s << QTime() << QString();
        QTest::newRow("a point for the colon") << u"15.30 обед"_s << QTime() << QString();
        QTest::newRow("not at the start") << u"в 15:30 стоматолог"_s << QTime() << QString();
        QTest::newRow("a date") << u"17.12.2026 день рождения"_s << QTime() << QString();
        // These are decimal digits to Unicode, but only 0 to 9 count here.
        QTest::newRow("digits of another script") << u"١٥:٣٠ موعد"_s << QTime() << QString();
        QTest::newRow("empty") << QString() << QTime() << QString();
    }
    void timedLine()
    {
        QFETCH(QString, line);
        QFETCH(QTime, time);
        QFETCH(QString, what);
        const std::optional<TimedLine> timed = TimedLineOf(line);
        // QTime() is invalid while QTime(0, 0) is valid, so the midnight row still expects a time.
        QCOMPARE(timed.has_value(), time.isValid());
        if (timed) {
            QCOMPARE(timed->time, time);
            QCOMPARE(timed->what, what);
        }
    }

    // Each timed line of a record, however many, with the whole record as its detail.
    void timedRecordsOfADay()
    {
        const QDate day(2026, 12, 17);
        // Three records, split by one blank line and then by two. The first has no time, the
        // second has two timed lines and the third has one, which makes three entries.
        const QList<TimedRecord> timed = TimedRecordsOf(
            day, u"купить хлеб\r\n\r\n  15:30 стоматолог\r\nвзять снимок\r\n18:00 аптека\r\n\r\n\r\n7:00 - зарядка\r\n"_s);
        QCOMPARE(timed.size(), 3);
        // The record keeps its leading blanks, though `what` is trimmed; its CR LF become LF and
        // the line end after the last line is gone.
        const QString dentist = u"  15:30 стоматолог\nвзять снимок\n18:00 аптека"_s; // as written
        QCOMPARE(timed[0].date, day);
        QCOMPARE(std::tuple(timed[0].time, timed[0].what, timed[0].record), std::tuple(QTime(15, 30), u"стоматолог"_s, dentist));
        QCOMPARE(std::tuple(timed[1].time, timed[1].what, timed[1].record), std::tuple(QTime(18, 0), u"аптека"_s, dentist));
        // 7:00 comes last although it is the earliest: the entries follow the order of the text
        // and are not sorted by time.
        QCOMPARE(std::tuple(timed[2].time, timed[2].what, timed[2].record), std::tuple(QTime(7, 0), u"зарядка"_s, u"7:00 - зарядка"_s));
        QVERIFY(TimedRecordsOf(day, u"нет времени\r\n"_s).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTimed)
#include "tst_timed.moc"
