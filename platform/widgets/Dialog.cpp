/*
 * Marks the cancel key ignored and returns; other keys keep QDialog's own handling.
 */
#include "platform/widgets/Dialog.h"

#include <QKeyEvent>

namespace platform {

void Dialog::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace platform
