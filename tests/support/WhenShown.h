#pragma once
// Acts on a modal window from inside its own event loop, as a user would: once the window is
// the active modal one, runs the steps once. Showing a window modally does not return until it
// closes, so a test can only reach it this way.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class WhenShown : public QObject {
public:
    WhenShown(QWidget *window, std::function<void()> steps);
    // For a window of a run that may not exist yet: looked up each time.
    WhenShown(std::function<QWidget *()> window, std::function<void()> steps);

    bool ran() const { return m_ran; }

private:
    void poll();

    std::function<QWidget *()> m_window;
    std::function<void()> m_steps;
    bool m_ran = false;
    QTimer m_timer;
};
