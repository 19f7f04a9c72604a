#pragma once
// Labels as large as their text. Measuring a text loads its font, and a log-on with nothing to
// remind of builds windows it never shows: their labels are sized when the window is first
// shown, before it is first drawn.
#include <QList>

class QLabel;
class QWidget;

void FitToTextWhenShown(QWidget *window, const QList<QLabel *> &labels);
