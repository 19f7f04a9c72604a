#include "tests/ui/QuietProgram.h"

#include "platform/widgets/Timer.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"
#include "ui/Windows.h"

QuietProgram::QuietProgram()
{
    CreateWindows({});
    // Hidden before its first paint, the start-up window never enables its timer.
    Form4->hide();
    Form4->Timer1->setEnabled(false);
}

QuietProgram::~QuietProgram()
{
    DestroyWindows();
}

void MainWindowSuite::init()
{
    m_program = std::make_unique<QuietProgram>();
    Form1->show();
}

void MainWindowSuite::cleanup()
{
    m_program.reset();
}
