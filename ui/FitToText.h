#pragma once
// Labels (QLabel or DrawnLabel) as large as their text. Measuring a text loads its font, which is best left to the
// moment the window is first shown, before it is first drawn: the start-up window's timer
// already counts then, and a window built ahead of its showing costs no more than it must.
#include <QList>

class QWidget;

void FitToTextWhenShown(QWidget *window, const QList<QWidget *> &labels);
