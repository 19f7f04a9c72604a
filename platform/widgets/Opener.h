#pragma once
#include <QWidget>

namespace platform {

// The window a box or a dialog about to open belongs to: the modal window that runs, else the
// active one; null when neither is shown. Opened for it, the new window stays above it, is not
// blocked by it, and gets no task-bar entry of its own.
QWidget *OpeningWindow();

} // namespace platform
