// The floor `deloplan --agenda` is measured against: a bare Qt program without a display, which
// makes its application object and prints one line.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::puts("17.12.2026, четверг");
    return 0;
}
