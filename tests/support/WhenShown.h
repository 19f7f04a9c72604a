#pragma once
// The program shows its windows modally, each in an event loop of its own, so a test cannot
// wait for one and go on below it: it plans beforehand what to do once the window is up.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class WhenShown : public QObject {
public:
    // `window` is looked up each time, since the windows of a run may not exist yet.
    WhenShown(std::function<QWidget *()> window, std::function<void()> action);
    bool happened() const { return m_happened; }

private:
    std::function<QWidget *()> m_window;
    std::function<void()> m_action;
    bool m_happened = false;
    QTimer m_timer;
};
