#pragma once
#include <QWidget>

namespace platform {

// Places a window, not yet shown, at the centre of the screen it will appear on.
void CentreOnScreen(QWidget *window);

} // namespace platform
