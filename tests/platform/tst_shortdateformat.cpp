/*
 * Checks how a locale's short date format is turned into a pattern of plain numbers, and how dates
 * are written and read back with it. Tables of locales drive the tests, each building its format
 * with fromLocale(), so the outcome does not hang on the machine's own locale. Writing and reading
 * are first checked apart against fixed texts, then against each other over a century of dates,
 * and the writing once more against Qt's own. Reading also takes a reference day, which is fixed
 * here so that results stay the same from year to year.
 */
#include "platform/text/ShortDateFormat.h"

#include <QTest>

using platform::ShortDateFormat;

class TestShortDateFormat : public QObject {
    Q_OBJECT
private slots:
    void fromLocale_data();
    void fromLocale();
    void parse_data();
    void parse();
    void everyDayNameParsesBack_data();
    void everyDayNameParsesBack();
    void formatWritesWhatQtWrites_data();
    void formatWritesWhatQtWrites();
};

void TestShortDateFormat::fromLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("thirtiethOfSeptember2001");
    QTest::newRow("Russian") << "ru_RU" << "dd.MM.yyyy" << "30.09.2001";
    QTest::newRow("German two-digit year") << "de_DE" << "dd.MM.yy" << "30.09.01";
    QTest::newRow("US slashes become dots") << "en_US" << "M.d.yy" << "9.30.01";
    QTest::newRow("British slashes become dots") << "en_GB" << "dd.MM.yyyy" << "30.09.2001";
    QTest::newRow("Swedish year first with dashes") << "sv_SE" << "yyyy-MM-dd" << "2001-09-30";
    // A locale whose short format is not just numbers with a single separator between them falls
    // back to dd.MM.yyyy, as this row and the two below show.
    QTest::newRow("C locale names the month: Russian format") << "C" << "dd.MM.yyyy" << "30.09.2001";
    QTest::newRow("Hungarian dots and blanks: Russian format") << "hu_HU" << "dd.MM.yyyy" << "30.09.2001";
    QTest::newRow("Arabic marks between numbers: Russian format") << "ar_EG" << "dd.MM.yyyy" << "30.09.2001";
}

void TestShortDateFormat::fromLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    QFETCH(QString, thirtiethOfSeptember2001);
    const ShortDateFormat format = ShortDateFormat::fromLocale(QLocale(locale));
    QCOMPARE(format.pattern(), pattern);
    QCOMPARE(format.format(QDate(2001, 9, 30)), thirtiethOfSeptember2001);
    // The text becomes part of a file name, where a slash would separate folders.
    QVERIFY(!format.format(QDate(2001, 9, 30)).contains(u'/'));
}

