#include "platform/widgets/Timer.h"

#include <QSignalSpy>
#include <QTest>

class TestTimer : public QObject {
    Q_OBJECT
private slots:
    void startsDisabledWithOneSecond();
    void enablingARunningTimerKeepsItsCountdown();
    void disablingStopsIt();
};

void TestTimer::startsDisabledWithOneSecond()
{
    platform::Timer timer;
    QVERIFY(!timer.isEnabled());
    QCOMPARE(timer.interval(), 1000);
}

void TestTimer::enablingARunningTimerKeepsItsCountdown()
{
    platform::Timer timer;
    timer.setInterval(600);
    QSignalSpy fired(&timer, &platform::Timer::timeout);
    timer.setEnabled(true);
    const int atStart = timer.remainingTime();
    QVERIFY2(atStart >= 0 && atStart <= 630, qPrintable(QString::number(atStart)));
    // No events run while the test sleeps, so the timer cannot fire meanwhile, however slow the
    // machine: switched on again, it keeps its deadline, now at least 300 ms nearer (or past);
    // begun afresh it would be 570 ms or more away.
    QTest::qSleep(300);
    timer.setEnabled(true);
    const int afterSwitchingOn = timer.remainingTime();
    QVERIFY2(afterSwitchingOn <= qMax(0, atStart - 290),
             qPrintable(QStringLiteral("%1 ms left of %2").arg(afterSwitchingOn).arg(atStart)));
    QVERIFY(fired.wait(10000));
}

void TestTimer::disablingStopsIt()
{
    platform::Timer timer;
    timer.setInterval(20);
    QSignalSpy fired(&timer, &platform::Timer::timeout);
    timer.setEnabled(true);
    timer.setEnabled(false);
    QVERIFY(!timer.isEnabled());
    QTest::qWait(100);
    QCOMPARE(fired.count(), 0);
}

QTEST_GUILESS_MAIN(TestTimer)
#include "tst_timer.moc"
