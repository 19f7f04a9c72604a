// The records behind the day book and the agenda: which files are days, which days hold records,
// the search, an edit written back around the bytes it did not touch, and a day emptied by the
// user losing its file. Day files are byte fixtures in Windows-1251.
#include "platform/files/Files.h"
#include "platform/text/Win1251.h"
#include "records/Agenda.h"
#include "records/DaySearch.h"
#include "records/Day.h"
#include "records/Journal.h"
#include "records/DayText.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteFaults.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals; // "…"_ba: a fixture's length is that of its bytes, zero bytes included

Q_DECLARE_METATYPE(DayChange)

namespace {

// A Friday, which agendaEntry relies on for its heading.
const QDate day(2026, 12, 18);

QByteArray cp1251(const QString &text)
{
    return platform::ToWin1251(text);
}

} // namespace

// Each slot that touches files makes its own Sandbox, so no day file carries over between slots or
// data rows.
class TestDayRecords : public QObject {
    Q_OBJECT
private slots:
    // Needed because changedFileIsNotWritten still has its limit of 0 in force when it ends.
    void cleanup() { platform::testing::failWritesAfter(-1); }
    void listsOnlyFilesNamedForTheirDates();
    void daysWithRecords_data();
    void daysWithRecords();
    void search_data();
    void search();
    void textNoDayCanHoldIsNoSearch_data();
    void textNoDayCanHoldIsNoSearch();
    void matchesInAreaMarksEveryOne_data();
    void matchesInAreaMarksEveryOne();
    void searchListsDaysInDateOrderAndTellsUnreadableOnes();
    void editKeepsTheBytesItDidNotTouch_data();
    void editKeepsTheBytesItDidNotTouch();
    void savedEdit_data();
    void savedEdit();
    void changedFileIsNotWritten();
    void editWriteBackHoldsForRandomDaysAndEdits();
    void agendaEntry_data();
    void agendaEntry();
};

void TestDayRecords::listsOnlyFilesNamedForTheirDates()
{
    Sandbox sandbox;
    // Two of the eight names pass. 1.1.2027 is a real date but lacks the zeros, 31 February is no
    // date, and the others fail on the extension's case, a missing date, something after .day, or
    // a leading dot.
    for (const char *name : {"18.12.2026.day", "01.01.2027.day", "1.1.2027.day", "31.02.2026.day", "18.12.2026.DAY",
                             "notes.day", "18.12.2026.day.txt", ".19.12.2026.day"})
        sandbox.write(name, "x");
    QList<QDate> dates;
    QStringList names;
    for (const DatedDayFile &file : Journal::whole().dayFiles()) {
        dates << file.date;
        names << file.name;
    }
    QCOMPARE(dates, (QList<QDate>{day, QDate(2027, 1, 1)}));
    QCOMPARE(names, (QStringList{"18.12.2026.day", "01.01.2027.day"}));
}

void TestDayRecords::daysWithRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("holds");
    QTest::newRow("a record") << "\xC4\xE5\xEB\xEE\r\n\r\n"_ba << true;
    QTest::newRow("empty") << QByteArray() << false;
    // 0xA0 counts as blank here as it does in the search. 0x98, which Windows-1251 leaves
    // undefined, still counts as content in the last row.
    QTest::newRow("only separators, blanks and a no-break space") << " \r\n\t\r\n\xA0\n\r"_ba << false;
    QTest::newRow("text only after a zero byte") << "\r\n\0hidden"_ba << false;
    QTest::newRow("0x98 is a character") << "\x98"_ba << true;
}

void TestDayRecords::daysWithRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, holds);
    QCOMPARE(HoldsRecords(bytes), holds);
}

