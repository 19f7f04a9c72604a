#pragma once
// What a screen reader is told beyond what Qt tells it on its own. Qt 6.4 has no announcement
// event, and the new name or description it tells an AT-SPI reader of comes without its text (the
// object in its place), so a reader cannot say it. What readers (Orca) do say at once is a
// notification that comes into sight: a line is said through one of the window's own, of no size,
// so that the window looks as it did. Qt's item views tell the reader their current item only when
// it changes, so a view entered by Tab would be read as a list or a table alone, its current item
// unsaid until the first key moved it away.
#include <QString>

class QAbstractItemView;
class QWidget;

namespace platform {

// Has a reader say `line` now, as a notification of the window of `control`.
void SayOf(QWidget *control, const QString &line);

// Makes `line` the control's description, which a reader says with the control when the focus
// comes to it; set only when it changes (Qt tells of every setting).
void Describe(QWidget *control, const QString &line);

// From now on, each time `view` takes the focus its current item is told to be focused too.
void TellCurrentItemOnFocus(QAbstractItemView *view);

} // namespace platform
