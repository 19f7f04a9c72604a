// What the program does when things go wrong around it: a writer killed in the middle of a
// rewrite or a save, a full disk, a folder it may not write, day files and store files that are
// not what they seem. Each case ends with the program's own message or a clean end, and no
// record or setting is lost.
#include "platform/files/Files.h"
#include "platform/files/WriteLock.h"
#include "platform/store/Registry.h"
#include "platform/text/Win1251.h"
#include "records/ConflictCopies.h"
#include "records/DayFile.h"
#include "records/DayText.h"
#include "records/Journal.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WhenShown.h"
#include "tests/support/WriteFaults.h"
#include "ui/SaveSettings.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Windows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QDate today() { return QDate::currentDate(); }
QString todayFile() { return DayFileName(today()); }
QString tomorrowFile() { return DayFileName(today().addDays(1)); }

// Records of a given size, each different, so that a torn file can never pass for a whole one.
QByteArray records(int count, const QString &word)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += platform::ToWin1251(QStringLiteral("%1 %2: позвонить, написать, купить").arg(word).arg(i)) + RecordSeparator;
    return bytes;
}

enum class Oddity { Fifo, Directory, DanglingLink, Oversized };

void makeOddity(const Sandbox &sandbox, Oddity oddity)
{
    const QString path = sandbox.path(todayFile());
    switch (oddity) {
    case Oddity::Fifo:
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        break;
    case Oddity::Directory:
        QVERIFY(QDir().mkdir(path));
        break;
    case Oddity::DanglingLink:
        QVERIFY(QFile::link(sandbox.path("gone.day"), path));
        break;
    case Oddity::Oversized: {
        // 100 MB of which only the start is written: the rest is a hole the disk never stores.
        sandbox.write(todayFile(), records(10, "сегодня"));
        QFile file(path);
        QVERIFY(file.resize(100 * 1024 * 1024));
        break;
    }
    }
}

QString describe(const QString &path)
{
    const QFileInfo info(path);
    return QStringLiteral("%1 link=%2 dir=%3 file=%4 size=%5")
        .arg(info.exists())
        .arg(info.isSymLink())
        .arg(info.isDir())
        .arg(info.isFile())
        .arg(info.size());
}

const QString versionSection = QStringLiteral("[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3]");
const QString storeHeader = QStringLiteral("Windows Registry Editor Version 5.00\n\n");
const QString readFailure = QStringLiteral("Не вы постарались?\nЕсли да, то больше с реестром не играйтесь\n"
                                           "Если вы не при чём, то сообщите о глюке автору");

// What a save writes into the version key: VERSION and the settings record's twelve fields.
constexpr qsizetype storedValueCount = 13;

// The value lines of the version key, read without the program's own parser.
QStringList versionValues(const QByteArray &store)
{
    QStringList values;
    bool inside = false;
    for (const QString &line : QString::fromUtf8(store).split(u'\n')) {
        if (line.startsWith(u'['))
            inside = line == versionSection;
        else if (inside && line.startsWith(u'"'))
            values << line;
    }
    return values;
}

constexpr int killedWriters = 200;

// A lock with `content`, last changed `ageMs` ago (ahead of the clock, for a negative age). One
// left empty by a writer killed just as it made it names no process to ask about, so it counts
// as stale only once it is old enough.
void leaveLock(const QString &path, const QByteArray &content, qint64 ageMs)
{
    QFile lock(path);
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(lock.write(content), content.size());
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime));
}

void leaveEmptyLock(const QString &path, qint64 ageMs)
{
    leaveLock(path, QByteArray(), ageMs);
}

// A lock as another machine's running copy holds it, as Qt writes one: the process (this one's
// own number, so that a look at this machine's processes finds it running), the program, the
// machine.
QByteArray otherMachinesLock()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + "\ndeloplan\nthe-other-machine\n";
}

