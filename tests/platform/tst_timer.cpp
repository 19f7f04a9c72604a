#include "platform/Timer.h"

#include <QElapsedTimer>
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
    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(100);
        timer.setEnabled(true);
    }
    QVERIFY(fired.wait(2000));
    // Restarted by the last switch-on, it would have fired 1000 ms after the start at the earliest.
    QVERIFY2(clock.elapsed() < 950, qPrintable(QString::number(clock.elapsed())));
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
