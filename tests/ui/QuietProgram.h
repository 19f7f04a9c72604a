#pragma once
// The program's windows in a test's own home, with the start-up window put away before its
// timer could start a run: each test opens the windows it needs itself.
#include "tests/support/Sandbox.h"

class QuietProgram {
public:
    QuietProgram();
    ~QuietProgram();

    Sandbox sandbox;
};