// Each trial starts from an old one, so that no trial waits for a lock to go stale. A writer
// killed while taking over such a lock may leave the lock Qt takes for the takeover, empty and
// new, which a writer waits to grow old: the trial starts without it.
void leaveOldEmptyLock(const QString &path)
{
    QFile::remove(path + ".rmlock");
    leaveEmptyLock(path, 3600 * 1000);
}

// The saver's temporary files beside the store: hidden, the store's name, ".saving-", six more.
QStringList saverTemporaries(const Sandbox &sandbox)
{
    return QDir(sandbox.home()).entryList({".user.reg.saving-??????"}, QDir::Files | QDir::Hidden);
}

const QStringList asNobody{"--reuid=65534", "--regid=65534", "--clear-groups"};

bool canRunAsNobody()
{
    return ::geteuid() == 0 && !QStandardPaths::findExecutable("setpriv").isEmpty();
}

// A checkout or temporary folder below a private home is out of nobody's reach.
bool nobodyMay(const QString &test, const QString &path)
{
    return QProcess::execute("setpriv", asNobody + QStringList{"test", test, path}) == 0;
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void killedRewriteLeavesOldOrNewFile();
    void staleLockIsTakenOver_data();
    void staleLockIsTakenOver();
    void fullDiskLosesNothing_data();
    void fullDiskLosesNothing();
    void readOnlyFolderAsNobody();
    void conflictCopyThatCannotBeRemovedHoldsNothingNew();
    void todayIsNotAReadableFile_data();
    void todayIsNotAReadableFile();
    void killedSaveLeavesOldOrNewStore();
    void fullDiskDuringSaveKeepsTheStore();
    void badStoreIsReportedAndKept_data();
    void badStoreIsReportedAndKept();
    void largeStoreKeepsWhatItDoesNotKnow();
};

void TestFaults::cleanup()
{
    platform::testing::failWritesAfter(-1);
}

void TestFaults::killedRewriteLeavesOldOrNewFile()
{
    Sandbox sandbox;
    const QByteArray first = records(400, "старая");  // about 20 KB
    const QByteArray second = records(600, "новая"); // about 30 KB
    sandbox.write("first", first);
    sandbox.write("second", second);
    sandbox.write(todayFile(), first);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int trial = 0; trial < killedWriters; ++trial) {
        leaveOldEmptyLock(sandbox.path(".deloplan.lock"));
        QProcess writer;
        writer.setWorkingDirectory(sandbox.workDir());
        writer.start(DAYFILE_TOOL, {"rewrite", today().toString(Qt::ISODate), "first", "second"});
        QVERIFY(writer.waitForReadyRead(20000));
        QTest::qSleep(int(random.bounded(4)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));
        const QByteArray left = sandbox.read(todayFile());
        QVERIFY2(left == first || left == second,
                 qPrintable(QStringLiteral("trial %1 (seed %2) left %3 bytes").arg(trial).arg(seed).arg(left.size())));
        // What a killed rewrite leaves is hidden: no file beside the day a user would see.
        QCOMPARE(sandbox.files(), (QStringList{todayFile(), "first", "second"}));
    }
    // The writers after them go on as well.
    leaveOldEmptyLock(sandbox.path(".deloplan.lock"));
    QByteArray loaded = sandbox.read(todayFile());
    QCOMPARE(RewriteDayFile(todayFile(), loaded, "после\r\n\r\n"), DayChange::Written);
    AppendRecord(todayFile(), "ещё");
    QCOMPARE(sandbox.read(todayFile()), QByteArray("после\r\n\r\nещё\r\n\r\n"));
    // and the next rewrite cleared what the killed ones left
    QCOMPARE(QDir(sandbox.workDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{todayFile(), "first", "second"}));
}

