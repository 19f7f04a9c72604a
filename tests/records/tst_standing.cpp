// Standing records: the rules' lines as a person writes them, their occurrences over years with
// the clock set here, and the file they live in, read and written as bytes.
#include "records/Day.h"
#include "records/DayFile.h"
#include "records/StandingFile.h"
#include "records/StandingRecord.h"
#include "tests/support/Sandbox.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// QTest::addColumn accepts only types known to Qt's meta-type system. Both declarations stay at
// global scope, before the unnamed namespace, because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Period)
Q_DECLARE_METATYPE(StandingRecord)

namespace {

// Takes exactly two digits of day and month and four of year. Anything else gives an invalid
// QDate, which the tables below use to mean "no date", so a mistyped date would silently change
// what a row expects.
QDate date(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), u"dd.MM.yyyy");
}

QByteArray dayBytes(const Sandbox &sandbox, QDate day)
{
    return sandbox.exists(DayFileName(day)) ? sandbox.read(DayFileName(day)) : QByteArray("<none>");
}

// Reads the day through Day, as the program does, and not from raw bytes. The text keeps its CR
// LF, so expected values end in "\r\n\r\n", one such ending for each record.
QString dayText(QDate day)
{
    Day shown(day);
    shown.load();
    return shown.state() == Day::State::NoFile ? u"<none>"_s : shown.text();
}

// Encodes the rules as UTF-8 with the line ends given. The tests that need particular bytes, such
// as mixed line ends or broken UTF-8, write the file themselves.
void writeRules(const Sandbox &sandbox, const QString &text)
{
    sandbox.write(QString::fromLatin1(StandingFileName), text.toUtf8());
}

// Runs the program's start for every day from `first` to `last`, as a user starting it daily.
void startEveryDay(QDate first, QDate last)
{
    // `last` is included. On a mismatch QCOMPARE returns from this helper only: the remaining days
    // are skipped and the calling test, already marked as failed, goes on to its next line.
    for (QDate today = first; today <= last; today = today.addDays(1))
        QCOMPARE(WriteComingOccurrences(today).failure, QString());
}

} // namespace

// The table-driven tests work on text and dates alone: a line is parsed, judged, written back or
// asked for its next occurrence. The later ones go through a Sandbox, where
// WriteComingOccurrences() reads the rules, adds records to day files and marks in the rule how
// far it has written. That mark is the state carried from one start to the next, so the order of
// the simulated dates matters in them.
class TestStanding : public QObject {
    Q_OBJECT
private slots:
    void readsRules_data();
    void readsRules();
    void linesNotUnderstood_data();
    void linesNotUnderstood();
    void recordsThatCannotBeRules_data();
    void recordsThatCannotBeRules();
    void occurrences_data();
    void occurrences();
    void russianPlurals_data();
    void russianPlurals();
    void aYearOfDailyStartsWritesEachOccurrenceOnce();
    void aStartAfterWeeksAwayWritesOnlyWhatIsAhead();
    void aRemovedOccurrenceNeverComesBack();
    void linesNotUnderstoodAreKeptAndToldOnce();
    void aFileThatIsNotUtf8IsNeverWritten();
    void comingRecordsAreShownAhead();
    void twoCopiesAtOnceWriteOnce();
};

