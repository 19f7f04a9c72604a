#pragma once
#include <QStringList>

// Builds the start-up window and controller, which shows itself and starts the run on its timer;
// the other windows are built as the run comes to need them. `arguments` follow the program name.
void CreateWindows(const QStringList &arguments);

// Destroys the windows the run has built, the controller last.
void DestroyWindows();