void TestDayRecords::search_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<bool>("found");
    // The line where the match starts; matchInLine is the offset within it and matchLength only
    // the part on that line. So "позвонить бухгалтеру", 20 characters found across a line break,
    // is reported with length 9.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("matchInLine");
    QTest::addColumn<int>("matchLength");
    const QByteArray twoLines = cp1251(u"Купить хлеб\r\nПозвонить ЁЖИКУ\r\n\r\n"_s);
    QTest::newRow("Cyrillic, other case") << twoLines << u"позвонить"_s << true << u"Позвонить ЁЖИКУ"_s << 0 << 9;
    QTest::newRow("ё finds Ё") << twoLines << u"ёжику"_s << true << u"Позвонить ЁЖИКУ"_s << 10 << 5;
    QTest::newRow("е finds Ё") << twoLines << u"ежику"_s << true << u"Позвонить ЁЖИКУ"_s << 10 << 5;
    QTest::newRow("ё finds е") << cp1251(u"купить елку\r\n"_s) << u"ёлку"_s << true << u"купить елку"_s << 7 << 4;
    QTest::newRow("Latin, other case") << "Call BOB\r\n"_ba << u"bob"_s << true << u"Call BOB"_s << 5 << 3;
    QTest::newRow("a blank finds a line break")
        << cp1251(u"позвонить\r\nбухгалтеру\r\n"_s) << u"позвонить бухгалтеру"_s << true << u"позвонить"_s << 0 << 9;
    QTest::newRow("a blank finds a run of blanks, tabs, no-break spaces and line breaks")
        << "one \t\xA0\r\n\ntwo"_ba << u"one two"_s << true << u"one \t\xA0"_s << 0 << 6;
    QTest::newRow("blanks typed twice are one") << "one two"_ba << u"one  two"_s << true << u"one two"_s << 0 << 7;
    QTest::newRow("a line break typed finds a blank") << twoLines << u"хлеб\nпозв"_s << true << u"Купить хлеб"_s << 7 << 4;
    QTest::newRow("a blank needs a blank") << "onetwo"_ba << u"one two"_s << false << QString() << 0 << 0;
    // Line breaks count as blanks but are not skipped over: without a blank in the text sought,
    // two lines do not join.
    QTest::newRow("a single line does not run across a line break") << twoLines << u"хлебпозв"_s << false << QString()
                                                                      << 0 << 0;
    QTest::newRow("a blank after the text needs a blank") << "one"_ba << u"one "_s << false << QString() << 0 << 0;
    QTest::newRow("0x98") << "a\x98z"_ba << u"\u0098Z"_s << true << u"a\u0098z"_s << 1 << 2;
    QTest::newRow("nothing after a zero byte") << "shown\0hidden"_ba << u"hidden"_s << false << QString() << 0 << 0;
    QTest::newRow("the first match of several") << "xab\r\nab"_ba << u"AB"_s << true << u"xab"_s << 1 << 2;
    const QString farAlong = QString(41, u'x') + u"ЁЛКА"_s;
    QTest::newRow("a match across the sixteen bytes scanned at once")
        << cp1251(farAlong) << u"елка"_s << true << farAlong << 41 << 4;
    // Each of the twelve ел, three characters with its blank, agrees with the first two letters
    // and then fails, so the match is at 12 * 3 = 36.
    const QString manyStarts = u"ел ел ел ел ел ел ел ел ел ел ел ел Елка"_s;
    QTest::newRow("many places the word could start, one where it does")
        << cp1251(manyStarts) << u"ёлка"_s << true << manyStarts << 36 << 4;
    QTest::newRow("the first word found where the rest does not follow")
        << "one three\r\none two"_ba << u"one two"_s << true << u"one two"_s << 0 << 7;
}

void TestDayRecords::search()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sought);
    QFETCH(bool, found);
    Sandbox sandbox;
    sandbox.write("18.12.2026.day", bytes);
    const std::optional<DaySearch> search = DaySearch::of(sought);
    QVERIFY(search);
    const QList<FoundDay> days = FindInDays(*search, FoundKept::Days);
    QCOMPARE(days.size(), found ? 1 : 0);
    // Rows with found false end here, so their line, matchInLine and matchLength are not compared.
    if (!found)
        return;
    QCOMPARE(days[0].file.date, day);
    QCOMPARE(days[0].day.state(), Day::State::Records);
    QCOMPARE(days[0].day.shownBytes(), ShownBytes(bytes));
    // QTEST takes the current row's column by its name, which is why these three have no QFETCH.
    QTEST(days[0].line, "line");
    QTEST(days[0].matchInLine, "matchInLine");
    QTEST(days[0].matchLength, "matchLength");
    // Keeping only lines finds the same, with no day's text held.
    const QList<FoundDay> lines = FindInDays(*search, FoundKept::Lines);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].line, days[0].line);
    QVERIFY(lines[0].day.shownBytes().isEmpty());
}

