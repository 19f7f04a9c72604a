/*
 * Finds the window a new one opens over and gives it the focus back when a FocusReturn ends.
 * AskForFocus records a window that is not yet active in one shared pointer. FocusReached clears
 * that pointer only for the same window.
 */
#include "platform/widgets/Opener.h"

#include <QApplication>

namespace platform {

QWidget *OpeningWindow()
{
    QWidget *opener = QApplication::activeModalWidget();
    if (!opener)
        opener = QApplication::activeWindow();
    if (!opener || !opener->window()->isVisible())
        return nullptr;
    return opener->window();
}

namespace {

// The window the program asked to be active, until the focus reaches it.
QPointer<QWidget> &pendingFocus()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

FocusReturn::FocusReturn(const QWidget *opened) : m_opener(OpeningWindow())
{
    if (m_opener == opened)
        m_opener = nullptr;
}

FocusReturn::~FocusReturn()
{
    // The guarded pointer is null if the opener was destroyed meanwhile.
    if (m_opener && m_opener->isVisible())
        AskForFocus(m_opener);
}

void AskForFocus(QWidget *window)
{
    if (!window->isActiveWindow())
        pendingFocus() = window;
    window->activateWindow();
}

QWidget *FocusAskedFor()
{
    return pendingFocus();
}

void FocusReached(const QWidget *window)
{
    if (window == pendingFocus())
        pendingFocus() = nullptr;
}

} // namespace platform
