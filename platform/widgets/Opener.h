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

    // The window whose focus is being given back and has not arrived yet: a window manager may
    // still pass the focus elsewhere as the box goes (after the program asked for it), and that
    // focus is then held back and this window asked for again. Null once it has the focus.
    static QWidget *pending();

private:
    QPointer<QWidget> m_opener;
};

} // namespace platform
