#pragma once
#include <QWidget>

namespace platform {

// Shows the window modally for the whole application and returns once it is hidden or closed,
// running the events meanwhile, as a form's modal showing does.
void ShowModal(QWidget *window);

} // namespace platform
