// One day as the windows hold it, from load to removal: day files are byte fixtures,
// checked byte for byte after each result.
#include "platform/files/Files.h"
#include "records/Day.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

// Takes a Day through loading, removals, edits and additions on real files, checking the outcome
// it reports and the bytes left on disk. A Day remembers what it loaded and compares it with the
// file when a change is asked for, so several tests load it, rewrite the file behind its back and
// then make the change. Text positions count a CR LF as one, while the files are compared in raw
// bytes. FIFOs serve as files that cannot be read, and failWritesAfter as a full disk. The
// declarations here let table columns hold the enums.
Q_DECLARE_METATYPE(Day::State)
Q_DECLARE_METATYPE(DayChange)

namespace {

const QDate day(2001, 9, 30);

void makeFifo(const Sandbox &sandbox, const QString &name)
{
    // mkfifo fails when the name is taken, so a day file already written must go first. The result
    // of remove is not checked, as having no file there is just as good.
    QFile::remove(sandbox.path(name));
    // Mode 0600 lets the owner read and write, so a refusal comes from the kind of file and not
    // from its permissions.
    QCOMPARE(::mkfifo(QFile::encodeName(sandbox.path(name)).constData(), 0600), 0);
}

} // namespace

// Each test builds its own Sandbox, so none relies on files another has left, and a single test or
// row can be run alone.
class TestDay : public QObject {
    Q_OBJECT
private slots:
    // A failed QCOMPARE returns from the test at once and skips the reset written further down, so
    // the write limit is lifted here as well.
    void cleanup() { platform::testing::failWritesAfter(-1); }
    void loadTellsWhatTheDayHolds_data();
    void loadTellsWhatTheDayHolds();
    void removalResults_data();
    void removalResults();
    void dayWithoutFileGetsOneOnRemoval();
    void unreadableDayIsNeverWritten();
    void fileGoneOrUnreadableMeanwhileIsLoadedAgain_data();
    void fileGoneOrUnreadableMeanwhileIsLoadedAgain();
    void appendStartsOnALineOfItsOwn_data();
    void appendStartsOnALineOfItsOwn();
    void textNoDayHoldsIsRefused_data();
    void textNoDayHoldsIsRefused();
    void nothingWaitsOnAFifo();
    void writeThatChangesNothingLeavesTheFile();
    void leftoversOfAKilledRewriteAreCleared();
    void dayNeverGrowsPastWhatCanBeRead();
    void editOfAChangedFileAddsOnlyNewRecords_data();
    void editOfAChangedFileAddsOnlyNewRecords();
    void failedAdditionKeepsTheEditAskingAgain();
};

void TestDay::loadTellsWhatTheDayHolds_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QByteArray>("bytes"); // a regular file unless a FIFO; none when empty
    QTest::addColumn<Day::State>("state");
    QTest::addColumn<QString>("text");
    // The length 13 is given because a QByteArray made from the bare literal would end at the zero
    // byte. It is four letters, one byte each in Windows-1251, then CR LF, the zero and six hidden
    // bytes; the day shows what comes before the zero.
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
    // Empty bytes mean that nothing is written, which is how the "no file" row gets its empty
    // folder.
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
    // The end of a range is not part of it: 4 to 8 takes "two" and its CR LF, five bytes for four
    // positions, and leaves "one" with CR LF CR LF.
    const QByteArray two("one\r\ntwo\r\n\r\n");
    // Positions count CR LF as one: "two" starts at 4, the CR LF after it is 7.
    QTest::newRow("written: CR LF is one position") << two << two << 4 << 8 << qint64(-1) << DayChange::Written
                                                    << QByteArray("one\r\n\r\n");
    // Nine characters are shown out of 14 bytes. Removing 4 to 9 takes the space and "drop", and
    // the zero byte with "rest" is carried over unseen: 14 - 5 = 9 bytes.
    QTest::newRow("written: what follows a zero byte stays")
        << QByteArray("keep drop\0rest", 14) << QByteArray("keep drop\0rest", 14) << 4 << 9 << qint64(-1)
        << DayChange::Written << QByteArray("keep\0rest", 9);
    // The file still begins with the bytes that were loaded and only goes on after them, so the
    // positions still point at the same text and the removal can go ahead.
    QTest::newRow("written: a record appended meanwhile stays")
        << two << two + "new\r\n\r\n" << 0 << 4 << qint64(-1) << DayChange::Written
        << QByteArray("two\r\n\r\nnew\r\n\r\n");
    // Here the loaded bytes are no longer at the start of the file, so the positions mean nothing
    // and the file is left as found.
    QTest::newRow("changed on disk: rewritten meanwhile") << two << QByteArray("other\r\n") << 0 << 4 << qint64(-1)
                                                          << DayChange::ChangedOnDisk << QByteArray("other\r\n");
    // The write stops after three bytes, yet the file must keep its full old content, not a
    // shortened one.
    QTest::newRow("write failed: disk full") << two << two << 0 << 4 << qint64(3) << DayChange::WriteFailed << two;
    // The lone CR and the lone LF around a removed character are two line breaks, never one CR LF.
    QTest::newRow("written: a lone CR and a lone LF stay two line breaks")
        << QByteArray("a\rX\nb") << QByteArray("a\rX\nb") << 2 << 3 << qint64(-1) << DayChange::Written
        << QByteArray("a\r\n\nb");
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
    // Kept for the failed write, where the day must go on showing the text it had before the
    // removal.
    const QString textBefore = shown.text();
    // This write comes between load and removal, standing for another program; in rows where both
    // columns are equal it changes nothing.
    sandbox.write(DayFileName(day), atRemoval);
    platform::testing::failWritesAfter(bytesBeforeDiskFull);
    QCOMPARE(shown.removeShownRange(from, to).change, result);
    // The limit has to go before the second removal below, which must succeed in every row, the
    // one with the full disk included.
    platform::testing::failWritesAfter(-1);
    QCOMPARE(sandbox.read(DayFileName(day)), after);
    QCOMPARE(sandbox.files(), QStringList{DayFileName(day)});
    // Written or refused, the day shows the file as it now is; a failed write leaves it as it was.
    Day reread(day);
    // A fresh Day loads the file as it now is, and its text is the expected value for the outcomes
    // other than a failed write.
    reread.load();
    QCOMPARE(shown.text(), result == DayChange::WriteFailed ? textBefore : reread.text());
    // The day remembers what it shows: a second removal works on it.
    QCOMPARE(shown.removeShownRange(0, 1).change, DayChange::Written);
    // In every row "after" begins with a one-byte letter, so removing position 0 to 1 takes
    // exactly the first byte.
    QCOMPARE(sandbox.read(DayFileName(day)), after.sliced(1));
}