void TestFaults::staleLockIsTakenOver_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<QByteArray>("lockContent");
    QTest::addColumn<qint64>("lockAgeMs");
    QTest::addColumn<bool>("takeoverLockLeft");
    const qint64 stale = platform::staleLockMs + 2000;
    QTest::newRow("lock of the store") << true << QByteArray() << stale << false;
    QTest::newRow("lock of the day files' folder") << false << QByteArray() << stale << false;
    // Left by a writer killed in the middle of a takeover; Qt alone would wait 30 s for it.
    QTest::newRow("store, empty takeover lock beside") << true << QByteArray() << stale << true;
    QTest::newRow("day files, empty takeover lock beside") << false << QByteArray() << stale << true;
    // A synced folder brings the locks of another machine's copy, whose process is not ours to
    // ask about: as old as a stale lock, by either clock, they belong to nobody.
    QTest::newRow("another machine's lock, its clock behind")
        << false << otherMachinesLock() << stale << false;
    QTest::newRow("another machine's lock, its clock ahead")
        << false << otherMachinesLock() << -stale << false;
    QTest::newRow("another machine's takeover lock beside")
        << false << otherMachinesLock() << stale << true;
    QTest::newRow("another machine's takeover lock, its clock ahead")
        << false << otherMachinesLock() << -stale << true;
}

void TestFaults::staleLockIsTakenOver()
{
    QFETCH(bool, store);
    QFETCH(QByteArray, lockContent);
    QFETCH(qint64, lockAgeMs);
    QFETCH(bool, takeoverLockLeft);
    Sandbox sandbox;
    const QString lockName = store ? sandbox.storeFile() + ".lock" : sandbox.path(".deloplan.lock");
    leaveLock(lockName, lockContent, lockAgeMs);
    if (takeoverLockLeft)
        leaveLock(lockName + ".rmlock", lockContent, lockAgeMs);
    ModalAnswerer boxes;
    TSettingsRecord settings;
    settings.UserName = QStringLiteral("После блокировки");
    if (store) {
        platform::Registry registry(SettingsStoreFile());
        QVERIFY(SaveSettings(settings, registry));
        QVERIFY(versionValues(readFileBytes(sandbox.storeFile())).contains("\"USER\"=\"" + settings.UserName + '"'));
    } else {
        AppendRecord(todayFile(), "запись");
        QCOMPARE(sandbox.read(todayFile()), QByteArray("запись\r\n\r\n"));
    }
    QCOMPARE(boxes.seen().size(), 0);
    QVERIFY(!QFileInfo::exists(lockName)); // taken over, then released
    QVERIFY(!QFileInfo::exists(lockName + ".rmlock"));
}

void TestFaults::fullDiskLosesNothing_data()
{
    QTest::addColumn<bool>("rewrite");
    QTest::addColumn<bool>("fileBefore");
    QTest::addColumn<qint64>("bytesBeforeFull");
    QTest::newRow("append, disk full at once") << false << true << qint64(0);
    QTest::newRow("append, disk full within the record") << false << true << qint64(5);
    QTest::newRow("append, disk full within the separator") << false << true << qint64(14);
    QTest::newRow("append creating the file") << false << false << qint64(3);
    QTest::newRow("rewrite, disk full at once") << true << true << qint64(0);
    QTest::newRow("rewrite, disk full halfway") << true << true << qint64(20);
    QTest::newRow("rewrite creating the file") << true << false << qint64(20);
}

