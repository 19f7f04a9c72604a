#pragma once
#include <QPointer>
#include <QWidget>

namespace platform {

// The window a box or a dialog about to open belongs to: the modal window that runs, else the
// active one; null when neither is shown. Opened for it, the new window stays above it, is not
// blocked by it, and gets no task-bar entry of its own.
QWidget *OpeningWindow();

// The opening window of a modal box or dialog for as long as that one is shown, given the focus
// again when it closes. The user goes on where the box or the dialog was opened, and window
// managers do not see to that: xfwm4 hands the focus to the top-most window with a task-bar
// entry, so a box closing over a dialog gives it to the main window below the dialog, where no
// key is taken while the dialog runs. (Qt would pass such a focus on to the modal dialog, but the
// application minimises as one only because that passing-on is held back: see
// platform/desktop/MinimiseTogether.cpp.)
class FocusReturn {
public:
    // `opened` is the window about to be shown, which is never its own opener.
    explicit FocusReturn(const QWidget *opened = nullptr);
    ~FocusReturn();
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

    QWidget *opener() const { return m_opener; }

private:
    QPointer<QWidget> m_opener;
};

// Asks for the window to be made active, and remembers it until the focus reaches it: a window
// manager may still pass the focus elsewhere after the program asked (xfwm4 hands it to the main
// window as a box over a dialog goes; mutter, on a loaded machine, to the opener of a dialog shown
// just after it), and a focus that reaches a window blocked by the one asked for is then held back
// and that one asked for again (platform/desktop/MinimiseTogether.cpp). Qt's own activation of the
// window does not end the wait: Qt may activate it as a box over it goes, before the manager has
// chosen where the focus goes, and the manager's choice may still be the window below.
void AskForFocus(QWidget *window);

// The window asked for that the focus has not reached yet; null once it has.
QWidget *FocusAskedFor();

// Told by the display platform when the window system gives the focus to `window`.
void FocusReached(const QWidget *window);

} // namespace platform
