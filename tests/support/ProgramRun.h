#pragma once
// One run of the program in this process, from its switches to the end of the run; its
// windows are destroyed with it.
#include <QStringList>

class ProgramRun {
public:
    explicit ProgramRun(const QStringList &arguments);
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    bool ended = false; // the controller has closed: the program is over
};
