#pragma once
#include <QStringList>

// Creates the program's seven windows in their fixed order; the first, the start-up window and
// controller, shows itself and starts the run on its timer. `arguments` follow the program name.
void CreateWindows(const QStringList &arguments);

// Destroys them, the controller last.
void DestroyWindows();
