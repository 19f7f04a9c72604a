#pragma once
// Every message box of the program goes through here, so that texts, buttons and answers are
// the same everywhere: no icon, Russian buttons, the first one the default.
#include <QString>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

// The answers, numbered as the program's callers know them.
enum Answer : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

// Modal for the whole application and transient for the active window, which has the focus
// again once the box is answered. Esc answers Cancel where there is one, OK in an OK box, and
// nothing in a Yes/No box, which must be answered. Yes, No and Cancel serve a choice of three
// ways on, for windows beyond the design.
int MessageBox(const QString &text, const QString &caption, Buttons buttons);

} // namespace platform
