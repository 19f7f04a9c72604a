/*
 * Centres a window by its frame, not its contents, within the screen's available area.
 */
#include "platform/widgets/Placement.h"

#include <QScreen>

namespace platform {

void CentreOnScreen(QWidget *window)
{
    QRect frame = window->frameGeometry();
    frame.moveCenter(window->screen()->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace platform
