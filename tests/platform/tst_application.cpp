// The application object the program runs under: Qt's own event loop in the main thread and in
// every thread made later, while a program started from here gets the environment as the
// desktop gave it.
#include "platform/desktop/Application.h"
#include "platform/desktop/ShellOpen.h"

#include <QAbstractEventDispatcher>
#include <QDesktopServices>
#include <QTest>
#include <QThread>
#include <QUrl>

namespace {

bool runsGLibLoop(QAbstractEventDispatcher *dispatcher)
{
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

// Stands in for the mail program: notes whether the choice for the program's Qt reached it.
class MailProgram : public QObject {
    Q_OBJECT
public:
    bool sawChoice = true;
    QList<QUrl> opened;

public slots:
    void open(const QUrl &address)
    {
        opened << address;
        sawChoice = qEnvironmentVariableIsSet("QT_NO_GLIB");
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void runsQtsOwnEventLoopInEveryThread()
    {
        QVERIFY(QAbstractEventDispatcher::instance());
        QVERIFY(!runsGLibLoop(QAbstractEventDispatcher::instance()));
        QThread later;
        later.start();
        QTRY_VERIFY(later.eventDispatcher());
        QVERIFY(!runsGLibLoop(later.eventDispatcher()));
        later.quit();
        later.wait();
    }

    void programsStartedFromHereGetTheDesktopsEnvironment()
    {
        MailProgram mail;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "open");
        const bool opened = platform::ShellOpen(QStringLiteral("mailto:someone@example.org"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QVERIFY(opened);
        QCOMPARE(mail.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:someone@example.org"))});
        QVERIFY(!mail.sawChoice);
        // and the threads made afterwards run Qt's loop still
        runsQtsOwnEventLoopInEveryThread();
    }
};

int main(int argc, char **argv)
{
    // The test is run as the program is: the variable is the program's choice, not the caller's.
    qunsetenv("QT_NO_GLIB");
    platform::Application application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
