// deloplan-agenda: the terminal commands in a program of their own, linked with Qt Core alone,
// so that printing the agenda loads nothing of the GUI. The installed `deloplan` command hands
// --agenda and --find to it; the program itself still understands both.
#include "app/TerminalCommands.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = RunTerminalCommand(ArgumentsOf(argc, argv)))
        return *status;
    return TellTerminalUsage();
}
