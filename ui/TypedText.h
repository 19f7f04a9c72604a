#pragma once
// Text typed into a text area, as a day file holds it, and the one refusal of text a day file
// cannot hold, for every window where records are typed.
#include <QString>

class QPlainTextEdit;

// The area's text, its line breaks as the CR LF of a day file. toRawText, unlike toPlainText,
// keeps a no-break space as it was typed.
QString TypedText(const QPlainTextEdit *memo);

// Tells the user, in a message box, that these characters cannot be stored and nothing was.
void ReportUnstorable(const QString &characters);
