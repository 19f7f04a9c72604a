// Where the settings are kept: a store of one's own, or the user's configuration folder.
#include "settings/StoreFile.h"
#include "tests/support/Sandbox.h"

#include <QTest>

class TestStoreFile : public QObject {
    Q_OBJECT

private slots:
    void storeLocation_data();
    void storeLocation();
};

void TestStoreFile::storeLocation_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("config"); // "/…" below the sandbox's home, else as it stands
    QTest::addColumn<QString>("expected"); // below the sandbox's home
    QTest::newRow("chosen file") << "/elsewhere/my.reg" << "/cfg" << "elsewhere/my.reg";
    QTest::newRow("config folder") << "" << "/cfg" << "cfg/deloplan/user.reg";
    QTest::newRow("default config folder") << "" << "" << ".config/deloplan/user.reg";
    QTest::newRow("a relative config folder is ignored") << "" << "cfg" << ".config/deloplan/user.reg";
}

void TestStoreFile::storeLocation()
{
    QFETCH(QString, registry);
    QFETCH(QString, config);
    QFETCH(QString, expected);
    Sandbox sandbox;
    const QString home = sandbox.home();
    const auto underHome = [&](const QString &path) { return path.startsWith(u'/') ? home + path : path; };
    qputenv("DELOPLAN_REGISTRY", underHome(registry).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", underHome(config).toLocal8Bit());
    QCOMPARE(SettingsStoreFile(), home + u'/' + expected);
}

QTEST_GUILESS_MAIN(TestStoreFile)
#include "tst_storefile.moc"
