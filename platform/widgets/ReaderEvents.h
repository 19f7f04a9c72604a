#pragma once
// What a screen reader is told beyond what Qt tells it on its own. Qt 6.4 has no announcement
// event, and AT-SPI readers (Orca) speak a new description of the control that has the focus:
// a control's description is the way to have a line said now. Qt's item views tell the reader
// their current item only when it changes, so a view entered by Tab would be read as a list or a
// table alone, its current item unsaid until the first key moved it away.
#include <QString>

class QAbstractItemView;
class QWidget;

namespace platform {

// Has a reader that follows `control` say `line`: it becomes the control's description, and is
// said again when it is what the description already was.
void SayOf(QWidget *control, const QString &line);

// Makes `line` the control's description, which a reader following the control says only when
// it changes: for a description that follows what the window shows, set at every change.
void Describe(QWidget *control, const QString &line);

// From now on, each time `view` takes the focus its current item is told to be focused too.
void TellCurrentItemOnFocus(QAbstractItemView *view);

} // namespace platform
