#pragma once
// A control's designed font and colours, set without a style sheet: one style sheet on a window
// puts the whole window under Qt's style-sheet style, which cost the start-up window a megabyte
// of memory and some 14 ms of processor time at every log-on.
#include <QColor>
#include <QString>

class QWidget;

struct DesignFont {
    QString family;
    int pixelSize;
    bool bold = false;
    bool italic = false;
};

void SetDesignFont(QWidget *control, const DesignFont &font);
// Of a label's, a button's or a text area's text alike.
void SetTextColour(QWidget *control, const QColor &colour);
// The control paints its whole rectangle in `colour` before its content.
void SetBackground(QWidget *control, const QColor &colour);

// A window beyond the design laid out as a dialog of the designed windows' kind: a title bar
// with the close and the help button only, its designed size fixed, centred on the screen.
void LayOutAsDialog(QWidget *dialog);
