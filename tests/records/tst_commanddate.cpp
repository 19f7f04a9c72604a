// Dates as the command line takes them, against a fixed today: the words, the weekdays from
// today on, "17.12" rolling over into the next year, 29.02 years ahead, and the words that look
// like a date but are none, which the commands refuse rather than take for a record's text.
#include "records/CommandDate.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks CommandDate and LooksLikeADate as functions of a word and a given today, so the expected
// dates do not move with the clock. Each test takes its rows from the slot of the same name ending
// in _data, which Qt Test runs before it, and fetches the columns by name. The first table pairs
// words with the date they must give. The second holds words that give none, and tells which of
// them still look like a date.
class TestCommandDate : public QObject {
    Q_OBJECT
private slots:
    void datesFromToday_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("date");
        // 18 December 2026 is a Friday, and the weekday rows count from it: вс is two days on, the
        // 20th, понедельник three, the 21st, четверг six, the 24th. Another date here would need
        // new expectations in those rows.
        const QDate friday(2026, 12, 18);
        QTest::newRow("today") << u"сегодня"_s << friday << friday;
        QTest::newRow("tomorrow, in capitals") << u"Завтра"_s << friday << QDate(2026, 12, 19);
        QTest::newRow("the day after tomorrow over the year's end") << u"послезавтра"_s << QDate(2026, 12, 30)
                                                                   << QDate(2027, 1, 1);
        QTest::newRow("today's weekday is today") << u"пт"_s << friday << friday;
        QTest::newRow("a weekday later this week") << u"вс"_s << friday << QDate(2026, 12, 20);
        QTest::newRow("a weekday passed comes next week") << u"понедельник"_s << friday << QDate(2026, 12, 21);
        QTest::newRow("a full weekday name") << u"четверг"_s << friday << QDate(2026, 12, 24);
        QTest::newRow("day and month still to come") << u"31.12"_s << friday << QDate(2026, 12, 31);
        QTest::newRow("day and month today") << u"18.12"_s << friday << friday;
        // The 17th is one day before today, so the next such day is in 2027; 18.12 in the row
        // above is today itself and stays in 2026.
        QTest::newRow("day and month passed roll into next year") << u"17.12"_s << friday << QDate(2027, 12, 17);
        QTest::newRow("one-digit day and month") << u"5.1"_s << friday << QDate(2027, 1, 5);
        QTest::newRow("29.02 in this leap year") << u"29.02"_s << QDate(2028, 1, 10) << QDate(2028, 2, 29);
        QTest::newRow("29.02 two years ahead") << u"29.02"_s << friday << QDate(2028, 2, 29);
        // 29 February 2096 was the day before this today, and 2100 is no leap year, being
        // divisible by 100 but not by 400. The next such date is therefore in 2104, further off
        // than the usual four years.
        QTest::newRow("29.02 eight years ahead") << u"29.02"_s << QDate(2096, 3, 1) << QDate(2104, 2, 29);
        // A year given in full is kept even when the date has passed: this is yesterday, not a day
        // of 2027.
        QTest::newRow("a whole date") << u"17.12.2026"_s << friday << QDate(2026, 12, 17);
        QTest::newRow("a whole date of one-digit numbers") << u"1.2.2027"_s << friday << QDate(2027, 2, 1);
        QTest::newRow("ISO") << u"2027-03-01"_s << friday << QDate(2027, 3, 1);
        QTest::newRow("29 February of a leap year") << u"29.02.2028"_s << friday << QDate(2028, 2, 29);
    }
    void datesFromToday()
    {
        QFETCH(QString, text);
        QFETCH(QDate, today);
        QFETCH(QDate, date);
        QCOMPARE(CommandDate(text, today), std::optional(date));
    }

    void wordsThatAreNoDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("looksLikeADate");
        // No year has this day, so looking ahead as for 29.02 can never find one.
        QTest::newRow("31 February") << u"31.02"_s << true;
        QTest::newRow("29 February of a common year") << u"29.02.2027"_s << true;
        QTest::newRow("the 13th month") << u"01.13.2027"_s << true;
        QTest::newRow("a slash") << u"17/12"_s << true;
        QTest::newRow("a dot after the month") << u"17.12."_s << true;
        QTest::newRow("a dash between day and month") << u"17-12"_s << true;
        QTest::newRow("a weekday with a dot") << u"пт."_s << true;
        QTest::newRow("tomorrow with a dot") << u"завтра."_s << true;
        QTest::newRow("tomorrow in English") << u"tomorrow"_s << true;
        QTest::newRow("today in English") << u"Today"_s << true;
        QTest::newRow("a word") << u"купить"_s << false;
        QTest::newRow("a number") << u"42"_s << false;
        QTest::newRow("a time") << u"15:30"_s << false;
        QTest::newRow("a weekday inside a word") << u"пятницу"_s << false;
        QTest::newRow("an empty word") << QString() << false;
    }
    void wordsThatAreNoDate()
    {
        QFETCH(QString, text);
        QFETCH(bool, looksLikeADate);
        // Both functions get the same word: no row may give a date, and the second answer alone
        // separates a mistyped date from ordinary text.
        QCOMPARE(CommandDate(text, QDate(2026, 12, 18)), std::optional<QDate>());
        QCOMPARE(LooksLikeADate(text), looksLikeADate);
    }
};

QTEST_GUILESS_MAIN(TestCommandDate)
#include "tst_commanddate.moc"
