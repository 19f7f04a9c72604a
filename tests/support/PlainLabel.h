#pragma once
class QLabel;

// True when the label shows its text as it stands: markup is not read as rich text and "&" is
// not taken for a shortcut mark, so the text takes the width of every character it holds.
bool showsTextAsItStands(QLabel *label);

// A data table's column "user" with names that markup or a shortcut mark would change.
void addTypedNameRows();