void TestDay::dayWithoutFileGetsOneOnRemoval()
{
    Sandbox sandbox;
    Day shown(day);
    QCOMPARE(shown.load(), Day::State::NoFile);
    // Even an empty range creates the file when there is none. With a file present an empty range
    // writes nothing, as writeThatChangesNothingLeavesTheFile checks.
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
    // The FIFO gives way to an ordinary file, but the Day is not loaded again, and the state from
    // its load is what decides.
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
    // A file that is gone or has become a FIFO counts as changed, not as a failed write. The Day
    // then loads again by itself, which is why its state and text differ below without another
    // call to load.
    QCOMPARE(shown.removeShownRange(0, 3).change, DayChange::ChangedOnDisk);
    QCOMPARE(shown.state(), state);
    QCOMPARE(shown.text(), QString());
    // The deleted file must not come back through the refused removal, and the FIFO must still be
    // in its place.
    QCOMPARE(sandbox.exists(DayFileName(day)), becomesFifo);
}

void TestDay::appendStartsOnALineOfItsOwn_data()
{
    QTest::addColumn<QByteArray>("before"); // "-" for no file
    QTest::addColumn<QByteArray>("after");
    // The dash is needed because empty bytes already mean an empty file, which is the next row.
    QTest::newRow("no file") << QByteArray("-") << QByteArray("rec\r\n\r\n");
    QTest::newRow("an empty file") << QByteArray() << QByteArray("rec\r\n\r\n");
    QTest::newRow("a last line without its break") << QByteArray("x") << QByteArray("x\r\nrec\r\n\r\n");
    // A lone CR already ends the line, so no further break is put before the record, and the old
    // byte is not turned into CR LF.
    QTest::newRow("a lone CR at the end") << QByteArray("x\r") << QByteArray("x\rrec\r\n\r\n");
    QTest::newRow("a lone LF at the end") << QByteArray("x\n") << QByteArray("x\nrec\r\n\r\n");
    QTest::newRow("a record's ending") << QByteArray("x\r\n\r\n") << QByteArray("x\r\n\r\nrec\r\n\r\n");
}

void TestDay::appendStartsOnALineOfItsOwn()
{
    QFETCH(QByteArray, before);
    Sandbox sandbox;
    if (before != "-")
        sandbox.write(DayFileName(day), before);
    // append is called on a Day that was never loaded: it needs no load first and looks at the
    // file's end by itself.
    const DayOutcome outcome = Day(day).append(u"rec");
    QCOMPARE(outcome.change, DayChange::Written);
    QTEST(sandbox.read(DayFileName(day)), "after");
}