void TestFaults::fullDiskLosesNothing()
{
    QFETCH(bool, rewrite);
    QFETCH(bool, fileBefore);
    QFETCH(qint64, bytesBeforeFull);
    Sandbox sandbox;
    const QByteArray before = records(3, "было");
    if (fileBefore)
        sandbox.write(todayFile(), before);
    const QByteArray record = platform::ToWin1251(QStringLiteral("Новая запись на сегодня"));
    platform::testing::failWritesAfter(bytesBeforeFull);
    QByteArray loaded = fileBefore ? before : QByteArray();
    bool failed = false;
    try {
        if (rewrite)
            failed = RewriteDayFile(todayFile(), loaded, records(5, "стало")) == DayChange::WriteFailed;
        else
            AppendRecord(todayFile(), record);
    } catch (const platform::FileError &) {
        failed = true;
    }
    QVERIFY2(failed, "a write that did not reach the disk was reported as done");
    QCOMPARE(sandbox.exists(todayFile()), fileBefore);
    if (fileBefore)
        QCOMPARE(sandbox.read(todayFile()), before);
    QCOMPARE(sandbox.files(), fileBefore ? QStringList{todayFile()} : QStringList{});

    // Once there is room again, the same write goes through.
    platform::testing::failWritesAfter(-1);
    if (rewrite)
        QCOMPARE(RewriteDayFile(todayFile(), loaded, records(5, "стало")), DayChange::Written);
    else
        AppendRecord(todayFile(), record);
    QCOMPARE(sandbox.read(todayFile()),
             rewrite ? records(5, "стало") : (fileBefore ? before : QByteArray()) + record + RecordSeparator);
}

void TestFaults::readOnlyFolderAsNobody()
{
    if (!canRunAsNobody())
        QSKIP("needs root and setpriv to run the program as nobody");
    Sandbox sandbox;
    const QByteArray todays = records(3, "сегодня");
    const QString past = DayFileName(today().addDays(-3));
    sandbox.write(todayFile(), todays);
    sandbox.write(past, records(2, "давно"));
    {
        // A store of earlier runs, so that the start has nothing to write there either.
        platform::Registry registry(SettingsStoreFile());
        QVERIFY(SaveSettings(TSettingsRecord(), registry));
    }
    // nobody may pass through the sandbox and read the files, but write nothing anywhere in it.
    for (const QString &folder : {sandbox.home(), sandbox.workDir()})
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    const auto restore = qScopeGuard([&] {
        for (const QString &folder : {sandbox.home(), sandbox.workDir()})
            ::chmod(QFile::encodeName(folder).constData(), 0700);
    });
    if (!nobodyMay("-x", DELOPLAN_PROGRAM) || !nobodyMay("-r", sandbox.path(todayFile())))
        QSKIP("nobody cannot reach the program or the temporary folder here");
    for (const bool withRecords : {true, false}) {
        if (!withRecords)
            QVERIFY(QFile::rename(sandbox.path(todayFile()), sandbox.home() + "/kept-aside"));
        QProcess program;
        program.setWorkingDirectory(sandbox.workDir());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("DELOPLAN_QUIT_WHEN_SHOWN", "TForm2");
        program.setProcessEnvironment(environment);
        program.start("setpriv", asNobody + QStringList{DELOPLAN_PROGRAM, "-r", "-f"});
        QVERIFY2(program.waitForFinished(60000), "the program did not end");
        const QByteArray errors = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // With records the reminder comes up although nothing can be written; without, it ends.
        QCOMPARE(errors.contains("shown "), withRecords);
        QVERIFY2(sandbox.exists(past), "a past day file went although the folder is read-only");
        if (!withRecords)
            QVERIFY(QFile::rename(sandbox.home() + "/kept-aside", sandbox.path(todayFile())));
        QCOMPARE(sandbox.read(todayFile()), todays);
    }
}

