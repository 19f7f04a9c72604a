/*
 * Stops a plain Esc before QDialog handles it; other keys, and Esc with a modifier, go on to
 * QDialog.
 */
#include "platform/Dialog.h"

#include <QKeyEvent>

namespace platform {

void Dialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace platform
