#pragma once
// What the terminal commands print, and how: text from a day file shown so that no byte of it
// can command the terminal, complaints on one line of standard error.
#include <QString>
#include <cstdio>

namespace terminal {

// Exit statuses of the terminal commands.
inline constexpr int done = 0;
inline constexpr int failed = 1;    // a day could not be read or written, or the output failed
inline constexpr int malformed = 2; // the command is written wrong

// The text with its control characters shown as `less` shows them (^[ for escape); tabs and
// line feeds stay what they are.
QString Visible(const QString &text);
void Write(FILE *stream, const QString &text);
void Complain(const QString &message);
// A standing file that could not be read (`failure`, as the journal says it), told after the days
// that could be read, as the windows tell it in a box.
void ComplainStandingUnread(const QString &failure);
// An argument to tell back in a complaint, cut short: a pasted page must not fill the terminal.
QString Shortened(const QString &argument);
// The status once what was printed has left the buffer: a full disk or a closed standard output
// fails at the flush, and the caller must not take the records for printed.
int WithOutputWritten(int status);

} // namespace terminal
