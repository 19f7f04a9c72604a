/*
 * Exercises the file functions on real files: looking for, reading, appending, replacing and
 * listing them, and the lock taken for writing. Each test builds its own Sandbox, and the bare
 * names given to the functions are looked up in that sandbox's working folder. Failures are
 * provoked through a write limit shared by the whole process, which cleanup() lifts again after
 * each test. The failing cases check both that a FileError comes out and what is left on the disk.
 */
#include "platform/files/Files.h"
#include "platform/files/WriteLock.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <functional>
#include <sys/stat.h>

using namespace platform;

namespace {
// QVERIFY returns only from this helper: if the FIFO cannot be made, the test is marked as failed
// but its body runs on.
void makeFifo(const Sandbox &sandbox, const QString &name)
{
    QVERIFY(::mkfifo(QFile::encodeName(sandbox.path(name)).constData(), 0600) == 0);
}

mode_t modeOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // The mask drops the file type bits of st_mode, so that the result can be compared with plain
    // permissions such as 0640.
    return info.st_mode & 07777;
}

QStringList filesEndingIn(QByteArrayView ending)
{
    QStringList names;
    // Returning true asks for the next name, so the whole folder is gathered, in whatever order it
    // is read.
    ForEachFileEndingIn(ending, [&names](QString &&name) {
        names << name;
        return true;
    });
    return names;
}
} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, a failed one too, so a write limit set in one
    // test does not reach the next.
    void cleanup() { testing::failWritesAfter(-1); }
    void existence();
    void readsWholeRegularFiles();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void endOfFile();
    void lockThatCannotBeMadeFailsAtOnce();
    void appendAddsAtTheEnd();
    void failedAppendLeavesTheFileAsItWas();
    void failedAppendRemovesTheFileItCreated();
    void replaceKeepsPermissions();
    void replaceFollowsALink();
    void failedReplaceLeavesTheOldFileWhole();
    void listingSkipsHiddenFoldersAndSpecialFiles();
    void listingFollowsLinksAndIgnoresCase();
    void listingEndsWhenTold();
};

void TestFiles::existence()
{
    Sandbox sandbox;
    sandbox.write("plain.day", "x");
    QDir(sandbox.workDir()).mkdir("folder.day");
    makeFifo(sandbox, "fifo.day");
    // The link's target is never created: a link counts as an existing file only if it leads to
    // one.
    QFile::link(sandbox.path("gone"), sandbox.path("dangling.day"));
    QVERIFY(FileExists("plain.day"));
    // A FIFO counts as existing although ReadWholeFile refuses it; only folders and names leading
    // nowhere do not.
    QVERIFY(FileExists("fifo.day"));
    QVERIFY(!FileExists("folder.day"));
    QVERIFY(!FileExists("dangling.day"));
    QVERIFY(!FileExists("missing.day"));
}

void TestFiles::readsWholeRegularFiles()
{
    Sandbox sandbox;
    // The length is given because of the zero byte: without it the array would end after the 8
    // bytes before that byte instead of holding all 15.
    const QByteArray bytes("one\r\ntwo\0three\x98", 15);
    sandbox.write("a.day", bytes);
    QCOMPARE(ReadWholeFile("a.day"), bytes);
    sandbox.write("empty.day", QByteArray());
    QCOMPARE(ReadWholeFile("empty.day"), QByteArray());
    // A limit: the file of exactly that size is read, one byte more is refused.
    QCOMPARE(ReadWholeFile("a.day", bytes.size()), bytes);
    QVERIFY_THROWS_EXCEPTION(FileError, ReadWholeFile("a.day", bytes.size() - 1));
    QVERIFY(QFile::link(sandbox.path("a.day"), sandbox.path("link.day")));
    QCOMPARE(ReadWholeFile("link.day"), bytes);
}

void TestFiles::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO nobody writes to") << "fifo";
    QTest::newRow("directory") << "directory";
    QTest::newRow("missing") << "missing";
}