// Values are streamed in the order of the columns, so a new column needs a value in each row at
// the same position. An invalid QDate stands for a last date or a mark that the line does not
// have.
void TestStanding::readsRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Period>("period");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QList<int>>("weekdays");
    QTest::addColumn<int>("notice");
    QTest::addColumn<bool>("countYears");
    QTest::addColumn<QDate>("written");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written back"); // the line the program writes for it
    QTest::newRow("a birthday with its notice and age")
        << u"каждый год с 05.03.1966 за 7 дней считая годы: День рождения мамы"_s << Period::Yearly << date("05.03.1966")
        << QDate() << QList<int>() << 7 << true << QDate() << u"День рождения мамы"_s
        << u"каждый год с 05.03.1966 за 7 дней считая годы: День рождения мамы"_s;
    // The first colon ends the rule, even with a blank before it; the second stays in the text.
    // Written back, the line takes the fixed form: period first, lower case, and 5.1.2027 padded
    // to 05.01.2027.
    QTest::newRow("monthly, the words in another order and case, a colon in the text")
        << u"  С 5.1.2027 Каждый Месяц : Квартира: 15 000 руб."_s << Period::Monthly << date("05.01.2027") << QDate()
        << QList<int>() << 0 << false << QDate() << u"Квартира: 15 000 руб."_s
        << u"каждый месяц с 05.01.2027: Квартира: 15 000 руб."_s;
    // Weekdays are numbered as QDate does it, Monday 1 to Sunday 7, so Tuesday is 2. The word "по"
    // comes twice here, once before the weekday and once before the last date.
    QTest::newRow("a weekday until a last date") << u"по вторникам с 13.01.2026 по 26.05.2026: Английский"_s
                                                  << Period::Weekly << date("13.01.2026") << date("26.05.2026")
                                                  << QList<int>{2} << 0 << false << QDate() << u"Английский"_s
                                                  << u"по вторникам с 13.01.2026 по 26.05.2026: Английский"_s;
    QTest::newRow("workdays") << u"по будням с 12.01.2026: Зарядка"_s << Period::Weekly << date("12.01.2026") << QDate()
                              << QList<int>{1, 2, 3, 4, 5} << 0 << false << QDate() << u"Зарядка"_s
                              << u"по будням с 12.01.2026: Зарядка"_s;
    // The days may come in any order with blanks after the commas; they are kept sorted as 1, 3,
    // 5, and written back as "пн,ср,пт".
    QTest::newRow("short weekday names, what was written last")
        << u"по пт, пн,ср с 12.01.2026 за 1 день записано 16.12.2026: Бассейн"_s << Period::Weekly << date("12.01.2026")
        << QDate() << QList<int>{1, 3, 5} << 1 << false << date("16.12.2026") << u"Бассейн"_s
        << u"по пн,ср,пт с 12.01.2026 за 1 день записано 16.12.2026: Бассейн"_s;
    // The word for days has to agree with its number both ways: "1 день" and "7 дней" in the rows
    // above, "2 дня" here.
    QTest::newRow("the weekend, a notice of 2 days") << u"по выходным с 03.01.2026 за 2 дня: Дача"_s << Period::Weekly
                                                     << date("03.01.2026") << QDate() << QList<int>{6, 7} << 2 << false
                                                     << QDate() << u"Дача"_s << u"по выходным с 03.01.2026 за 2 дня: Дача"_s;
    // written back with the weekdays named, as before, so that an export's identifier stays
    QTest::newRow("every day") << u"каждый день с 12.01.2026: Таблетки"_s << Period::Weekly << date("12.01.2026")
                               << QDate() << QList<int>{1, 2, 3, 4, 5, 6, 7} << 0 << false << QDate() << u"Таблетки"_s
                               << u"по пн,вт,ср,чт,пт,сб,вс с 12.01.2026: Таблетки"_s;
}

void TestStanding::readsRules()
{
    QFETCH(QString, line);
    const std::optional<StandingRecord> record = ParseStandingRecord(line);
    // Leaves the test when nothing was parsed, since the lines below dereference the optional.
    QVERIFY(record);
    QTEST(record->period, "period");
    QTEST(record->first, "first");
    QTEST(record->last, "last");
    QTEST(record->weekdays, "weekdays");
    QTEST(record->noticeDays, "notice");
    QTEST(record->countYears, "countYears");
    QTEST(record->written, "written");
    QTEST(record->text, "text");
    QTEST(StandingRecordLine(*record), "written back");
    // The written line has to read back as an equal record. Comparing the whole record also covers
    // what a column of its own does not.
    QCOMPARE(ParseStandingRecord(StandingRecordLine(*record)), record);
}