// A character no day can hold is no search at all, never "nothing found"; case folding must not
// carry a Greek or a sign letter onto the Windows-1251 one it folds like.
void TestDayRecords::textNoDayCanHoldIsNoSearch_data()
{
    QTest::addColumn<QString>("sought");
    QTest::addColumn<bool>("search");
    QTest::newRow("Greek capital mu, folding like the micro sign") << u"\u039C"_s << false;
    QTest::newRow("Kelvin sign, folding like k") << u"\u212A"_s << false;
    // One character that no day can hold rules out the whole text, even though plan alone could be
    // searched for.
    QTest::newRow("a smiley after a word") << u"plan☺"_s << false;
    QTest::newRow("a zero character") << u"a\0b"_s << false;
    QTest::newRow("the micro sign itself") << u"\u00B5"_s << true;
    QTest::newRow("k itself") << u"K"_s << true;
}

void TestDayRecords::textNoDayCanHoldIsNoSearch()
{
    QFETCH(QString, sought);
    QFETCH(bool, search);
    Sandbox sandbox;
    // The fixture holds the micro sign and a small k, the very characters that capital mu and the
    // Kelvin sign fold like. Folding before the check would turn those two rows into matches.
    sandbox.write("18.12.2026.day", "\xB5 k\r\n"_ba);
    const std::optional<DaySearch> asked = DaySearch::of(sought);
    QCOMPARE(asked.has_value(), search);
    if (search)
        QCOMPARE(FindInDays(*asked, FoundKept::Lines).size(), 1);
}

void TestDayRecords::matchesInAreaMarksEveryOne_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<QList<int>>("positionsAndLengths");
    // Each pair is a position and a length. The break counts as one character: after 0 comes 4 + 1
    // = 5, then 9 + 2 = 11 past the comma and blank, then 15 + 3 = 18.
    QTest::newRow("every spelling of one word")
        << u"Ёлка\nелка, ЕЛКА и ёлку"_s << u"елк"_s << QList<int>{0, 3, 5, 3, 11, 3, 18, 3};
    // Here the length covers the whole match, 9 + 1 + 10 = 20, and is not cut at the line's end as
    // in FoundDay. U+2029 is the paragraph separator of Qt's text documents.
    QTest::newRow("across the area's paragraph break")
        << u"позвонить\u2029бухгалтеру"_s << u"позвонить бухгалтеру"_s << QList<int>{0, 20};
    QTest::newRow("a character no day holds is no blank")
        << u"a☺b a b"_s << u"a b"_s << QList<int>{4, 3};
    QTest::newRow("matches do not overlap") << u"aaaa"_s << u"aa"_s << QList<int>{0, 2, 2, 2};
}

void TestDayRecords::matchesInAreaMarksEveryOne()
{
    QFETCH(QString, area);
    QFETCH(QString, sought);
    QList<int> positionsAndLengths;
    for (const TextMatch &match : DaySearch::of(sought)->matchesInArea(area))
        positionsAndLengths << match.position << match.length;
    QTEST(positionsAndLengths, "positionsAndLengths");
}

void TestDayRecords::searchListsDaysInDateOrderAndTellsUnreadableOnes()
{
    Sandbox sandbox;
    sandbox.write("02.01.2027.day", "plan\r\n");
    sandbox.write("30.12.2026.day", "no\r\n");
    sandbox.write("18.12.2026.day", "PLAN\r\n");
    sandbox.write("plan.day", "plan\r\n");
    sandbox.write("12.18.2026.day", "plan\r\n"); // month and day swapped: another format's name
    // Enough days that every core takes some: the list still comes in date order.
    QList<QDate> expected{day, QDate(2026, 12, 25), QDate(2027, 1, 2)};
    for (QDate date(2027, 2, 1); date < QDate(2027, 6, 1); date = date.addDays(1)) {
        sandbox.write(DayFileName(date), "a plan\r\n");
        expected << date;
    }
    // Larger than any day a text area is given: unreadable, and sparse, so quick to make.
    QFile tooLarge(sandbox.path("25.12.2026.day"));
    QVERIFY(tooLarge.open(QIODevice::WriteOnly) && tooLarge.resize(17 * 1024 * 1024));
    tooLarge.close();
    QList<QDate> dates;
    QList<bool> unreadable;
    const QList<FoundDay> days = FindInDays(DaySearch::of(u"plan").value(), FoundKept::Lines);
    for (const FoundDay &found : days) {
        dates << found.file.date;
        unreadable << found.unreadable;
    }
    QCOMPARE(dates, expected);
    // The first four in date order are 18 and 25 December, 2 January and 1 February. The oversized
    // day is listed with unreadable set instead of being dropped, so a failed read does not pass
    // for "no match".
    QCOMPARE(unreadable.mid(0, 4), (QList<bool>{false, true, false, false}));
    QCOMPARE(unreadable.count(true), 1);
    // value() throws on an empty optional, so a lone blank does make a search, but one that finds
    // nothing, although the days with "a plan" hold a blank. Not even the unreadable day is
    // listed.
    QVERIFY(FindInDays(DaySearch::of(u" ").value(), FoundKept::Lines).isEmpty());
    // A search told to stop goes no further.
    const SearchStop stopped{true};
    QVERIFY(FindInDays(DaySearch::of(u"plan").value(), FoundKept::Lines, &stopped).isEmpty());
}

