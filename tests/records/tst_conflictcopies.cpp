// Conflict copies of day files, as file-sync engines name them: which names are copies of which
// day, which days list them, and their join into the day, checked byte for byte on every file.
#include "records/ConflictCopies.h"
#include "records/Journal.h"
#include "records/DayFile.h"
#include "records/DaySearch.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>

// Tests how conflict copies are recognised by name, listed by Journal, joined into their day and
// shown to readers. Small helpers build each engine's copy name from one fixed day, and the tests
// that need files write them into a Sandbox of their own. The join table describes the folder
// before and after as maps from name to bytes, with marker values for a file that must be absent
// and for one too large to read. A write limit set through failWritesAfter outlasts the call, so
// cleanup lifts it. The declaration here lets a table column hold the join's result.
Q_DECLARE_METATYPE(JoinOutcome::Result)

namespace {

const QDate day(2026, 12, 17);

// The day's name in the locale's format without ".day", as each engine starts its copy's name.
QString stem()
{
    // Four is the length of ".day"; the engines put their mark between the day's name and that
    // ending.
    return DayFileName(day).chopped(4);
}

// As Syncthing 1.19 named a real conflict's copy (tests/install/two_machines.sh).
QString syncthingCopy(const QString &time = QStringLiteral("184103"))
{
    // The default time, 18:41:03, is later than the times in the Nextcloud and ownCloud names, and
    // the tests of order count on that. A caller passes six other digits to get a second Syncthing
    // copy of the same day.
    return stem() + QStringLiteral(".sync-conflict-20261217-") + time + QStringLiteral("-XVJG6QV.day");
}

// The earliest of the copies built here, at 16:00:00, so its records are expected first in a join.
QString nextcloudCopy()
{
    return stem() + QStringLiteral(" (conflicted copy 2026-12-17 160000).day");
}

// At 17:00:00 it falls between the Nextcloud copy and the default Syncthing one.
QString owncloudCopy()
{
    return stem() + QStringLiteral("_conflict-20261217-170000.day");
}

using Files = QMap<QString, QByteArray>; // name → bytes; "<none>" for a file that must not exist

// A sparse file past what a day may be: a copy that cannot be read.
void writeTooLarge(const Sandbox &sandbox, const QString &name)
{
    QFile file(sandbox.path(name));
    // resize sets the length without writing the content, so a file one byte over the limit costs
    // next to no time or disk space.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(LargestDayFile + 1));
}

// join() compares fixture bytes with this marker and makes an oversized file instead of writing
// the text, so no fixture can use the same text as real content.
const QByteArray tooLarge = "<too large>";

} // namespace

class TestConflictCopies : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row, also when a check has failed and left
    // the test early. A negative number means no limit on writes.
    void cleanup() { platform::testing::failWritesAfter(-1); }
    void namesOfEachEngine_data();
    void namesOfEachEngine();
    void copiesBelongToTheirDayInTheOrderMade();
    void join_data();
    void join();
    void failedWriteLeavesEveryFile();
    void readersSeeWhatOnlyCopiesHold();
};

// The names are spelled out rather than built by the helpers, so the rows do not depend on the
// locale's date format.
void TestConflictCopies::namesOfEachEngine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("original"); // empty: no copy
    QTest::newRow("Syncthing, as it named a real conflict's copy")
        << "17.12.2026.sync-conflict-20261217-184103-XVJG6QV.day" << "17.12.2026.day";
    QTest::newRow("Syncthing") << "17.12.2026.sync-conflict-20261217-153012-ABCDEFG.day" << "17.12.2026.day";
    QTest::newRow("Nextcloud") << "17.12.2026 (conflicted copy 2026-12-17 153012).day" << "17.12.2026.day";
    QTest::newRow("Nextcloud, with the user's name")
        << "17.12.2026 (conflicted copy Анна Петрова 2026-12-17 153012).day" << "17.12.2026.day";
    QTest::newRow("ownCloud") << "17.12.2026_conflict-20261217-153012.day" << "17.12.2026.day";
    // Both marks must come off: the answer is the day, not the first copy, which would be a copy
    // again.
    QTest::newRow("a copy of a copy") << "17.12.2026.sync-conflict-20261217-153012-ABCDEFG.sync-conflict-20261218-"
                                         "090000-QRSTUV2.day"
                                      << "17.12.2026.day";
    QTest::newRow("another format's day") << "2026-12-17_conflict-20261217-153012.day" << "2026-12-17.day";
    QTest::newRow("the day itself") << "17.12.2026.day" << "";
    QTest::newRow("a Syncthing copy of another kind of file")
        << "17.12.2026.sync-conflict-20261217-153012-ABCDEFG.txt" << "";
    // Six characters stand where the accepted rows have seven; the length of this part is what
    // makes the difference.
    QTest::newRow("a device id too short") << "17.12.2026.sync-conflict-20261217-153012-ABCDEF.day" << "";
    QTest::newRow("no time") << "17.12.2026 (conflicted copy).day" << "";
    QTest::newRow("a name of the user's own") << "17.12.2026 (копия).day" << "";
    // With the mark taken off, only ".day" would be left, which names no original.
    QTest::newRow("nothing before the mark") << ".sync-conflict-20261217-153012-ABCDEFG.day" << "";
}

