#include "tests/support/WhenShown.h"

#include <QTest>
#include <QTimer>

void WhenShown(QWidget *window, std::function<void()> act)
{
    // Owned by the window: a window that never opens takes its watcher with it.
    auto *watcher = new QTimer(window);
    watcher->setInterval(10);
    QObject::connect(watcher, &QTimer::timeout, watcher, [window, watcher, act = std::move(act)] {
        if (!window->isVisible())
            return;
        watcher->stop();
        watcher->deleteLater();
        if (QTest::qWaitForWindowExposed(window))
            act();
    });
    watcher->start();
}