// Each line is wrong in one way, and the exact message is expected, because the person who wrote
// the line reads it. Where a word is at fault, the message quotes it as it was written.
void TestStanding::linesNotUnderstood_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("why");
    QTest::newRow("no colon") << u"каждый год с 05.03.1966 День рождения"_s
                              << u"нет двоеточия между правилом и текстом записи"_s;
    QTest::newRow("no text") << u"каждый год с 05.03.1966:  "_s << u"нет текста — что напоминать"_s;
    QTest::newRow("no first date") << u"каждый год: День рождения"_s
                                   << u"нет даты: напишите её как ДД.ММ.ГГГГ, например 05.03.1966"_s;
    QTest::newRow("no period") << u"с 05.03.1966: День рождения"_s
                               << u"не сказано, как часто: «каждый год», «каждый месяц», «каждый день», «по будням», «по вторникам»…"_s;
    // Has the right shape of a date, but February has no 31st, so the shape alone is not enough to
    // accept it.
    QTest::newRow("not a date") << u"каждый год с 31.02.1966: День рождения"_s
                                << u"«31.02.1966» — не дата ДД.ММ.ГГГГ (например, 05.03.1966)"_s;
    QTest::newRow("a year the file cannot write") << u"каждый год с 25.11.-4714: День рождения мамы"_s
                                                  << u"«25.11.-4714» — не дата ДД.ММ.ГГГГ (например, 05.03.1966)"_s;
    QTest::newRow("an unknown word") << u"каждый год с 05.03.1966 утром: День рождения"_s << u"непонятное слово «утром»"_s;
    // The limit is 30 days, as the message itself says; 40 is refused and not cut down to 30.
    QTest::newRow("a notice past 30 days") << u"каждый год с 05.03.1966 за 40 дней: День рождения"_s
                                           << u"«за 40 дней» — заранее можно сказать не больше чем за 30 дней"_s;
    // The last date is one day before the first, which would leave the rule without a single
    // occurrence.
    QTest::newRow("a last date before the first") << u"каждый месяц с 05.03.2026 по 04.03.2026: Квартира"_s
                                                  << u"последний раз раньше первого"_s;
    QTest::newRow("years counted monthly") << u"каждый месяц с 05.03.2026 считая годы: Квартира"_s
                                           << u"годы считаются только у записи «каждый год»"_s;
    // After "по" may come a last date or a list of weekdays, so the message names both. One
    // unknown name, "пм", refuses the whole list, and "пн" is not kept from it.
    QTest::newRow("an unknown weekday") << u"по пн,пм с 05.03.2026: Бассейн"_s
                                        << u"«пн,пм» — не дата ДД.ММ.ГГГГ и не дни недели"_s;
}

void TestStanding::linesNotUnderstood()
{
    QFETCH(QString, line);
    // No record comes from a comment either, so the next check makes sure that the line is not
    // taken for one; only then is the reason for refusing it compared.
    QVERIFY(!ParseStandingRecord(line));
    QVERIFY(!IsStandingComment(line));
    QTEST(ReadStandingLine(line).problem, "why");
}

// The editor's controls make a record, and the same judge as the file's lines says whether it
// can be one: never a rule whose line would not read back.
void TestStanding::recordsThatCannotBeRules_data()
{
    // `birthday` is a valid rule with only its text and first date set, the other fields being
    // left at their defaults. Each `changed` starts again from it, so a row has one thing wrong
    // and its message cannot come from the row before.
    QTest::addColumn<StandingRecord>("record");
    QTest::addColumn<QString>("why");
    StandingRecord birthday;
    birthday.text = u"День рождения мамы"_s;
    birthday.first = date("05.03.1966");
    QTest::newRow("a rule") << birthday << QString();
    StandingRecord changed = birthday;
    // QDate counts Julian day 0 as valid although it lies thousands of years before year 1, so
    // isValid() alone would let it through. The message expected is the one for a missing date.
    changed.first = QDate::fromJulianDay(0); // what a calendar's lowest date is
    QTest::newRow("a year before the first") << changed << u"нет даты: напишите её как ДД.ММ.ГГГГ, например 05.03.1966"_s;
    changed = birthday;
    changed.text = u"  "_s;
    QTest::newRow("no text") << changed << u"нет текста — что напоминать"_s;
    changed = birthday;
    changed.noticeDays = 40;
    QTest::newRow("a notice past 30 days") << changed << u"«за 40 дней» — заранее можно сказать не больше чем за 30 дней"_s;
    changed = birthday;
    // Only the period changes. The list of weekdays stays empty, and a weekly rule without a day
    // would never occur.
    changed.period = Period::Weekly;
    QTest::newRow("weekly without a weekday") << changed << u"не отмечен ни один день недели"_s;
}

void TestStanding::recordsThatCannotBeRules()
{
    QFETCH(StandingRecord, record);
    QTEST(StandingRecordProblem(record), "why");
    // Only a record that passes the judge is written and parsed back; it has to come out equal,
    // which ties the judge to what the parser accepts.
    if (StandingRecordProblem(record).isEmpty())
        QCOMPARE(ParseStandingRecord(StandingRecordLine(record)), record);
}

