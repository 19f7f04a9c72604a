#pragma once
#include <QString>
#include <QWidget>

// Types text into a widget key by key, as a user would; "\n" is the Enter key. Works for
// Cyrillic too, which QTest::keyClicks cannot type.
void type(QWidget *widget, const QString &text);
