// What a waiting service hears of its platform: the wall clock's wake at a moment, once, and a
// folder's files changing by any means, hidden ones aside.
#include "platform/files/FolderWatch.h"
#include "platform/session/WallClock.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Each test hangs a QSignalSpy on an object of its own. A signal that must come gets up to 20
// seconds, and the wait ends as soon as it arrives, so slow machines pass and fast ones lose no
// time; one that must not come gets a short quiet spell.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    void wakesOnceAtTheMoment_data()
    {
        QTest::addColumn<int>("secondsAhead");
        QTest::newRow("a moment to come") << 1;
        QTest::newRow("a moment gone: at once") << -3600;
    }
    void wakesOnceAtTheMoment()
    {
        QFETCH(int, secondsAhead);
        platform::WallClock clock;
        QSignalSpy woke(&clock, &platform::WallClock::woke);
        const QDateTime moment = clock.now().addSecs(secondsAhead);
        clock.wakeAt(moment);
        // The spy's wait counts only signals that arrive while it runs, so even for a moment an
        // hour gone the wake has to come through the event loop, not from inside wakeAt().
        QVERIFY(woke.wait(20000));
        QVERIFY(clock.now() >= moment.addMSecs(-999)); // the timer counts whole seconds
        // Once come, the moment is not waited for again: no wake follows it.
        QTest::qWait(300);
        QCOMPARE(woke.count(), 1);
    }

    void aWaitReplacedOrCancelledDoesNotWake()
    {
        platform::WallClock clock;
        QSignalSpy woke(&clock, &platform::WallClock::woke);
        clock.wakeAt(clock.now().addSecs(1));
        // A null moment takes the place of the one set just before, so no wait is left; the 1500
        // ms below outlast the cancelled second by half.
        clock.wakeAt(QDateTime());
        QTest::qWait(1500);
        QCOMPARE(woke.count(), 0);
    }

    void folderChangesAreTold_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("told");
        QTest::newRow("a new file") << "create" << true;
        QTest::newRow("an append") << "append" << true;
        QTest::newRow("a file renamed over another") << "replace" << true;
        QTest::newRow("a removal") << "remove" << true;
        QTest::newRow("a hidden file") << "hidden" << false;
    }
    void folderChangesAreTold()
    {
        QFETCH(QString, how);
        QFETCH(bool, told);
        QTemporaryDir folder;
        const QString day = folder.filePath(QStringLiteral("17.12.2026.day"));
        // The file exists before the watch begins, so its own creation is not the change being
        // tested. The temporary QFile closes at the end of the statement.
        QFile(day).open(QIODevice::WriteOnly);
        platform::FolderWatch watch;
        QVERIFY(watch.watch(folder.path()));
        QVERIFY(!watch.watch(folder.filePath(QStringLiteral("missing"))));
        QSignalSpy changed(&watch, &platform::FolderWatch::changed);
        const auto write = [](const QString &name, QIODevice::OpenMode mode) {
            QFile file(name);
            QVERIFY(file.open(mode));
            file.write("15:30 x\r\n");
        };
        if (how == u"create")
            write(folder.filePath(QStringLiteral("18.12.2026.day")), QIODevice::WriteOnly);
        else if (how == u"append")
            write(day, QIODevice::Append);
        else if (how == u"replace") {
            // Writing the hidden name must itself go untold, as the last row shows, so what is
            // heard here is the rename over the day file. std::rename replaces an existing target
            // on POSIX systems, where QFile::rename would refuse.
            write(folder.filePath(QStringLiteral(".part")), QIODevice::WriteOnly);
            QVERIFY(std::rename(qPrintable(folder.filePath(QStringLiteral(".part"))), qPrintable(day)) == 0);
        } else if (how == u"remove")
            QVERIFY(QFile::remove(day));
        else
            write(folder.filePath(QStringLiteral(".17.12.2026.day.lock")), QIODevice::WriteOnly);
        if (told)
            QVERIFY(changed.wait(20000));
        else
            QVERIFY(!changed.wait(500));
    }

    // A window that hides stops watching: nothing it asked for before comes after.
    void unwatchedFoldersTellNothing()
    {
        QTemporaryDir folder;
        platform::FolderWatch watch;
        QVERIFY(watch.watch(folder.path()));
        QSignalSpy changed(&watch, &platform::FolderWatch::changed);
        QFile(folder.filePath(QStringLiteral("17.12.2026.day"))).open(QIODevice::WriteOnly);
        // No event loop has run since the file above was made, so news of it may still be pending;
        // unwatching must drop that too, not just later changes.
        watch.unwatchAll();
        QFile(folder.filePath(QStringLiteral("18.12.2026.day"))).open(QIODevice::WriteOnly);
        QVERIFY(!changed.wait(500));
        // The same object must be able to watch again, which also shows that the silence above
        // came from unwatching.
        QVERIFY(watch.watch(folder.path()));
        QFile(folder.filePath(QStringLiteral("19.12.2026.day"))).open(QIODevice::WriteOnly);
        QVERIFY(changed.wait(20000));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
