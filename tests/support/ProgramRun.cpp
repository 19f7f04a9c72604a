/*
 * Creates the program's windows, sets `ended` when Form4 signals closed, and finally destroys
 * them.
 */
#include "tests/support/ProgramRun.h"

#include "ui/Unit4.h"
#include "ui/Windows.h"

ProgramRun::ProgramRun(const QStringList &arguments)
{
    CreateWindows(arguments);
    QObject::connect(Form4, &TForm4::closed, Form4, [this] { ended = true; });
}

ProgramRun::~ProgramRun()
{
    DestroyWindows();
}
