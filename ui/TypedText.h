#pragma once
// Text typed into a text area, for every window where records are typed.
#include <QString>

class QPlainTextEdit;

// The area's text, its line breaks as the CR LF of a day file. toRawText, unlike toPlainText,
// keeps a no-break space as it was typed.
QString TypedText(const QPlainTextEdit *memo);