void TestShortDateFormat::parse_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // invalid: must not parse

    // A null QDate is invalid, which parse() below takes to mean that no date may come back.
    const QDate none;
    const QDate sept30(2001, 9, 30);
    QTest::newRow("stem with its final dot") << "ru_RU" << "30.09.2001." << sept30;
    QTest::newRow("without the final dot") << "ru_RU" << "30.09.2001" << sept30;
    QTest::newRow("single digits") << "ru_RU" << "1.2.2003." << QDate(2003, 2, 1);
    QTest::newRow("blanks around the parts") << "ru_RU" << " 30 . 09 .2001.  " << sept30;
    // Short years are not moved to the nearest past: with the reference day in 2026, 99 gives 2099
    // and 9 gives 2009, while 1999 has to be written out.
    QTest::newRow("two-digit year falls in this century") << "de_DE" << "30.12.99." << QDate(2099, 12, 30);
    QTest::newRow("one-digit year falls in this century") << "ru_RU" << "30.12.9." << QDate(2009, 12, 30);
    QTest::newRow("four digits keep their year") << "ru_RU" << "30.12.1999." << QDate(1999, 12, 30);
    QTest::newRow("month first") << "en_US" << "9.30.01." << sept30;
    QTest::newRow("year first") << "sv_SE" << "2001-09-30" << sept30;
    // The final dot must not pass for the separator before a third number, so 1.2. stays
    // incomplete.
    QTest::newRow("two numbers with a final dot") << "ru_RU" << "1.2." << none;
    QTest::newRow("two numbers") << "ru_RU" << "1.2" << none;
    QTest::newRow("no real day") << "ru_RU" << "31.02.2001." << none;
    QTest::newRow("month thirteen") << "ru_RU" << "01.13.2001." << none;
    QTest::newRow("year zero") << "ru_RU" << "01.01.0000." << none;
    QTest::newRow("two final dots") << "ru_RU" << "30.09.2001.." << none;
    QTest::newRow("a word after the date") << "ru_RU" << "30.09.2001.old" << none;
    QTest::newRow("five-digit year") << "ru_RU" << "30.09.20011." << none;
    QTest::newRow("another separator") << "ru_RU" << "30-09-2001." << none;
    // A dot at the end is accepted only where the dot is also the separator; after a dashed date
    // it is left over and the whole text is refused.
    QTest::newRow("dash format leaves the dot over") << "sv_SE" << "2001-09-29." << none;
    QTest::newRow("letters") << "ru_RU" << "notes." << none;
    QTest::newRow("empty") << "ru_RU" << "" << none;
    QTest::newRow("non-ASCII digits") << "ru_RU" << "٣٠.09.2001." << none;
}

void TestShortDateFormat::parse()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    const std::optional<QDate> parsed = ShortDateFormat::fromLocale(QLocale(locale)).parse(text, QDate(2026, 12, 16));
    // Compared first, so that a refusal where a date was due, or a date where none was, fails here
    // before the value is looked at.
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed)
        QCOMPARE(*parsed, expected);
}

// Names written with a "." separator must always be readable back, with the stem's final dot.
void TestShortDateFormat::everyDayNameParsesBack_data()
{
    QTest::addColumn<QString>("locale");
    // sv_SE is left out because its dashed names do not parse with the final dot that the test
    // adds.
    for (const char *name : {"ru_RU", "de_DE", "en_US", "en_GB", "C"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestShortDateFormat::everyDayNameParsesBack()
{
    QFETCH(QString, locale);
    const ShortDateFormat format = ShortDateFormat::fromLocale(QLocale(locale));
    const QDate today(2026, 12, 16);
    // Weekly steps from 2000 to the end of 2099 keep to the one century that a two-digit year can
    // name: under de_DE, 01.01.00 reads back as 2000, but a day in 2100 would be written the same
    // way and come back a hundred years early.
    for (QDate day(2000, 1, 1); day < QDate(2100, 1, 1); day = day.addDays(7)) {
        const std::optional<QDate> parsed = format.parse(format.format(day) + u'.', today);
        QVERIFY2(parsed && *parsed == day, qPrintable(format.format(day)));
    }
}

// The digits are written by hand; Qt's own date text for the same pattern is what they must be.
void TestShortDateFormat::formatWritesWhatQtWrites_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *name : {"ru_RU", "en_US", "sv_SE", "de_DE", "C"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestShortDateFormat::formatWritesWhatQtWrites()
{
    QFETCH(QString, locale);
    const ShortDateFormat format = ShortDateFormat::fromLocale(QLocale(locale));
    // Early years test the padding: year 9 is 0009 under yyyy and 09 under yy. Under en_US, day
    // and month 9 stay single digits while 31 and 12 take two.
    for (const QDate day : {QDate(1, 1, 1), QDate(9, 9, 9), QDate(99, 10, 31), QDate(999, 12, 1), QDate(2000, 2, 29),
                            QDate(2026, 12, 17), QDate(9999, 12, 31)})
        QCOMPARE(format.format(day), day.toString(format.pattern()));
}

QTEST_GUILESS_MAIN(TestShortDateFormat)
#include "tst_shortdateformat.moc"
