#pragma once
// One window at a time for a user: the program that shows the window holds a local socket at a
// path given by the caller (in the user's private runtime folder); a later run asks through it
// that the window be raised, and ends. A socket left by a killed program answers nobody, so it
// never stops a later run: the next holder takes its place.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QSocketNotifier;
class QWidget;

namespace platform {

class WindowGuard : public QObject {
public:
    explicit WindowGuard(QString socketPath, QObject *parent = nullptr);
    ~WindowGuard() override;
    WindowGuard(const WindowGuard &) = delete;
    WindowGuard &operator=(const WindowGuard &) = delete;

    // True when a live holder answered that it raised its window.
    bool askHolderToRaise() const;

    // Holds the guard for `window`: later askers get it raised and activated, `beforeRaise`
    // run first; while a modal dialog or box is open over it, that one is raised last and gets
    // the keys, and `beforeRaise` does not run. False when a live holder already has it (and has been asked to raise its
    // window); true also where no guard can be made at all, so that the window is shown rather
    // than lost.
    bool hold(QWidget *window, std::function<void()> beforeRaise = {});

private:
    void answerAsker();

    QString m_path;
    int m_listening = -1;
    QSocketNotifier *m_notifier = nullptr;
    QPointer<QWidget> m_window;
    std::function<void()> m_beforeRaise;
};

} // namespace platform