void TestDayRecords::editKeepsTheBytesItDidNotTouch_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QByteArray>("result");
    // The edited text has one form for all line breaks and cannot tell CR from LF. What is
    // unchanged has to be taken from the old bytes: the final lone CR stays a CR.
    QTest::newRow("a word changed between lone LFs and 0x98")
        << "a\x98\nold\nz\r"_ba << u"a\u0098\nnew\nz\n"_s << "a\x98\nnew\nz\r"_ba;
    // The texts share "one" with its break at the start and "two" at the end, so "mid" and one
    // break are new. The old break keeps its LF; U+2029 in the edited text counts as a line break
    // like LF.
    QTest::newRow("a line typed, its break as CR LF") << "one\ntwo"_ba << u"one\u2029mid\u2029two"_s
                                                      << "one\nmid\r\ntwo"_ba;
    QTest::newRow("the bytes after a zero byte stay") << "abc\r\n\0tail"_ba << u"abXc\n"_s << "abXc\r\n\0tail"_ba;
    QTest::newRow("everything removed") << "abc\r\n\r\n"_ba << QString() << QByteArray();
    QTest::newRow("typed into an empty day") << QByteArray() << u"Дело\nещё"_s << cp1251(u"Дело\r\nещё"_s);
    QTest::newRow("unchanged") << "x\ry\n"_ba << u"x\ny\n"_s << "x\ry\n"_ba;
    // Taking out X leaves CR next to LF, which would read as a single break where the edited text
    // has two. Widening the CR to CR LF keeps both.
    QTest::newRow("a lone CR and a lone LF brought together stay two line breaks")
        << "a\rX\nb"_ba << u"a\n\nb"_s << "a\r\n\nb"_ba;
}

void TestDayRecords::editKeepsTheBytesItDidNotTouch()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, edited);
    QTEST(WithShownTextEdited(bytes, edited), "result");
}

namespace {

// Day bytes as they come: line breaks of every kind, 0x98, no-break spaces, zero bytes, the bytes
// Windows-1251 leaves undefined, Cyrillic, and now and then a long line.
QByteArray randomDay(QRandomGenerator &random)
{
    static const QByteArray common("ab \r\n\r\n\x98\xA0\xC0\xFF\xE5\xB8\x01\x7F");
    QByteArray bytes;
    const int length = int(random.bounded(random.bounded(8) == 0 ? 400 : 24));
    for (int i = 0; i < length; ++i) {
        // One pick in 20 is a zero byte, which hides the rest of the day, one is any byte from 1
        // to 255, and 18 come from common.
        const int pick = int(random.bounded(20));
        if (pick == 0)
            bytes.append('\0');
        else if (pick == 1)
            bytes.append(char(1 + random.bounded(255)));
        else
            bytes.append(common[random.bounded(common.size())]);
    }
    return bytes;
}

QString randomTyping(QRandomGenerator &random)
{
    // Only characters that Windows-1251 bytes can stand for, and no zero, since the test expects
    // the file to show exactly what was typed. LF is there twice to make breaks likelier.
    static const QString typed = u"aЯ \n\n\u0098\u00A0ё"_s;
    QString text;
    for (int i = int(random.bounded(5)); i > 0; --i)
        text += typed[random.bounded(typed.size())];
    return text;
}

// The byte offset of an area position, counted here on its own: a CR LF is one position.
qsizetype offsetOf(QByteArrayView shown, qsizetype position)
{
    qsizetype offset = 0;
    // For the bytes a, CR, LF, b, position 2 gives offset 3: one byte for a and two for the pair.
    // A position past the end stops at the size.
    for (; position > 0 && offset < shown.size(); --position)
        offset += shown[offset] == '\r' && offset + 1 < shown.size() && shown[offset + 1] == '\n' ? 2 : 1;
    return offset;
}

} // namespace