// NextOccurrence() gives the first occurrence on or after `from`: the row "the day itself" asks
// from 05.03.2026 and gets that same date.
void TestStanding::occurrences_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("next"); // none: no more
    // 2025 has no 29 February, so the occurrence moves back to the 28th and does not go on to 1
    // March or wait for a leap year.
    QTest::newRow("29 February in a common year comes on the 28th")
        << u"каждый год с 29.02.2024: Х"_s << date("01.01.2025") << date("28.02.2025");
    // The next February after 01.03.2027 is in 2028, a leap year, so the day is again the 29th:
    // the move to the 28th does not stick.
    QTest::newRow("29 February in a leap year") << u"каждый год с 29.02.2024: Х"_s << date("01.03.2027")
                                                << date("29.02.2028");
    QTest::newRow("a month's 31st on its last day") << u"каждый месяц с 31.01.2026: Х"_s << date("01.02.2026")
                                                    << date("28.02.2026");
    // From 1 April the answer is 30.04.2026. The day is worked out anew from the rule's 31 and
    // April's length, not carried on from February's 28.
    QTest::newRow("and on the 31st where there is one") << u"каждый месяц с 31.01.2026: Х"_s << date("01.04.2026")
                                                        << date("30.04.2026");
    // Asked from 2026, a rule that starts in 2030 answers with its own first date, and not with a
    // 5 March before it.
    QTest::newRow("nothing before the first date") << u"каждый год с 05.03.2030: Х"_s << date("01.01.2026")
                                                   << date("05.03.2030");
    QTest::newRow("the day itself") << u"каждый год с 05.03.1966: Х"_s << date("05.03.2026") << date("05.03.2026");
    // 17.12.2026 is a Thursday; of Monday and Friday the nearer one ahead is Friday the 18th.
    QTest::newRow("the next chosen weekday") << u"по пн,пт с 01.01.2026: Х"_s << date("17.12.2026") << date("18.12.2026");
    QTest::newRow("nothing after the last date") << u"по вторникам с 13.01.2026 по 26.05.2026: Х"_s
                                                 << date("27.05.2026") << QDate();
}

void TestStanding::occurrences()
{
    QFETCH(QString, line);
    QFETCH(QDate, from);
    QFETCH(QDate, next);
    const std::optional<QDate> found = NextOccurrence(ParseStandingRecord(line).value(), from);
    // No further occurrence is turned into an invalid date, so it compares equal to the empty
    // `next` of the last row.
    QCOMPARE(found.value_or(QDate()), next);
}

void TestStanding::russianPlurals_data()
{
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("words");
    // The last digit decides: 1 takes "год", 2 to 4 take "года", the rest "лет". Numbers ending in
    // 11 to 14 are the exception and take "лет", so 111 and 112 differ from 101 and 22.
    for (const auto &[years, words] : std::initializer_list<std::pair<int, const char16_t *>>{
             {1, u"1 год"}, {2, u"2 года"}, {4, u"4 года"}, {5, u"5 лет"}, {11, u"11 лет"}, {12, u"12 лет"},
             {14, u"14 лет"}, {21, u"21 год"}, {22, u"22 года"}, {111, u"111 лет"}, {112, u"112 лет"}, {101, u"101 год"}})
        QTest::addRow("%d", years) << years << QString::fromUtf16(words);
}

void TestStanding::russianPlurals()
{
    QFETCH(int, years);
    QTEST(CountedWord(years, u"год"_s, u"года"_s, u"лет"_s), "words");
}

// 2028 is a leap year: the birthday of 29 February comes on its day, told three days ahead.
void TestStanding::aYearOfDailyStartsWritesEachOccurrenceOnce()
{
    Sandbox sandbox;
    // Three days before 29.02.2028 is 26.02, where the notice becomes a record of its own. The age
    // is the difference of the years: 2028 - 1960 = 68.
    writeRules(sandbox, u"каждый год с 29.02.1960 за 3 дня считая годы: День рождения Лёши\n"
                        u"по вторникам с 01.02.2028 по 15.02.2028: Английский\n"_s);
    startEveryDay(date("01.01.2028"), date("31.12.2028"));
    QCOMPARE(dayText(date("29.02.2028")), u"День рождения Лёши, исполнится 68 лет\r\n\r\n"_s);
    QCOMPARE(dayText(date("26.02.2028")), u"Через 3 дня, 29.02: День рождения Лёши, исполнится 68 лет\r\n\r\n"_s);
    for (const char *tuesday : {"01.02.2028", "08.02.2028", "15.02.2028"})
        QCOMPARE(dayText(date(tuesday)), u"Английский\r\n\r\n"_s);
    // The next Tuesday after 15.02, which is the rule's last date, so no file may appear for it.
    QCOMPARE(dayText(date("22.02.2028")), u"<none>"_s);
    QStringList files = sandbox.files();
    // The rules' own file is in the listing too. Without it five day files remain: the birthday,
    // its notice and three lessons, so 366 starts left nothing else behind.
    files.removeOne(QString::fromLatin1(StandingFileName));
    QCOMPARE(files.size(), 5);
    QVERIFY(QString::fromUtf8(sandbox.read(QString::fromLatin1(StandingFileName))).contains(u"записано 29.02.2028"_s));
    // In a common year on the 28th.
    startEveryDay(date("01.01.2029"), date("28.02.2029"));
    // The mark left by 2028 does not hold back the next year's occurrence, and the age grows to
    // 2029 - 1960 = 69.
    QCOMPARE(dayText(date("28.02.2029")), u"День рождения Лёши, исполнится 69 лет\r\n\r\n"_s);
}