void TestFiles::refusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    Sandbox sandbox;
    if (kind == "fifo")
        makeFifo(sandbox, "x.day");
    else if (kind == "directory")
        QDir(sandbox.workDir()).mkdir("x.day");
    // Opening a FIFO for reading normally waits for a writer, and here none comes: a plain open
    // would hang the test instead of throwing.
    QVERIFY_THROWS_EXCEPTION(FileError, ReadWholeFile("x.day"));
    // A missing file is no error for EndOfFile, which returns no value. The checks below are left
    // out for it, because appending and replacing create a file that is not there.
    if (kind == "missing") {
        QCOMPARE(EndOfFile("x.day").has_value(), false);
        return;
    }
    // Writers refuse it at once as well: a FIFO opened for writing would wait for a reader.
    const auto causeOf = [](const std::function<void()> &operation) {
        try {
            operation();
        } catch (const FileError &error) {
            return error.cause();
        }
        return FileError::Cause::LockHeld; // no refusal at all
    };
    QCOMPARE(causeOf([] { AppendToFile("x.day", "rec"); }), FileError::Cause::NotAFile);
    QCOMPARE(causeOf([] { EndOfFile("x.day"); }), FileError::Cause::NotAFile);
    QCOMPARE(causeOf([] { ReplaceFileThroughHidden("x.day", "rec", u"test"); }), FileError::Cause::NotAFile);
    // These filters list neither the FIFO nor the folder, so an empty list means that the refused
    // writers left no file of their own behind, hidden or not.
    QCOMPARE(QDir(sandbox.workDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestFiles::endOfFile()
{
    Sandbox sandbox;
    sandbox.write("a.day", "abc\r");
    sandbox.write("e.day", "");
    const std::optional<FileEnd> end = EndOfFile("a.day");
    QVERIFY(end);
    QCOMPARE(end->size, 4);
    QCOMPARE(end->lastByte, '\r');
    // An empty file still yields a value, unlike a missing one. Only its size is checked, since it
    // has no last byte.
    QCOMPARE(EndOfFile("e.day")->size, 0);
}

// Only another writer's lock is waited for: one that cannot be made fails at once, saying why.
void TestFiles::lockThatCannotBeMadeFailsAtOnce()
{
    Sandbox sandbox;
    sandbox.write("file", "");
    try {
        // "file" is a regular file, so no path can lead through it and the system answers ENOTDIR,
        // which the error has to carry on to the caller.
        WriteLock lock(sandbox.path("file/.lock"));
        QFAIL("a lock was made under a regular file");
    } catch (const FileError &error) {
        QCOMPARE(error.cause(), FileError::Cause::System);
        QCOMPARE(error.systemError(), ENOTDIR);
    }
}

void TestFiles::appendAddsAtTheEnd()
{
    Sandbox sandbox;
    // The first call creates the file, the second finds it there and adds to it.
    AppendToFile("a.day", "abc");
    AppendToFile("a.day", "de");
    QCOMPARE(sandbox.read("a.day"), QByteArray("abcde"));
}

void TestFiles::failedAppendLeavesTheFileAsItWas()
{
    Sandbox sandbox;
    sandbox.write("a.day", "old record\r\n\r\n");
    testing::failWritesAfter(3);
    QVERIFY_THROWS_EXCEPTION(FileError, AppendToFile("a.day", "new record\r\n\r\n"));
    // The whole content is compared, so a piece of the new record left at the end would show just
    // as a loss in the old one would.
    QCOMPARE(sandbox.read("a.day"), QByteArray("old record\r\n\r\n"));
}

void TestFiles::failedAppendRemovesTheFileItCreated()
{
    Sandbox sandbox;
    // With a limit of 0 the very first write fails. The file did not exist before, so even an
    // empty one left behind would be a trace of the failed append.
    testing::failWritesAfter(0);
    QVERIFY_THROWS_EXCEPTION(FileError, AppendToFile("new.day", "text"));
    QVERIFY(!sandbox.exists("new.day"));
}

void TestFiles::replaceKeepsPermissions()
{
    Sandbox sandbox;
    sandbox.write("a.day", "old");
    // 0640 differs from the 0644 a fresh file gets below, so permissions that were kept cannot be
    // mistaken for the default ones.
    QVERIFY(::chmod(QFile::encodeName(sandbox.path("a.day")).constData(), 0640) == 0);
    ReplaceFileThroughHidden("a.day", "new", u"test");
    QCOMPARE(sandbox.read("a.day"), QByteArray("new"));
    QCOMPARE(modeOf(sandbox.path("a.day")), mode_t(0640));

    // The umask belongs to the whole process. It is fixed here so that the result does not depend
    // on the caller's, 0666 without 022 being 0644, and put back straight after.
    const mode_t umask = ::umask(022);
    ReplaceFileThroughHidden("fresh.day", "text", u"test");
    ::umask(umask);
    QCOMPARE(modeOf(sandbox.path("fresh.day")), mode_t(0644));
}

void TestFiles::replaceFollowsALink()
{
    Sandbox sandbox;
    sandbox.write("target", "old");
    QVERIFY(QFile::link(sandbox.path("target"), sandbox.path("link.day")));
    ReplaceFileThroughHidden("link.day", "new", u"test");
    // Renaming a new file onto the link's own name would turn the link into a regular file and
    // leave the target with its old text.
    QVERIFY(QFileInfo(sandbox.path("link.day")).isSymLink());
    QCOMPARE(sandbox.read("target"), QByteArray("new"));
}

void TestFiles::failedReplaceLeavesTheOldFileWhole()
{
    Sandbox sandbox;
    sandbox.write("a.day", "first\r\n\r\nsecond\r\n\r\n");
    testing::failWritesAfter(4);
    QVERIFY_THROWS_EXCEPTION(FileError, ReplaceFileThroughHidden("a.day", "first\r\n\r\n", u"test"));
    QCOMPARE(sandbox.read("a.day"), QByteArray("first\r\n\r\nsecond\r\n\r\n"));
    QCOMPARE(sandbox.files(), QStringList{"a.day"}); // no temporary file left behind
}

void TestFiles::listingSkipsHiddenFoldersAndSpecialFiles()
{
    Sandbox sandbox;
    sandbox.write("01.01.2001.day", "");
    sandbox.write(".hidden.day", "");
    sandbox.write("notes.txt", "");
    QDir(sandbox.workDir()).mkdir("folder.day");
    makeFifo(sandbox, "fifo.day");
    QCOMPARE(filesEndingIn(".day"), QStringList{"01.01.2001.day"});
}

void TestFiles::listingFollowsLinksAndIgnoresCase()
{
    Sandbox sandbox;
    // The target lacks the ending: it is the link's own name that decides whether it is listed.
    sandbox.write("target", "");
    sandbox.write("02.01.2001.DAY", "");
    QVERIFY(QFile::link(sandbox.path("target"), sandbox.path("link.day")));
    QVERIFY(QFile::link(sandbox.path("gone"), sandbox.path("dangling.day")));
    QVERIFY(QFile::link(sandbox.workDir(), sandbox.path("folderlink.day")));
    QStringList listed = filesEndingIn(".day");
    // A folder is read in no fixed order, so the names are sorted before they are compared.
    listed.sort();
    QCOMPARE(listed, (QStringList{"02.01.2001.DAY", "link.day"}));
}

// A reader that has what it wants (a search told to stop) ends the reading of the folder.
void TestFiles::listingEndsWhenTold()
{
    Sandbox sandbox;
    for (const char *name : {"a.day", "b.day", "c.day"})
        sandbox.write(name, "");
    int taken = 0;
    // The first call makes taken 1 and returns true, the second makes it 2 and returns false; the
    // third file must not be handed over.
    ForEachFileEndingIn(".day", [&taken](QString &&) { return ++taken < 2; });
    QCOMPARE(taken, 2);
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
