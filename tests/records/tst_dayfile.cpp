/*
 * Checks how day files are named and how their bytes are encoded, appended, read and rewritten,
 * also when a write fails midway or two processes append at once. Tests that touch files make a
 * Sandbox first, call the record functions with bare file names and compare the raw bytes left
 * behind. Naming and concurrent appending need processes of their own, so those two tests run
 * DAYFILE_TOOL with its name and append commands. The limit set by failWritesAfter outlives the
 * test that sets it, hence the reset in cleanup().
 */
#include "platform/files/Files.h"
#include "platform/text/Win1251.h"
#include "records/DayFile.h"
#include "records/DayText.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteFaults.h"

#include <QProcess>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals; // "…"_ba: a fixture's length is that of its bytes, zero bytes included

namespace {
// A one-digit month shows whether a format pads with zeros, and a day above 12 cannot pass for a
// month.
const QDate day(2001, 9, 30);
} // namespace

class TestDayFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, also when a failed check has
    // returned early.
    void cleanup() { platform::testing::failWritesAfter(-1); }
    void namesFollowTheLocale_data();
    void namesFollowTheLocale();
    void encodesTypedText_data();
    void encodesTypedText();
    void appendsRecordsWithTheirSeparator();
    void appendOfEmptyTextAddsTheSeparator();
    void shownTextStopsAtTheFirstZeroByte();
    void emptyFileExistsAndReadsEmpty();
    void rewriteOfWhatWasReadKeepsTheBytes_data();
    void rewriteOfWhatWasReadKeepsTheBytes();
    void failedRewriteLeavesTheOldFileWhole();
    void failedAppendLeavesNoPartialRecord();
    void fifoNamedAsTheDayIsAReadFailure();
    void twoWritersAtOnceKeepWholeRecords();
};

void TestDayFile::namesFollowTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::newRow("ru_RU") << "ru_RU.UTF-8" << "30.09.2001.day";
    QTest::newRow("de_DE") << "de_DE.UTF-8" << "30.09.01.day";
    QTest::newRow("en_US: slashes become dots") << "en_US.UTF-8" << "9.30.01.day";
    QTest::newRow("en_GB: slashes become dots") << "en_GB.UTF-8" << "30.09.2001.day";
    QTest::newRow("sv_SE") << "sv_SE.UTF-8" << "2001-09-30.day";
    QTest::newRow("C: Russian format") << "C" << "30.09.2001.day";
}

// The format is read from the environment once, at start: each locale needs its own process.
void TestDayFile::namesFollowTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QProcess probe;
    // The tool keeps the rest of the environment; LC_ALL outranks LANG and the single LC_
    // variables, so the row alone decides the locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);
    probe.setProcessEnvironment(environment);
    probe.start(DAYFILE_TOOL, {"name", day.toString(Qt::ISODate)});
    QVERIFY(probe.waitForFinished());
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()), name);
}

void TestDayFile::encodesTypedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("unstorable");
    // The digit 1 is written \x31 because a hex escape takes in all hex digits that follow: \xB91
    // would be read as one number.
    QTest::newRow("Russian text, lines joined by CR LF")
        << QStringLiteral("Ёлка\r\nё №1") << "\xA8\xEB\xEA\xE0\r\n\xB8 \xB9\x31"_ba << QString();
    QTest::newRow("empty text") << QString() << QByteArray() << QString();
    // The euro sign has a Windows-1251 byte and is not reported; the arrow occurs twice and is
    // listed once. The result has no bytes at all, though a and b could be encoded.
    QTest::newRow("characters Windows-1251 lacks, each once, in order, and no bytes")
        << QStringLiteral("a€ → b → ☺") << QByteArray() << QStringLiteral("→☺");
}

void TestDayFile::encodesTypedText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, unstorable);
    const EncodedRecord record = EncodeRecord(text);
    QCOMPARE(record.bytes, bytes);
    QCOMPARE(record.unstorable, unstorable);
}

void TestDayFile::appendsRecordsWithTheirSeparator()
{
    Sandbox sandbox;
    AppendRecord(DayFileName(day), "abc");
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray("abc\r\n\r\n"));
    AppendRecord(DayFileName(day), "de");
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray("abc\r\n\r\nde\r\n\r\n"));
}

void TestDayFile::appendOfEmptyTextAddsTheSeparator()
{
    Sandbox sandbox;
    AppendRecord(DayFileName(day), QByteArray());
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray("\r\n\r\n"));
}

void TestDayFile::shownTextStopsAtTheFirstZeroByte()
{
    Sandbox sandbox;
    sandbox.write("z.day", "\xCF\xF0\xE8\0hidden"_ba);
    const QByteArray bytes = ReadDayFile("z.day");
    // Three letters, the zero and six hidden bytes: reading keeps all 10, and ShownText makes the
    // cut.
    QCOMPARE(bytes.size(), 10);
    QCOMPARE(ShownText(bytes), QStringLiteral("При"));
}

