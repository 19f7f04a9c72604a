/*
 * Holds the help file's name for the whole process in a static made on first use; it is empty
 * until set.
 */
#include "platform/Help.h"

namespace platform {

namespace {
QString &applicationHelpFile()
{
    static QString name;
    return name;
}
} // namespace

void SetApplicationHelpFile(const QString &name)
{
    applicationHelpFile() = name;
}

QString ApplicationHelpFile()
{
    return applicationHelpFile();
}

} // namespace platform
