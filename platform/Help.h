#pragma once
#include <QString>

namespace platform {

// The application's help file, as the entry names it; a name resolves case-insensitively.
void SetApplicationHelpFile(const QString &name);
QString ApplicationHelpFile();

} // namespace platform
