#pragma once
class QLabel;
class QString;
class QWidget;

// True when the label shows its text as it stands: markup is not read as rich text and "&" is
// not taken for a shortcut mark, so the text takes the width of every character it holds.
bool showsTextAsItStands(QLabel *label);
// The same of a label of another class that shows `text`.
bool showsTextAsItStands(QWidget *label, const QString &text);

// A data table's column "user" with names that markup or a shortcut mark would change.
void addTypedNameRows();
