#pragma once
// Acts on a modal window from inside its own event loop, as a user would: once the window is
// the active modal one, runs the steps once. Showing a window modally does not return until it
// closes, so a test can only reach it this way.
//
// A watcher whose window was never shown fails the test when it goes, unless the window only
// may come up; steps that fail leave no window open behind them: it is hidden, which ends its
// modal loop, so the test reports its failure instead of waiting for a window nobody closes.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class WhenShown : public QObject {
public:
    enum class Showing { Expected, Possible };

    WhenShown(QWidget *window, std::function<void()> steps, Showing showing = Showing::Expected);
    // For a window of a run that may not exist yet: looked up each time.
    WhenShown(std::function<QWidget *()> window, std::function<void()> steps, Showing showing = Showing::Expected);
    ~WhenShown() override;

    // The same for a watcher nobody keeps: it lives with the window and goes once it has acted.
    static void once(QWidget *window, std::function<void()> steps, Showing showing = Showing::Expected);

    bool ran() const { return m_ran; }

private:
    void poll();

    std::function<QWidget *()> m_window;
    std::function<void()> m_steps;
    Showing m_showing;
    QString m_name = QStringLiteral("watched window"); // for the failure message
    bool m_ran = false;
    bool m_goesAfterwards = false;
    QTimer m_timer;
};
