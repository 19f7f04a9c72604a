#pragma once
#include <QWidget>

namespace platform {

// Shows the window modally for the whole application, above the window that opened it, and
// returns once it is closed, running the events meanwhile, as a form's modal showing does.
// Minimised, it is still open: the caller waits on. The opener has the focus again afterwards.
void ShowModal(QWidget *window);

} // namespace platform