void TestDay::textNoDayHoldsIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused");
    QTest::newRow("a zero byte, which would hide the rest of the day")
        << QStringLiteral("x") + QChar(0) + QStringLiteral("y") << QString(QChar(0));
    // The smiley is typed twice but reported once: the detail lists each refused character at its
    // first appearance, the zero byte among them.
    QTest::newRow("characters Windows-1251 lacks and a zero byte, in order")
        << QStringLiteral("☺") + QChar(0) + QStringLiteral("→☺") << QStringLiteral("☺") + QChar(0) + QStringLiteral("→");
}

void TestDay::textNoDayHoldsIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    Sandbox sandbox;
    sandbox.write(DayFileName(day), "kept\r\n");
    Day shown(day);
    shown.load();
    // The list is evaluated from left to right, so append runs before replaceText, both on the
    // same file. Both ways of writing must refuse the whole text and name the same characters, not
    // write what could be kept.
    for (const DayOutcome &outcome : {Day(day).append(typed), shown.replaceText(typed)}) {
        QCOMPARE(outcome.change, DayChange::Refused);
        QCOMPARE(outcome.detail, refused);
    }
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray("kept\r\n"));
}

// A FIFO in a day file's place is refused at once, the folder lock held or not: opened for writing
// it would wait for a reader that never comes.
void TestDay::nothingWaitsOnAFifo()
{
    Sandbox sandbox;
    makeFifo(sandbox, DayFileName(day));
    const DayOutcome appended = Day(day).append(u"rec");
    // The same FIFO is a failed write for append and an unreadable day for load, with the same
    // words as the reason.
    QCOMPARE(appended.change, DayChange::WriteFailed);
    QCOMPARE(appended.detail, QStringLiteral("на месте файла не обычный файл"));
    Day shown(day);
    QCOMPARE(shown.load(), Day::State::Unreadable);
    QCOMPARE(shown.failure(), QStringLiteral("на месте файла не обычный файл"));
}

void TestDay::writeThatChangesNothingLeavesTheFile()
{
    Sandbox sandbox;
    sandbox.write(DayFileName(day), "a\rb\n \r\n");
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(sandbox.path(DayFileName(day))).constData(), &before), 0);
    Day shown(day);
    shown.load();
    platform::testing::failWritesAfter(0); // any write at all would fail
    // The paragraph separator stands for the lone CR and the last LF for the CR LF. The text is
    // the same once breaks are levelled, so the result is Written without touching the file, and
    // its mixed line breaks survive.
    QCOMPARE(shown.replaceText(u"a\u2029b\n \n").change, DayChange::Written);
    QCOMPARE(shown.removeShownRange(2, 2).change, DayChange::Written);
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(sandbox.path(DayFileName(day))).constData(), &after), 0);
    // A rewrite that puts a new file in the old one's place would change the inode, even if the
    // bytes came out the same.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray("a\rb\n \r\n"));
}

// A rewrite's temporary file is hidden and of the program's own shape; the next rewrite clears
// what a killed one left, and nothing of the user's.
void TestDay::leftoversOfAKilledRewriteAreCleared()
{
    Sandbox sandbox;
    const QString name = DayFileName(day);
    sandbox.write(name, "old\r\n\r\n");
    // The shape is a leading dot, the day's name, ".deloplan-" and six characters. The names below
    // each miss one part of it: the first has no dot, the second has eight characters at the end,
    // the third lacks the program's word.
    const QString leftover = u'.' + name + QStringLiteral(".deloplan-Ab12Cd");
    const QStringList users{name + QStringLiteral(".Tfmesf"), u'.' + name + QStringLiteral(".deloplan-toolong7"),
                            u'.' + name + QStringLiteral(".backup")};
    sandbox.write(leftover, "half");
    for (const QString &kept : users)
        sandbox.write(kept, "mine");
    Day shown(day);
    shown.load();
    QCOMPARE(shown.replaceText(u"new").change, DayChange::Written);
    // The text was typed without an ending, and the file gets CR LF CR LF after it.
    QCOMPARE(sandbox.read(name), QByteArray("new\r\n\r\n"));
    QVERIFY(!sandbox.exists(leftover));
    for (const QString &kept : users)
        QCOMPARE(sandbox.read(kept), QByteArray("mine"));
    // Three of the user's files and the day make four; hidden files are counted, so the rewrite's
    // own temporary file would show up here.
    QCOMPARE(QDir(sandbox.workDir()).entryList(QDir::Files | QDir::Hidden).size(), users.size() + 1);
}