void TestStanding::aStartAfterWeeksAwayWritesOnlyWhatIsAhead()
{
    Sandbox sandbox;
    writeRules(sandbox, u"по пятницам с 01.01.2027: Отчёт\n"_s);
    // The first Friday is 01.01.2027, two days ahead, so nothing is written yet. A rule without a
    // notice is written on the day before, as the next line shows.
    QCOMPARE(WriteComingOccurrences(date("30.12.2026")).written, 0);
    QCOMPARE(WriteComingOccurrences(date("31.12.2026")).written, 1); // tomorrow is a Friday
    QCOMPARE(WriteComingOccurrences(date("01.01.2027")).written, 0);
    // Away for three weeks: the Fridays between are past.
    QCOMPARE(WriteComingOccurrences(date("21.01.2027")).written, 1);
    // 08.01 and 15.01 have no files: the start on the 21st wrote only the next day's Friday and
    // did not fill in the weeks between.
    QCOMPARE(sandbox.files(), (QStringList{u"01.01.2027.day"_s, u"22.01.2027.day"_s, QString::fromLatin1(StandingFileName)}));
}

void TestStanding::aRemovedOccurrenceNeverComesBack()
{
    Sandbox sandbox;
    writeRules(sandbox, u"каждый месяц с 05.01.2027: Квартира\n"_s);
    // The occurrence of the 5th is written on the 4th, and the rule is marked as written up to it.
    // That mark, and not the record in the day file, is what later starts go by.
    WriteComingOccurrences(date("04.01.2027"));
    QCOMPARE(dayText(date("05.01.2027")), u"Квартира\r\n\r\n"_s);
    Day fifth(date("05.01.2027"));
    fifth.load();
    // The range covers the eight letters of "Квартира" and the two characters after them, which is
    // all that the day holds.
    QCOMPARE(fifth.removeShownRange(0, 10).change, DayChange::Written); // the user removes it
    startEveryDay(date("04.01.2027"), date("06.01.2027"));
    QCOMPARE(dayBytes(sandbox, date("05.01.2027")), QByteArray());
    // Stops on 04.02, the day before the next occurrence, so the month after a removal is still
    // written as usual.
    startEveryDay(date("07.01.2027"), date("04.02.2027"));
    QCOMPARE(dayText(date("05.02.2027")), u"Квартира\r\n\r\n"_s);
}

void TestStanding::linesNotUnderstoodAreKeptAndToldOnce()
{
    Sandbox sandbox;
    // One CR LF among LF endings, a blank line and two trailing blanks are there on purpose: a
    // rewrite that tidied the file would change them and fail the comparison below.
    const QByteArray text = "# Мои повторы\r\n"
                            "\n"
                            "каждый год с 18.12.2000: Ёлка\n"
                            "когда-нибудь: Непонятно  \n"
                            "\xD0\x9F\xD0\xBE \xD1\x81\xD1\x80\xD0\xB5\xD0\xB4\xD0\xB0\xD0\xBC\n";
    sandbox.write(QString::fromLatin1(StandingFileName), text);
    const OccurrenceRun first = WriteComingOccurrences(date("17.12.2026"));
    QCOMPARE(first.written, 1);
    QCOMPARE(first.notUnderstood, (QList<int>{4, 5}));
    // Only the rule's line differs from what was written: it gained "записано 18.12.2026". The
    // rest has to be the same byte for byte.
    QCOMPARE(sandbox.read(QString::fromLatin1(StandingFileName)),
             QByteArray("# Мои повторы\r\n\nкаждый год с 18.12.2000 записано 18.12.2026: Ёлка\nкогда-нибудь: Непонятно  \n"
                        "\xD0\x9F\xD0\xBE \xD1\x81\xD1\x80\xD0\xB5\xD0\xB4\xD0\xB0\xD0\xBC\n"));
    QCOMPARE(WriteComingOccurrences(date("18.12.2026")).notUnderstood, QList<int>());
    // Added to what the file holds now, not to the first text, so the mark stays. The new line is
    // the sixth, and it alone is reported, the two before it having been told already.
    const QByteArray withOneMore = sandbox.read(QString::fromLatin1(StandingFileName)) + "ещё одна\n";
    sandbox.write(QString::fromLatin1(StandingFileName), withOneMore);
    QCOMPARE(WriteComingOccurrences(date("19.12.2026")).notUnderstood, QList<int>{6});
}

