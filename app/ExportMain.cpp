// deloplan-export: `--export` in a program of its own, the only one that links the calendar
// library (libical), so that the agenda, the search and the windows start without it. The
// installed `deloplan` command starts it for --export, and the other programs hand --export on
// to it; it lies beside them.
#include "app/ExportCommand.h"
#include "app/TerminalCommands.h"
#include "app/TerminalOutput.h"

int main(int argc, char *argv[])
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    const qsizetype at = arguments.indexOf(QString::fromUtf16(exportSwitch));
    if (at < 0)
        return TellTerminalUsage();
    return terminal::WithOutputWritten(ExportRecords(arguments.mid(at + 1)));
}
