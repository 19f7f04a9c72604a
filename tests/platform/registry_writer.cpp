// Writes `count` numbered values into one key of the store, one store operation each, as a second
// running instance of the program would while another one saves.
//   registry_writer STORE-FILE PREFIX COUNT
#include "platform/store/Registry.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return 2;
    const QString prefix = arguments[2];
    const int count = arguments[3].toInt();
    platform::Registry registry(arguments[1]);
    try {
        for (int i = 0; i < count; ++i) {
            registry.OpenKey(QStringLiteral("Software\\Writers"), true);
            registry.WriteInteger(prefix + QString::number(i), i);
            registry.CloseKey();
            registry.CommitWrites();
        }
    } catch (const platform::RegistryError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