void TestDayFile::emptyFileExistsAndReadsEmpty()
{
    Sandbox sandbox;
    sandbox.write("e.day", QByteArray());
    QVERIFY(DayFileExists("e.day"));
    QCOMPARE(ShownText(ReadDayFile("e.day")), QString());
}

void TestDayFile::rewriteOfWhatWasReadKeepsTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray everyByte;
    // Zero is left out because ShownText stops there, and the text written back would lose the
    // rest.
    for (int byte = 1; byte < 256; ++byte)
        everyByte += char(byte);
    QTest::newRow("CR LF records") << QByteArray("\xC4\xE5\xEB\xEE\r\n\r\n\xE2\xF2\xEE\xF0\xEE\xE5\r\n\r\n");
    QTest::newRow("lone LF") << QByteArray("one\ntwo\n");
    QTest::newRow("lone CR") << QByteArray("one\rtwo\r");
    // The literal is split because b is a hex digit too and would be drawn into the escape \x98.
    QTest::newRow("0x98 and no-break space") << QByteArray("a\x98" "b\xA0" "c");
    QTest::newRow("every byte 1-255") << everyByte;
}

void TestDayFile::rewriteOfWhatWasReadKeepsTheBytes()
{
    QFETCH(QByteArray, bytes);
    Sandbox sandbox;
    sandbox.write(DayFileName(day), bytes);
    QByteArray loaded = ReadDayFile(DayFileName(day));
    // Bytes become text and then bytes again, so each row also needs ToWin1251 to undo ShownText.
    // The answer is Written even though the content is the same.
    QCOMPARE(RewriteDayFile(DayFileName(day), loaded, platform::ToWin1251(ShownText(loaded))), DayChange::Written);
    QCOMPARE(loaded, bytes);
    QCOMPARE(sandbox.read(DayFileName(day)), bytes);
}

void TestDayFile::failedRewriteLeavesTheOldFileWhole()
{
    Sandbox sandbox;
    const QByteArray old("keep\r\n\r\nme\r\n\r\n");
    sandbox.write(DayFileName(day), old);
    QByteArray loaded = old;
    platform::testing::failWritesAfter(2);
    QVERIFY_THROWS_EXCEPTION(platform::FileError, RewriteDayFile(DayFileName(day), loaded, "keep\r\n\r\n"));
    // The caller's bytes must still match the file, so that they can serve as the expected content
    // of another try.
    QCOMPARE(loaded, old);
    QCOMPARE(sandbox.read(DayFileName(day)), old);
}

void TestDayFile::failedAppendLeavesNoPartialRecord()
{
    Sandbox sandbox;
    AppendRecord(DayFileName(day), "first");
    platform::testing::failWritesAfter(3);
    QVERIFY_THROWS_EXCEPTION(platform::FileError, AppendRecord(DayFileName(day), "second"));
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray("first\r\n\r\n"));
}

void TestDayFile::fifoNamedAsTheDayIsAReadFailure()
{
    Sandbox sandbox;
    // Opening a FIFO for reading normally waits for a writer, and none comes here: ReadDayFile has
    // to fail instead of hanging.
    QVERIFY(::mkfifo(QFile::encodeName(sandbox.path(DayFileName(day))).constData(), 0600) == 0);
    QVERIFY(DayFileExists(DayFileName(day)));
    QVERIFY_THROWS_EXCEPTION(platform::FileError, ReadDayFile(DayFileName(day)));
}

void TestDayFile::twoWritersAtOnceKeepWholeRecords()
{
    Sandbox sandbox;
    const int count = 100;
    // Long records give the two processes more chance to collide: each is 20004 bytes with its
    // separator, about 4 MB for all 200.
    const QString a(20000, u'a'), b(20000, u'b');
    QProcess first, second;
    first.start(DAYFILE_TOOL, {"append", day.toString(Qt::ISODate), a, QString::number(count)});
    second.start(DAYFILE_TOOL, {"append", day.toString(Qt::ISODate), b, QString::number(count)});
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    int seenA = 0, seenB = 0;
    // A whole record splits into its line and a blank one, each ending in CR; the CR is cut and
    // blanks are skipped. A torn record, or two run together, would equal neither a nor b.
    for (const QByteArray &piece : sandbox.read(DayFileName(day)).split('\n')) {
        const QByteArray line = piece.chopped(piece.endsWith('\r') ? 1 : 0);
        if (line.isEmpty())
            continue;
        QVERIFY2(line == a.toLatin1() || line == b.toLatin1(), "records interleaved");
        (line.startsWith('a') ? seenA : seenB)++;
    }
    // The counts catch records that were lost whole, which the comparison in the loop cannot see.
    QCOMPARE(seenA, count);
    QCOMPARE(seenB, count);
}

QTEST_GUILESS_MAIN(TestDayFile)
#include "tst_dayfile.moc"
