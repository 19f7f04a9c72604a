#pragma once
// The program's windows in a test's own home, with the start-up window put away before its
// timer could start a run: each test opens the windows it needs itself.
#include "tests/support/Sandbox.h"

#include <QObject>
#include <memory>

class QuietProgram {
public:
    QuietProgram();
    ~QuietProgram();

    Sandbox sandbox;
};

// A suite of a window opened from the main window: each test starts with a quiet program whose
// main window is shown, and ends with none.
class MainWindowSuite : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<QuietProgram> m_program;
};
