/*
 * Copies the tooltip of a window's descendants, at any depth, into an empty accessible name;
 * controls added later need another call.
 */
#include "platform/AccessibleNames.h"

#include <QWidget>

namespace platform {

void NameControlsByHints(QWidget *window)
{
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls)
        if (control->accessibleName().isEmpty() && !control->toolTip().isEmpty())
            control->setAccessibleName(control->toolTip());
}

} // namespace platform