// A join whose last step fails (a copy another user owns, in a shared folder that lets only
// owners remove files) has written the day already: nothing is lost, nothing is twice, and the
// copy left holds nothing new, so the next join only removes it.
void TestFaults::conflictCopyThatCannotBeRemovedHoldsNothingNew()
{
    if (!canRunAsNobody())
        QSKIP("needs root and setpriv to join as nobody");
    Sandbox sandbox;
    const QDate day(2026, 12, 17);
    const QString dayFile = DayFileName(day);
    const QString stem = dayFile.chopped(4);
    const QString nobodysCopy = stem + ".sync-conflict-20261217-184103-XVJG6QV.day";
    const QString othersCopy = stem + " (conflicted copy 2026-12-17 190000).day";
    sandbox.write(dayFile, "own\r\n\r\n");
    sandbox.write(nobodysCopy, "own\r\n\r\nlaptop\r\n\r\n");
    sandbox.write(othersCopy, "phone\r\n\r\n");
    for (const QString &name : {dayFile, nobodysCopy})
        QVERIFY(::chown(QFile::encodeName(sandbox.path(name)).constData(), 65534, 65534) == 0);
    QVERIFY(::chmod(QFile::encodeName(sandbox.home()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(sandbox.workDir()).constData(), 01777) == 0);
    const auto restore = qScopeGuard([&] {
        ::chmod(QFile::encodeName(sandbox.workDir()).constData(), 0700);
        ::chmod(QFile::encodeName(sandbox.home()).constData(), 0700);
    });
    if (!nobodyMay("-x", DAYFILE_TOOL) || !nobodyMay("-w", sandbox.workDir()))
        QSKIP("nobody cannot reach the tool or the temporary folder here");
    QProcess join;
    join.setWorkingDirectory(sandbox.workDir());
    join.start("setpriv", asNobody + QStringList{DAYFILE_TOOL, "join", day.toString(Qt::ISODate)});
    QVERIFY2(join.waitForFinished(60000), "the join did not end");
    QCOMPARE(join.exitCode(), 1);
    QVERIFY2(join.readAllStandardOutput().endsWith("added 2\n"), "the join did not add both records");
    QCOMPARE(sandbox.read(dayFile), QByteArray("own\r\n\r\nlaptop\r\n\r\nphone\r\n\r\n"));
    QCOMPARE(sandbox.files(), (QStringList{othersCopy, dayFile}));

    const JoinOutcome again = Journal::ofDates({day}).joinCopies(day);
    QCOMPARE(again.result, JoinOutcome::Result::Joined);
    QCOMPARE(again.added, 0);
    QCOMPARE(sandbox.files(), QStringList{dayFile});
    QCOMPARE(sandbox.read(dayFile), QByteArray("own\r\n\r\nlaptop\r\n\r\nphone\r\n\r\n"));
}

void TestFaults::todayIsNotAReadableFile_data()
{
    QTest::addColumn<Oddity>("oddity");
    QTest::addColumn<bool>("reported");
    QTest::newRow("FIFO") << Oddity::Fifo << true;
    QTest::newRow("directory") << Oddity::Directory << false;
    QTest::newRow("dangling symbolic link") << Oddity::DanglingLink << false;
    QTest::newRow("100 MB") << Oddity::Oversized << true;
}

void TestFaults::todayIsNotAReadableFile()
{
    QFETCH(Oddity, oddity);
    QFETCH(bool, reported);
    Sandbox sandbox;
    makeOddity(sandbox, oddity);
    const QByteArray tomorrows = records(2, "завтра");
    sandbox.write(tomorrowFile(), tomorrows);
    const QString todayBefore = describe(sandbox.path(todayFile()));
    ModalAnswerer boxes(reported ? QStringList{QStringLiteral("OK")} : QStringList{});
    QString todayText, tomorrowText, todayHeading;
    ProgramRun run({"-r"});
    WhenShown reminder([] { return Form2.ifBuilt(); }, [&] {
        todayText = Form2->Memo1->toPlainText();
        todayHeading = Form2->Label1->text();
        tomorrowText = Form2->Memo2->toPlainText();
        Form2->close();
    });
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
    QVERIFY2(reminder.ran(), "tomorrow's records were not shown");
    QCOMPARE(tomorrowText, platform::FromWin1251(tomorrows).replace("\r\n", "\n"));
    if (reported) {
        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen()[0].text, QStringLiteral("Ошибка чтения файла"));
        QCOMPARE(boxes.seen()[0].caption, todayFile());
        QCOMPARE(todayText, QStringLiteral("ОШИБКА при чтении"));
    } else {
        QCOMPARE(boxes.seen().size(), 0);
        QCOMPARE(todayHeading, QStringLiteral("На сегодня у Вас записей нет"));
    }
    QCOMPARE(describe(sandbox.path(todayFile())), todayBefore);
    QCOMPARE(sandbox.read(tomorrowFile()), tomorrows);
}

