#pragma once
// Starts a program of the user's graphical session from a service, which may have been started
// before the session told the service manager where its display is.
#include <QString>
#include <QStringList>

namespace platform {

// Starts `program` detached in `folder`. Where this process knows no display, the display
// variables the user's service manager holds now are handed to it. False when it did not start.
bool StartSessionProgram(const QString &program, const QStringList &arguments, const QString &folder);

} // namespace platform
