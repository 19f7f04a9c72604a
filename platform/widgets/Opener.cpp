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

} // namespace platform
