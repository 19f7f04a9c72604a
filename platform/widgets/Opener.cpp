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

FocusReturn::FocusReturn(const QWidget *opened) : m_opener(OpeningWindow())
{
    if (m_opener == opened)
        m_opener = nullptr;
}

FocusReturn::~FocusReturn()
{
    if (m_opener && m_opener->isVisible())
        m_opener->activateWindow();
}

} // namespace platform