// Random day bytes, random edits of what an area shows of them: the file then shows exactly the
// edited text, the bytes before and after the edited stretch stay (but a lone CR that would join
// a lone LF, which becomes CR LF), whatever follows a zero byte stays, and an edit that changes
// nothing changes no byte. DELOPLAN_PROPERTY_CASES sets how many cases run, DELOPLAN_PROPERTY_SEED the seed.
void TestDayRecords::editWriteBackHoldsForRandomDaysAndEdits()
{
    const int cases = qEnvironmentVariableIsSet("DELOPLAN_PROPERTY_CASES")
                          ? qEnvironmentVariableIntValue("DELOPLAN_PROPERTY_CASES")
                          : 3000;
    const quint32 seed = qEnvironmentVariableIsSet("DELOPLAN_PROPERTY_SEED")
                             ? quint32(qEnvironmentVariableIntValue("DELOPLAN_PROPERTY_SEED"))
                             : QRandomGenerator::global()->generate();
    // One generator runs through all trials, so a trial's data depends on those before it:
    // repeating trial n takes the same seed and at least n + 1 cases.
    QRandomGenerator random(seed);
    for (int trial = 0; trial < cases; ++trial) {
        const QByteArray bytes = randomDay(random);
        const QByteArrayView shown = ShownBytes(bytes);
        const QString before = WithLineFeeds(ShownText(bytes));
        // Both ends of the edit may be any position up to and including the size; the + 1 allows
        // the end itself and keeps bounded() from being called with 0 on an empty day.
        const qsizetype from = random.bounded(int(before.size() + 1));
        const qsizetype to = from + random.bounded(int(before.size() - from + 1));
        const QString typed = random.bounded(4) == 0 ? QString() : randomTyping(random);
        const QString edited = before.left(from) + typed + before.mid(to);
        const QByteArray result = WithShownTextEdited(bytes, edited);
        const QString where = u"seed %1, trial %2: %3 edited at %4–%5 into «%6»"_s.arg(seed).arg(trial).arg(
            QString::fromLatin1(bytes.toHex()), QString::number(from), QString::number(to), typed);
        QVERIFY2(WithLineFeeds(ShownText(result)) == edited, qPrintable(where));
        const QByteArrayView hidden = QByteArrayView(bytes).sliced(shown.size());
        QVERIFY2(result.endsWith(hidden), qPrintable(where));
        // The edited stretch as the two texts tell it: where they differ, between what they share
        // at the start and at the end. (Equal characters leave its place open: removing one of
        // two lone LFs in a row is removing either.)
        const qsizetype longest = std::min(before.size(), edited.size());
        qsizetype same = 0;
        while (same < longest && before[same] == edited[same])
            ++same;
        qsizetype sameAtEnd = 0;
        // The limit keeps the two shared parts from overlapping: with "aa" edited to "a", the
        // start takes the one a and the end gets 0, not the same character again.
        while (sameAtEnd < longest - same && before[before.size() - 1 - sameAtEnd] == edited[edited.size() - 1 - sameAtEnd])
            ++sameAtEnd;
        const qsizetype start = offsetOf(shown, same);
        // A lone CR right before the stretch is the one that may become CR LF, so the comparison
        // stops a byte earlier. A CR LF pair is not affected: offsetOf steps over both bytes, and
        // start - 1 is then its LF.
        const qsizetype kept = start > 0 && shown[start - 1] == '\r' ? start - 1 : start;
        QVERIFY2(result.startsWith(QByteArrayView(bytes).first(kept)), qPrintable(where));
        QVERIFY2(result.endsWith(QByteArrayView(bytes).sliced(offsetOf(shown, before.size() - sameAtEnd))),
                 qPrintable(where));
        if (edited == before)
            QVERIFY2(result == bytes, qPrintable(where));
    }
}