void TestConflictCopies::namesOfEachEngine()
{
    QFETCH(QString, name);
    QFETCH(QString, original);
    // value_or turns a missing original into an empty string, the table's sign for a name that is
    // no copy.
    QCOMPARE(ConflictCopyOriginal(name).value_or(QString()), original);
}

void TestConflictCopies::copiesBelongToTheirDayInTheOrderMade()
{
    Sandbox sandbox;
    const QString later = syncthingCopy(QStringLiteral("193000"));
    // The files are written out of time order, so the order expected below cannot come from the
    // order of writing. Three names must stay out: the copy of notes, which is no day, the one
    // hidden by a leading dot, and the one ending in ".day.tmp".
    for (const QString &name : {DayFileName(day), later, owncloudCopy(), syncthingCopy(), nextcloudCopy(),
                                QStringLiteral("notes.sync-conflict-20261217-153012-ABCDEFG.day"),
                                u'.' + syncthingCopy(QStringLiteral("190000")),
                                stem() + QStringLiteral(".sync-conflict-20261217-200000-ABCDEFG.day.tmp")})
        sandbox.write(name, "record\r\n\r\n");
    // The text before the mark decides the day: this copy belongs to 18 December although its mark
    // says the 1st. That day has no file of its own.
    sandbox.write(DayFileName(day.addDays(1)).chopped(4) + QStringLiteral("_conflict-20261201-000000.day"), "x");

    const Journal whole = Journal::whole();
    // Ordered by the time in the mark across engines: 16:00, 17:00, 18:41:03, 19:30. Sorting by
    // name would put the ownCloud copy last, as an underscore comes after a space and a dot.
    QCOMPARE(whole.copiesOf(day), (QStringList{nextcloudCopy(), owncloudCopy(), syncthingCopy(), later}));
    QCOMPARE(whole.copiesOf(day.addDays(1)).size(), 1);
    QCOMPARE(whole.copiesOf(day.addDays(2)), QStringList());
    // A look at a few dates finds the same copies of those dates, and none of the others.
    const Journal few = Journal::ofDates({day, day.addDays(2)});
    QCOMPARE(few.copiesOf(day), whole.copiesOf(day));
    QCOMPARE(few.copiesOf(day.addDays(1)), QStringList());
    // The search, listing the folder for itself, gathers the same copies on the way.
    QHash<QDate, QStringList> gathered;
    // The copies hold the same word, yet one result is expected: the search finds it in the day's
    // own file and merely collects the copies' names.
    QCOMPARE(FindInDays(DaySearch::of(u"record").value(), FoundKept::Lines, nullptr, &gathered).size(), 1);
    QCOMPARE(Journal::ofSearch(gathered).copiesOf(day), whole.copiesOf(day));
    // The next day's copy contains no match and is gathered all the same, so two dates have
    // entries.
    QCOMPARE(gathered.size(), 2);
    // never a day of its own: the day is listed once, under its own name
    const QList<DatedDayFile> days = whole.dayFiles();
    // The next day exists only as a copy, and that does not make it a day in the list.
    QCOMPARE(days.size(), 1);
    QCOMPARE(days.first().name, DayFileName(day));
}