void TestStanding::aFileThatIsNotUtf8IsNeverWritten()
{
    Sandbox sandbox;
    // The byte C5 opens a two-byte sequence that EB cannot continue, so this is not UTF-8. The
    // rule would be due the next day, so a reader that let the bad bytes pass would write a record
    // and change the file.
    const QByteArray broken = "каждый год с 18.12.2000: \xC5\xEB\xEA\xE0\n"_ba; // Windows-1251 "Елка"
    sandbox.write(QString::fromLatin1(StandingFileName), broken);
    const OccurrenceRun run = WriteComingOccurrences(date("17.12.2026"));
    QVERIFY2(run.failure.contains(u"UTF-8"_s), qPrintable(run.failure));
    QCOMPARE(run.written, 0);
    QCOMPARE(sandbox.read(QString::fromLatin1(StandingFileName)), broken);
    // Changing the rules by hand is refused as well: the callback agrees with true, yet an error
    // text comes back and the bytes stay as they were.
    QVERIFY(!ChangeStandingRecords([](QList<StandingLine> &) { return true; }).isEmpty());
    QCOMPARE(sandbox.read(QString::fromLatin1(StandingFileName)), broken);
}

void TestStanding::comingRecordsAreShownAhead()
{
    Sandbox sandbox;
    writeRules(sandbox, u"каждый год с 22.12.1966 считая годы: День рождения мамы\n"
                        u"по вторникам с 01.12.2026 записано 22.12.2026: Английский\n"_s);
    const QList<StandingRecord> records = LoadStandingRecords().records();
    // Seen from 17.12, the 22nd is five days ahead: a day to come shows its records long before
    // they are written. The age is 2026 - 1966 = 60.
    const QList<ComingRecord> coming = ComingOn(records, date("22.12.2026"), date("17.12.2026"));
    QCOMPARE(coming.size(), 1); // the lesson of that day is written already
    QCOMPARE(coming[0].text, u"День рождения мамы, исполнится 60 лет"_s);
    QCOMPARE(coming[0].period, u"каждый год"_s);
    // The Tuesday after the mark is not written yet, so the lesson is coming again; the birthday
    // does not fall on that date.
    QCOMPARE(ComingOn(records, date("29.12.2026"), date("17.12.2026")).size(), 1);
    QCOMPARE(ComingOn(records, date("22.12.2025"), date("17.12.2026")).size(), 0); // past days get none
}

void TestStanding::twoCopiesAtOnceWriteOnce()
{
    Sandbox sandbox;
    // Two processes meet in the same moment only by chance, so the race is run ten times.
    for (int trial = 0; trial < 10; ++trial) {
        // Two days apart, because each trial writes to the day after its own: 01.03 writes to
        // 02.03, and the next trial, on 03.03, to 04.03. No trial finds a record left by another.
        const QDate today = date("01.03.2027").addDays(trial * 2);
        writeRules(sandbox, u"каждый месяц с %1: Раз\n"_s.arg(today.addDays(1).toString(u"dd.MM.yyyy")));
        QProcess first, second;
        // Both are started before either is waited for, so that they run side by side.
        for (QProcess *copy : {&first, &second})
            copy->start(DAYFILE_TOOL, {"standing", today.toString(Qt::ISODate)});
        QVERIFY(first.waitForFinished(30000) && second.waitForFinished(30000));
        QCOMPARE(first.exitCode() + second.exitCode(), 0);
        // The whole text is compared, so a second "Раз" written by the other process would fail
        // it.
        QCOMPARE(dayText(today.addDays(1)), u"Раз\r\n\r\n"_s);
    }
}

QTEST_GUILESS_MAIN(TestStanding)
#include "tst_standing.moc"
