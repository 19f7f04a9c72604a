// Makes a test's sandbox as a suite does, then leaves a mark in whatever HOME is now: a sandbox
// that could not be made must stop the program before the mark reaches the real home.
#include "tests/support/Sandbox.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const Sandbox sandbox;
    QFile mark(qEnvironmentVariable("HOME") + QStringLiteral("/reached"));
    return mark.open(QIODevice::WriteOnly) ? 0 : 1;
}