// A file named in "before" but not in "after" has its bytes left unchecked; the oversized files
// are handled so, and join() still counts them.
void TestConflictCopies::join_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<JoinOutcome::Result>("result");
    QTest::addColumn<int>("added");
    QTest::addColumn<Files>("after");
    const QString dayFile = DayFileName(day);
    const QByteArray none = "<none>";
    using R = JoinOutcome::Result;

    QTest::newRow("a Syncthing copy: its new record after the day's")
        << Files{{dayFile, "both\r\n\r\nhere\r\n\r\n"}, {syncthingCopy(), "both\r\n\r\nthere\r\n\r\n"}} << R::Joined << 1
        << Files{{dayFile, "both\r\n\r\nhere\r\n\r\nthere\r\n\r\n"}, {syncthingCopy(), none}};
    // Traced in time order: Nextcloud gives "second"; ownCloud gives "third", its "second" being
    // already taken; Syncthing gives "fourth" with its second line as one record, its "own" being
    // in the day. That makes three added.
    QTest::newRow("each engine's copy, in the order made, a record two hold once")
        << Files{{dayFile, "own\r\n\r\n"},
                 {owncloudCopy(), "third\r\n\r\nsecond\r\n\r\n"},
                 {nextcloudCopy(), "second\r\n\r\n"},
                 {syncthingCopy(), "fourth\r\nline two\r\n\r\nown\r\n\r\n"}}
        << R::Joined << 3
        << Files{{dayFile, "own\r\n\r\nsecond\r\n\r\nthird\r\n\r\nfourth\r\nline two\r\n\r\n"},
                 {owncloudCopy(), none},
                 {nextcloudCopy(), none},
                 {syncthingCopy(), none}};
    // Both files hold the records "a, b" and "c" once line breaks are levelled and a line with
    // just a space counts as blank. Nothing is added, so the day keeps its own bytes, lone CR
    // included.
    QTest::newRow("a copy with nothing new, other line breaks and blank lines aside, is only removed")
        << Files{{dayFile, "a\rb\n \nc"}, {syncthingCopy(), "a\r\nb\r\n\r\nc\r\n\r\n"}} << R::Joined << 0
        << Files{{dayFile, "a\rb\n \nc"}, {syncthingCopy(), none}};
    // A single CR LF closes the day's open line, while the new record gets the full ending of CR
    // LF CR LF, though the copy had none.
    QTest::newRow("a day left without an ending: the records on a line of their own")
        << Files{{dayFile, "typed"}, {nextcloudCopy(), "typed\r\n\r\nnew"}} << R::Joined << 1
        << Files{{dayFile, "typed\r\nnew\r\n\r\n"}, {nextcloudCopy(), none}};
    QTest::newRow("a day without a file gets one")
        << Files{{owncloudCopy(), "only here\r\n\r\n"}} << R::Joined << 1
        << Files{{dayFile, "only here\r\n\r\n"}, {owncloudCopy(), none}};
    // One unreadable copy stops the whole join: the readable Syncthing copy is neither added nor
    // removed.
    QTest::newRow("a copy that cannot be read: every file as it was")
        << Files{{dayFile, "own\r\n\r\n"}, {syncthingCopy(), "new\r\n\r\n"}, {owncloudCopy(), tooLarge}}
        << R::Unreadable << 0
        << Files{{dayFile, "own\r\n\r\n"}, {syncthingCopy(), "new\r\n\r\n"}};
    QTest::newRow("a day that cannot be read: every file as it was")
        << Files{{dayFile, tooLarge}, {syncthingCopy(), "new\r\n\r\n"}} << R::Unreadable << 0
        << Files{{syncthingCopy(), "new\r\n\r\n"}};
}

