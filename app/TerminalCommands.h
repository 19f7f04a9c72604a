#pragma once
// The commands that print records in a terminal and end: `--agenda [DAYS]`, the records of DAYS
// days from today (2 when not given: today and tomorrow), and `--find TEXT`, every day whose
// records hold the text; `--help` (`-h`) and `--version` print the usage or the version. They
// run before any window, display connection or clean-up, so they work over ssh, on a text console
// and in log-in scripts, and asking for the usage never removes a past day.

#include <QStringList>
#include <optional>

// The command-line arguments after the program name, as text.
QStringList ArgumentsOf(int argc, char *argv[]);

// The exit status of the terminal command among the arguments, or nothing when they hold none:
// 0 once printed, 1 when a day could not be read (the others still print) or the output could
// not be written, 2 when the command is malformed.
std::optional<int> RunTerminalCommand(const QStringList &arguments);

// Tells how the terminal commands are written, for a call that gave neither; the status is 2.
int TellTerminalUsage();
