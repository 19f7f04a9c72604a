/*
 * Sends one click per UTF-16 unit; apart from Enter, the character travels as the event's text.
 */
#include "tests/support/Typing.h"

#include <QTest>

void type(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        if (character == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}