void TestFaults::killedSaveLeavesOldOrNewStore()
{
    Sandbox sandbox;
    const QString first = QStringLiteral("Первый пользователь");
    const QString second = QStringLiteral("Второй пользователь");
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int trial = 0; trial < killedWriters; ++trial) {
        leaveOldEmptyLock(sandbox.storeFile() + ".lock");
        QProcess saver;
        saver.setWorkingDirectory(sandbox.workDir());
        saver.start(STORE_TOOL, {first, second});
        QVERIFY(saver.waitForReadyRead(20000));
        QTest::qSleep(int(random.bounded(4)));
        ::kill(pid_t(saver.processId()), SIGKILL);
        QVERIFY(saver.waitForFinished(10000));
        const QStringList values = versionValues(readFileBytes(sandbox.storeFile()));
        const QString where = QStringLiteral("trial %1 (seed %2): %3").arg(trial).arg(seed).arg(values.join(u' '));
        QVERIFY2(values.size() == storedValueCount, qPrintable(where));
        QVERIFY2(values.contains("\"USER\"=\"" + first + '"') || values.contains("\"USER\"=\"" + second + '"'),
                 qPrintable(where));
    }
    // The store is whole: it loads without a message, and the next save goes through, taking with
    // it what a killed save left under the saver's temporary name.
    leaveOldEmptyLock(sandbox.storeFile() + ".lock");
    ModalAnswerer boxes;
    TSettingsRecord settings;
    platform::Registry registry(SettingsStoreFile());
    LoadSettings(settings, registry, ReportStoreOutcome);
    QCOMPARE(boxes.seen().size(), 0);
    QVERIFY(settings.UserName == first || settings.UserName == second);
    settings.UserName = QStringLiteral("Третий");
    QVERIFY(SaveSettings(settings, registry));
    QCOMPARE(boxes.seen().size(), 0);
    QVERIFY(versionValues(readFileBytes(sandbox.storeFile())).contains(QStringLiteral("\"USER\"=\"Третий\"")));
    QCOMPARE(saverTemporaries(sandbox), QStringList());
}

void TestFaults::fullDiskDuringSaveKeepsTheStore()
{
    Sandbox sandbox;
    TSettingsRecord settings;
    settings.UserName = QStringLiteral("Сохранённое имя");
    {
        platform::Registry registry(SettingsStoreFile());
        QVERIFY(SaveSettings(settings, registry));
    }
    const QByteArray before = readFileBytes(sandbox.storeFile());
    for (const qint64 room : {qint64(0), qint64(40), before.size() / 2}) {
        settings.UserName = QStringLiteral("Новое имя");
        platform::testing::failWritesAfter(room);
        platform::Registry registry(SettingsStoreFile());
        const bool saved = SaveSettings(settings, registry);
        platform::testing::failWritesAfter(-1);
        QVERIFY(!saved);
        QCOMPARE(readFileBytes(sandbox.storeFile()), before);
    }
}

