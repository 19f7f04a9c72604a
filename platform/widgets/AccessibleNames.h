#pragma once
// Screen readers name a control by its accessible name and read its description after it.
// A label, a button with a caption, a check box or a radio button is named by its own text,
// which Qt reads as it stands at the time (a greeting set after the window was built too). A
// control with nothing to read (a picture, a glyph button, a tool button that shows only its
// image, a text area, an edit field) is named by its hint unless its window names it. The hint
// describes every control that has one. A menu is named by its title.
class QString;
class QWidget;

namespace platform {

// Gives every control of `window` that has a hint that hint as its description, and as its
// name where the control has no text of its own and no name yet; names its menus.
void NameControlsByHints(QWidget *window);

// A plain widget made a window of its own is read as one, as a main window or a dialog is: a
// reader introduces it by its title and its description as it comes up. (Qt reads a plain
// widget as a client area.) Every widget of `window`'s class is then read so.
void ReadAsWindow(QWidget *window);

// A control's text as a reader says it: each "&" that makes the next character the control's key
// is dropped, and "&&" is one "&".
QString WithoutMnemonics(const QString &text);

} // namespace platform