void TestDayRecords::savedEdit_data()
{
    QTest::addColumn<QByteArray>("before");   // the file when the day was shown; none when empty
    QTest::addColumn<QByteArray>("appended"); // added by another writer meanwhile
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("fileLeft");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("edited") << "tyop\r\n\r\n"_ba << QByteArray() << u"typo\n\n"_s << true << "typo\r\n\r\n"_ba;
    // The file still begins with the bytes that were shown; what follows them is the other
    // writer's and goes behind the edit.
    QTest::newRow("an append meanwhile is kept after the edit")
        << "tyop\r\n\r\n"_ba << "new\r\n\r\n"_ba << u"typo\n\n"_s << true << "typo\r\n\r\nnew\r\n\r\n"_ba;
    QTest::newRow("emptied: the file goes") << "gone\r\n\r\n"_ba << QByteArray() << QString() << false << QByteArray();
    QTest::newRow("left with blank lines: the file goes") << "gone\r\n\r\n"_ba << QByteArray() << u"\n \n"_s << false
                                                          << QByteArray();
    QTest::newRow("emptied, but an append meanwhile stays")
        << "gone\r\n\r\n"_ba << "new\r\n\r\n"_ba << QString() << true << "new\r\n\r\n"_ba;
    // The separator is added only as far as it is missing: "first" gets two CR LF, the row that
    // ends with one line break gets one, and "typo" with both gets none.
    QTest::newRow("a day without a file gets one, ended as a record")
        << QByteArray() << QByteArray() << u"first"_s << true << "first\r\n\r\n"_ba;
    QTest::newRow("a new last line gets the record ending; an append meanwhile starts after it")
        << "one\r\n\r\n"_ba << "other\r\n\r\n"_ba << u"one\n\nmore"_s << true << "one\r\n\r\nmore\r\n\r\nother\r\n\r\n"_ba;
    QTest::newRow("a record that ends with one line break gets one more")
        << "one\r\n\r\n"_ba << QByteArray() << u"one\n\nmore\n"_s << true << "one\r\n\r\nmore\r\n\r\n"_ba;
}

void TestDayRecords::savedEdit()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, appended);
    QFETCH(QString, edited);
    QFETCH(bool, fileLeft);
    Sandbox sandbox;
    const QString name = DayFileName(day);
    if (!before.isEmpty())
        sandbox.write(name, before);
    Day shown(day);
    // Loading comes before the append below, so the Day holds the older bytes, as if another
    // process had written in between.
    shown.load();
    if (!appended.isEmpty())
        sandbox.write(name, before + appended);
    QCOMPARE(shown.replaceText(edited).change, DayChange::Written);
    QCOMPARE(sandbox.exists(name), fileLeft);
    QCOMPARE(shown.state(), fileLeft ? Day::State::Records : Day::State::NoFile);
    QTEST(sandbox.read(name), "after");
    // After saving, the Day also shows what was appended meanwhile: its text must equal the whole
    // file, or nothing when the file is gone.
    QCOMPARE(shown.text(), platform::FromWin1251(sandbox.read(name)));
}

void TestDayRecords::changedFileIsNotWritten()
{
    Sandbox sandbox;
    const QString name = DayFileName(day);
    sandbox.write(name, "first\r\n\r\n");
    Day shown(day);
    shown.load();
    // The file no longer begins with the loaded bytes, so unlike the appends in savedEdit this
    // change cannot be kept alongside the edit.
    sandbox.write(name, "rewritten elsewhere\r\n");
    QCOMPARE(shown.replaceText(u"mine").change, DayChange::ChangedOnDisk);
    QCOMPARE(sandbox.read(name), "rewritten elsewhere\r\n"_ba);
    QCOMPARE(shown.text(), u"first\r\n\r\n"_s); // still the text the edit was made on

    platform::testing::failWritesAfter(0);
    // Loading again brings the Day level with the file; without it the answer would be
    // ChangedOnDisk once more and the failing write would not be reached.
    shown.load();
    const DayOutcome failed = shown.replaceText(u"mine");
    QCOMPARE(failed.change, DayChange::WriteFailed);
    QCOMPARE(failed.detail, u"на диске нет места"_s);
    QCOMPARE(sandbox.read(name), "rewritten elsewhere\r\n"_ba);
}

void TestDayRecords::agendaEntry_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("entry");
    QTest::newRow("records, line breaks as LF, the closing blank lines gone")
        << cp1251(u"Врач в 9\r\nкупить чай\r\n\r\nещё\r\n\r\n"_s)
        << u"18.12.2026, пятница\nВрач в 9\nкупить чай\n\nещё\n\n"_s;
    // No line break follows b in the file, yet the entry closes with two LFs, the same ending as
    // in the row above.
    QTest::newRow("lone CR, up to a zero byte") << "a\rb\0c"_ba << u"18.12.2026, пятница\na\nb\n\n"_s;
    QTest::newRow("no records") << "\r\n\r\n"_ba << QString();
}

void TestDayRecords::agendaEntry()
{
    QFETCH(QByteArray, bytes);
    Sandbox sandbox;
    sandbox.write(DayFileName(day), bytes);
    QTEST(AgendaEntry(Journal::ofDates({day}, day).shown(day)), "entry");
}

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDayRecords)
#include "tst_dayrecords.moc"