// A day larger than the program can read back would be lost to it: such a write is refused.
void TestDay::dayNeverGrowsPastWhatCanBeRead()
{
    Sandbox sandbox;
    // The four bytes of the ending bring the file to exactly LargestDayFile, the largest size that
    // still loads.
    const QByteArray full = QByteArray(LargestDayFile - 4, 'a') + "\r\n\r\n";
    sandbox.write(DayFileName(day), full);
    Day shown(day);
    QCOMPARE(shown.load(), Day::State::Records);
    QCOMPARE(shown.replaceText(shown.text() + QStringLiteral("more")).change, DayChange::TooLarge);
    QCOMPARE(Day(day).append(u"x").change, DayChange::TooLarge);
    // Both refused writes must leave the full file at its size, neither cut short nor grown.
    QCOMPARE(QFileInfo(sandbox.path(DayFileName(day))).size(), full.size());
    // Up to the limit it is written.
    QCOMPARE(shown.replaceText(QString(shown.text()).replace(0, 2, QStringLiteral("b"))).change, DayChange::Written);
    // Two characters gave way to one, so the day is one byte under the limit. The text already
    // ends in two line breaks and gets no more.
    QCOMPARE(QFileInfo(sandbox.path(DayFileName(day))).size(), full.size() - 1);
}

void TestDay::editOfAChangedFileAddsOnlyNewRecords_data()
{
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("meanwhile"); // the file rewritten by someone else
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QByteArray>("after");
    const QByteArray two("first\r\n\r\nsecond\r\n\r\n");
    // Someone else has replaced "second" with "theirs", so the file no longer begins with what was
    // loaded.
    const QByteArray theirs("first\r\n\r\ntheirs\r\n\r\n");
    // "first" was loaded and is skipped, "second, mine" is in neither version and is added. The
    // old "second", gone from both the edit and the file, stays gone.
    QTest::newRow("the changed record only: untouched ones are not doubled, removed ones do not come back")
        << two << theirs << u"first\n\nsecond, mine\n\n"_qs << QByteArray(theirs + "second, mine\r\n\r\n");
    // "second" is in the edit but was also loaded, so it is not new and is not put back after the
    // other program removed it.
    QTest::newRow("a record typed new, lines and all")
        << two << theirs << u"first\n\nsecond\n\nnew\nlines\n"_qs << QByteArray(theirs + "new\r\nlines\r\n\r\n");
    QTest::newRow("nothing new: nothing added") << two << theirs << u"second\n \nfirst"_qs << theirs;
    QTest::newRow("a record the file already holds is not added again")
        << two << theirs << u"first\n\nsecond\n\ntheirs"_qs << theirs;
    QTest::newRow("after a file that does not end its line") << two << QByteArray("theirs") << u"mine"_qs
                                                             << QByteArray("theirs\r\nmine\r\n\r\n");
}

void TestDay::editOfAChangedFileAddsOnlyNewRecords()
{
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, meanwhile);
    QFETCH(QString, edited);
    Sandbox sandbox;
    sandbox.write(DayFileName(day), loaded);
    Day shown(day);
    shown.load();
    sandbox.write(DayFileName(day), meanwhile);
    // The refused edit must leave the Day with the records it loaded. Had it taken over the file's
    // content here, the next call would see "second" as new and add it again.
    QCOMPARE(shown.replaceText(edited).change, DayChange::ChangedOnDisk);
    QCOMPARE(shown.appendNewRecordsOf(edited).change, DayChange::Written);
    QTEST(sandbox.read(DayFileName(day)), "after");
    // fromLatin1 is enough because the rows use plain ASCII. After the addition the Day shows the
    // whole file, the other program's records included.
    QCOMPARE(shown.text(), QString::fromLatin1(sandbox.read(DayFileName(day))));
}

// An addition that could not be written leaves the day as it was loaded: the edit, offered again,
// meets the changed file again and never overwrites it.
void TestDay::failedAdditionKeepsTheEditAskingAgain()
{
    Sandbox sandbox;
    sandbox.write(DayFileName(day), "first\r\n\r\n");
    Day shown(day);
    shown.load();
    sandbox.write(DayFileName(day), "theirs\r\n\r\n");
    platform::testing::failWritesAfter(0);
    // The addition is tried without a replaceText before it, and with no room for a single byte.
    const DayOutcome failed = shown.appendNewRecordsOf(u"mine");
    QCOMPARE(failed.change, DayChange::WriteFailed);
    QCOMPARE(failed.detail, QStringLiteral("на диске нет места"));
    platform::testing::failWritesAfter(-1);
    // Had the failed addition made the Day take over the file's new content, this edit would match
    // the disk and replace "theirs". It still compares with "first", so it is refused.
    QCOMPARE(shown.replaceText(u"mine").change, DayChange::ChangedOnDisk);
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray("theirs\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestDay)
#include "tst_day.moc"
