// A test's sandbox is its only home: when it cannot be made, the test goes no further.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestSandbox : public QObject {
    Q_OBJECT
private slots:
    void homeIsNeverTheRealOne_data();
    void homeIsNeverTheRealOne();
};

void TestSandbox::homeIsNeverTheRealOne_data()
{
    QTest::addColumn<bool>("temporaryFolderUsable");
    QTest::newRow("sandbox made") << true;
    QTest::newRow("no temporary folder to be had") << false;
}

void TestSandbox::homeIsNeverTheRealOne()
{
    QFETCH(bool, temporaryFolderUsable);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString realHome = outside.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(realHome));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), realHome);
    // No folder can be made in /proc, by root either (a TMPDIR that is no folder at all would
    // send Qt to /tmp instead).
    environment.insert(QStringLiteral("TMPDIR"), temporaryFolderUsable ? outside.path() : QStringLiteral("/proc"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sandbox_probe"), {});
    QVERIFY(probe.waitForFinished(60000));
    const bool ranThrough = probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    QCOMPARE(ranThrough, temporaryFolderUsable);
    QVERIFY2(!QFile::exists(realHome + QStringLiteral("/reached")), "the probe wrote into the home it was given");
}

QTEST_GUILESS_MAIN(TestSandbox)
#include "tst_sandbox.moc"