void TestFaults::badStoreIsReportedAndKept_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("userName");
    QByteArray garbage(4096, '\0');
    QRandomGenerator random(7);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    const QString reading = QStringLiteral("Ошибка при чтении реестра");
    QTest::newRow("garbage") << garbage << QStringList{reading, reading} << QStringLiteral("Ваше имя");
    // Every value of the wrong type: the first one read stops the load, the program goes on
    // with the defaults and writes nothing.
    const QString wrongTypes =
        storeHeader + QStringLiteral("[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n\"LAST\"=dword:00000003\n"
                                     "\"MICS\"=dword:00000001\n\n")
        + versionSection
        + QStringLiteral("\n\"VERSION\"=dword:00000003\n\"AR\"=\"1\"\n\"AF\"=\"0\"\n\"NS\"=hex:01\n"
                         "\"USER\"=dword:00000001\n\"SEX\"=\"1\"\n\"CALL\"=\"2\"\n\"NH\"=\"1\"\n"
                         "\"NTB\"=\"1\"\n\"TP\"=\"2\"\n\"HF\"=\"3\"\n");
    QTest::newRow("every value of the wrong type") << wrongTypes.toUtf8() << QStringList{reading, reading}
                                                   << QStringLiteral("Ваше имя");
    // The version key's line never closed: that key is missing, so the start writes it afresh
    // and keeps the broken line as it stood.
    const QString unclosed = storeHeader
                             + QStringLiteral("[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella]\n\"LAST\"=\"0.3\"\n\n"
                                              "[HKEY_CURRENT_USER\\Software\\Zandrix\\Morvella\\0.3\n"
                                              "\"USER\"=\"Пётр\"\n");
    QTest::newRow("a key line never closed") << unclosed.toUtf8() << QStringList{} << QStringLiteral("Ваше имя");
}

void TestFaults::badStoreIsReportedAndKept()
{
    QFETCH(QByteArray, store);
    QFETCH(QStringList, captions);
    QFETCH(QString, userName);
    Sandbox sandbox;
    writeFileBytes(sandbox.storeFile(), store);
    ModalAnswerer boxes(QStringList(captions.size(), QStringLiteral("OK")));
    TSettingsRecord settings;
    platform::Registry registry(SettingsStoreFile());
    LoadSettings(settings, registry, ReportStoreOutcome);
    QCOMPARE(captionsOf(boxes.seen()), captions);
    for (const SeenBox &box : boxes.seen())
        QCOMPARE(box.text, readFailure);
    QCOMPARE(settings.UserName, userName);
    const QByteArray after = readFileBytes(sandbox.storeFile());
    if (captions.isEmpty()) {
        // Written afresh around what it could not read: every byte of the old text is still there.
        for (const QByteArray &line : store.split('\n'))
            QVERIFY2(after.contains(line), line.constData());
        QCOMPARE(versionValues(after).size(), storedValueCount);
    } else {
        QCOMPARE(after, store);
    }
}

void TestFaults::largeStoreKeepsWhatItDoesNotKnow()
{
    Sandbox sandbox;
    // 10 MB of keys of other programs around this program's own.
    QString text = storeHeader;
    for (int i = 0; text.size() < 10 * 1024 * 1024; ++i)
        text += QStringLiteral("[HKEY_CURRENT_USER\\Software\\Other\\Key%1]\n\"Value\"=\"%2\"\n\n").arg(i).arg(QString(200, u'ж'));
    text += versionSection + QStringLiteral("\n\"USER\"=\"Пётр\"\n");
    const QByteArray store = text.toUtf8();
    writeFileBytes(sandbox.storeFile(), store);
    ModalAnswerer boxes;
    TSettingsRecord settings;
    platform::Registry registry(SettingsStoreFile());
    LoadSettings(settings, registry, ReportStoreOutcome);
    QCOMPARE(boxes.seen().size(), 0);
    QCOMPARE(settings.UserName, QStringLiteral("Пётр"));
    settings.UserName = QStringLiteral("Павел");
    QVERIFY(SaveSettings(settings, registry));
    QCOMPARE(boxes.seen().size(), 0);
    const QByteArray after = readFileBytes(sandbox.storeFile());
    QVERIFY(after.startsWith(store.left(store.indexOf(versionSection.toUtf8()))));
    QVERIFY(versionValues(after).contains(QStringLiteral("\"USER\"=\"Павел\"")));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
