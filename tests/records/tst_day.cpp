// One day as the windows hold it, from load to removal: day files are byte fixtures,
// checked byte for byte after each result.
#include "platform/files/Files.h"
#include "records/Day.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteFaults.h"

#include <QFile>
#include <QTest>
#include <sys/stat.h>

Q_DECLARE_METATYPE(Day::State)
Q_DECLARE_METATYPE(DayChange)

namespace {

const QDate day(2001, 9, 30);

void makeFifo(const Sandbox &sandbox, const QString &name)
{
    QFile::remove(sandbox.path(name));
    QCOMPARE(::mkfifo(QFile::encodeName(sandbox.path(name)).constData(), 0600), 0);
}

} // namespace

class TestDay : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { platform::testing::failWritesAfter(-1); }
    void loadTellsWhatTheDayHolds_data();
    void loadTellsWhatTheDayHolds();
    void removalResults_data();
    void removalResults();
    void dayWithoutFileGetsOneOnRemoval();
    void unreadableDayIsNeverWritten();
    void fileGoneOrUnreadableMeanwhileIsLoadedAgain_data();
    void fileGoneOrUnreadableMeanwhileIsLoadedAgain();
};

void TestDay::loadTellsWhatTheDayHolds_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QByteArray>("bytes"); // a regular file unless a FIFO; none when empty
    QTest::addColumn<Day::State>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("records, shown up to the zero byte")
        << false << QByteArray("\xC4\xE5\xEB\xEE\r\n\0hidden", 13) << Day::State::Records
        << QStringLiteral("Дело\r\n");
    QTest::newRow("no file") << false << QByteArray() << Day::State::NoFile << QString();
    QTest::newRow("a FIFO cannot be read") << true << QByteArray() << Day::State::Unreadable << QString();
}

void TestDay::loadTellsWhatTheDayHolds()
{
    QFETCH(bool, fifo);
    QFETCH(QByteArray, bytes);
    QFETCH(Day::State, state);
    QFETCH(QString, text);
    Sandbox sandbox;
    if (fifo)
        makeFifo(sandbox, DayFileName(day));
    else if (!bytes.isEmpty())
        sandbox.write(DayFileName(day), bytes);
    Day shown(day);
    QCOMPARE(shown.load(), state);
    QCOMPARE(shown.state(), state);
    QCOMPARE(shown.text(), text);
    QCOMPARE(shown.date(), day);
    QCOMPARE(shown.fileName(), DayFileName(day));
}

void TestDay::removalResults_data()
{
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("atRemoval"); // what the file holds when the removal comes
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<qint64>("bytesBeforeDiskFull"); // negative: the disk has room
    QTest::addColumn<DayChange>("result");
    QTest::addColumn<QByteArray>("after");
    const QByteArray two("one\r\ntwo\r\n\r\n");
    // Positions count CR LF as one: "two" starts at 4, the CR LF after it is 7.
    QTest::newRow("written: CR LF is one position") << two << two << 4 << 8 << qint64(-1) << DayChange::Written
                                                    << QByteArray("one\r\n\r\n");
    QTest::newRow("written: what follows a zero byte stays")
        << QByteArray("keep drop\0rest", 14) << QByteArray("keep drop\0rest", 14) << 4 << 9 << qint64(-1)
        << DayChange::Written << QByteArray("keep\0rest", 9);
    QTest::newRow("written: a record appended meanwhile stays")
        << two << two + "new\r\n\r\n" << 0 << 4 << qint64(-1) << DayChange::Written
        << QByteArray("two\r\n\r\nnew\r\n\r\n");
    QTest::newRow("changed on disk: rewritten meanwhile") << two << QByteArray("other\r\n") << 0 << 4 << qint64(-1)
                                                          << DayChange::ChangedOnDisk << QByteArray("other\r\n");
    QTest::newRow("write failed: disk full") << two << two << 0 << 4 << qint64(3) << DayChange::WriteFailed << two;
}

void TestDay::removalResults()
{
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, atRemoval);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(qint64, bytesBeforeDiskFull);
    QFETCH(DayChange, result);
    QFETCH(QByteArray, after);
    Sandbox sandbox;
    sandbox.write(DayFileName(day), loaded);
    Day shown(day);
    QCOMPARE(shown.load(), Day::State::Records);
    const QString textBefore = shown.text();
    sandbox.write(DayFileName(day), atRemoval);
    platform::testing::failWritesAfter(bytesBeforeDiskFull);
    QCOMPARE(shown.removeShownRange(from, to).change, result);
    platform::testing::failWritesAfter(-1);
    QCOMPARE(sandbox.read(DayFileName(day)), after);
    QCOMPARE(sandbox.files(), QStringList{DayFileName(day)});
    // Written or refused, the day shows the file as it now is; a failed write leaves it as it was.
    Day reread(day);
    reread.load();
    QCOMPARE(shown.text(), result == DayChange::WriteFailed ? textBefore : reread.text());
    // The day remembers what it shows: a second removal works on it.
    QCOMPARE(shown.removeShownRange(0, 1).change, DayChange::Written);
    QCOMPARE(sandbox.read(DayFileName(day)), after.sliced(1));
}

void TestDay::dayWithoutFileGetsOneOnRemoval()
{
    Sandbox sandbox;
    Day shown(day);
    QCOMPARE(shown.load(), Day::State::NoFile);
    QCOMPARE(shown.removeShownRange(0, 0).change, DayChange::Written);
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray());
    QVERIFY(sandbox.exists(DayFileName(day)));
    QCOMPARE(shown.state(), Day::State::Records);
}

// Not even once the file has become readable: the area never showed what it holds.
void TestDay::unreadableDayIsNeverWritten()
{
    Sandbox sandbox;
    makeFifo(sandbox, DayFileName(day));
    Day shown(day);
    QCOMPARE(shown.load(), Day::State::Unreadable);
    QFile::remove(sandbox.path(DayFileName(day)));
    sandbox.write(DayFileName(day), QByteArrayLiteral("abc"));
    QCOMPARE(shown.removeShownRange(0, 1).change, DayChange::Unreadable);
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArrayLiteral("abc"));
    QCOMPARE(shown.state(), Day::State::Unreadable);
}

void TestDay::fileGoneOrUnreadableMeanwhileIsLoadedAgain_data()
{
    QTest::addColumn<bool>("becomesFifo");
    QTest::addColumn<Day::State>("state");
    QTest::newRow("deleted") << false << Day::State::NoFile;
    QTest::newRow("replaced by a FIFO") << true << Day::State::Unreadable;
}

void TestDay::fileGoneOrUnreadableMeanwhileIsLoadedAgain()
{
    QFETCH(bool, becomesFifo);
    QFETCH(Day::State, state);
    Sandbox sandbox;
    sandbox.write(DayFileName(day), QByteArrayLiteral("was\r\n\r\n"));
    Day shown(day);
    shown.load();
    if (becomesFifo)
        makeFifo(sandbox, DayFileName(day));
    else
        QVERIFY(QFile::remove(sandbox.path(DayFileName(day))));
    QCOMPARE(shown.removeShownRange(0, 3).change, DayChange::ChangedOnDisk);
    QCOMPARE(shown.state(), state);
    QCOMPARE(shown.text(), QString());
    QCOMPARE(sandbox.exists(DayFileName(day)), becomesFifo);
}

QTEST_GUILESS_MAIN(TestDay)
#include "tst_day.moc"
