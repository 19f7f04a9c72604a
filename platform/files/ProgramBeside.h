#pragma once
// Programs installed together lie in one folder, whatever prefix they were installed under.
#include <QString>
#include <QStringList>

namespace platform {

// Replaces this process with the program of that name in this program's own folder, given these
// arguments; returns only when it cannot, with the reason.
QString ReplaceWithProgramBeside(const QString &name, const QStringList &arguments);

} // namespace platform