void TestConflictCopies::join()
{
    QFETCH(Files, before);
    QFETCH(JoinOutcome::Result, result);
    QFETCH(int, added);
    QFETCH(Files, after);
    Sandbox sandbox;
    for (auto file = before.cbegin(); file != before.cend(); ++file) {
        if (file.value() == tooLarge)
            writeTooLarge(sandbox, file.key());
        else
            sandbox.write(file.key(), file.value());
    }

    const JoinOutcome outcome = Journal::ofDates({day}).joinCopies(day);
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.added, added);
    if (result == JoinOutcome::Result::Unreadable)
        QCOMPARE(outcome.reason, QStringLiteral("файл больше 16 МБ"));
    // A missing file is compared as the marker, so one check covers both bytes and absence. The
    // count after the loop adds the files expected to remain and the oversized ones: in the row
    // with an unreadable copy 2 + 1 = 3.
    for (auto file = after.cbegin(); file != after.cend(); ++file)
        QCOMPARE(sandbox.exists(file.key()) ? sandbox.read(file.key()) : QByteArray("<none>"), file.value());
    // nothing else made: no leftover of a rewrite, no lock
    QCOMPARE(QDir(sandbox.workDir()).entryList(QDir::Files | QDir::Hidden).size(),
             std::count_if(after.cbegin(), after.cend(), [](const QByteArray &bytes) { return bytes != "<none>"; })
                 + std::count(before.cbegin(), before.cend(), tooLarge));
}

void TestConflictCopies::failedWriteLeavesEveryFile()
{
    Sandbox sandbox;
    sandbox.write(DayFileName(day), "own\r\n\r\n");
    sandbox.write(syncthingCopy(), "new\r\n\r\n");
    // This copy has nothing new and a successful join would simply remove it. Finding it after the
    // failure shows that no copy is removed before the day is written.
    sandbox.write(nextcloudCopy(), "own\r\n\r\n");
    platform::testing::failWritesAfter(3); // the disk fills in the middle of the joined day

    const JoinOutcome outcome = Journal::ofDates({day}).joinCopies(day);
    QCOMPARE(outcome.result, JoinOutcome::Result::WriteFailed);
    QCOMPARE(outcome.reason, QStringLiteral("на диске нет места"));
    QCOMPARE(sandbox.files(), (QStringList{nextcloudCopy(), DayFileName(day), syncthingCopy()}));
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray("own\r\n\r\n"));
    QCOMPARE(sandbox.read(syncthingCopy()), QByteArray("new\r\n\r\n"));
    QCOMPARE(sandbox.read(nextcloudCopy()), QByteArray("own\r\n\r\n"));
    // Hidden files are counted too, so a temporary file left by the failed rewrite would make
    // four.
    QCOMPARE(QDir(sandbox.workDir()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    platform::testing::failWritesAfter(-1);
    // A second try over the same folder succeeds once there is room, so the failed one left
    // nothing that stands in its way.
    QCOMPARE(Journal::ofDates({day}).joinCopies(day).result, JoinOutcome::Result::Joined);
    QCOMPARE(sandbox.files(), QStringList{DayFileName(day)});
    QCOMPARE(sandbox.read(DayFileName(day)), QByteArray("own\r\n\r\nnew\r\n\r\n"));
}

// The records a copy holds and the day lacks, for the readers that show them with the day.
void TestConflictCopies::readersSeeWhatOnlyCopiesHold()
{
    Sandbox sandbox;
    sandbox.write(syncthingCopy(), "own\r\n\r\nnew\r\n\r\n");
    sandbox.write(nextcloudCopy(), "new\r\n\r\nnewer\r\n\r\n");
    // The day's text is passed in directly; the sandbox has no file for the day. "own" is dropped
    // as the day holds it, and "new", held by both copies, is returned once.
    const CopiesRecords records = RecordsOnlyInCopies(QStringLiteral("own\n\n"), Journal::ofDates({day}).copiesOf(day));
    QCOMPARE(records.records, (QStringList{QStringLiteral("new"), QStringLiteral("newer")}));
    QVERIFY(records.unreadable.isEmpty());

    writeTooLarge(sandbox, owncloudCopy());
    const CopiesRecords unreadable = RecordsOnlyInCopies(QStringLiteral("own\n\n"), Journal::ofDates({day}).copiesOf(day));
    // One unreadable copy empties the whole list: the reader gets that copy's name and the reason,
    // and no part of what the other two hold.
    QCOMPARE(unreadable.unreadable, owncloudCopy());
    QCOMPARE(unreadable.failure, QStringLiteral("файл больше 16 МБ"));
    QVERIFY(unreadable.records.isEmpty());
}

QTEST_GUILESS_MAIN(TestConflictCopies)
#include "tst_conflictcopies.moc"
