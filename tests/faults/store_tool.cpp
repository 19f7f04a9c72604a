// A second program saving the settings, for the test that kills it mid-save:
//   store_tool NAME1 NAME2   saves the settings with the user name NAME1, then NAME2, and so on
//                            until killed; says "ready" once the first save is done
#include "platform/store/Registry.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Without widgets a start costs a fraction of the time, and the test starts hundreds. A failed
    // save ends the tool: the test sees it end before it is killed.
    QCoreApplication app(argc, argv);
    const QStringList names = app.arguments().mid(1, 2);
    if (names.size() != 2)
        return 2;
    TSettingsRecord settings;
    platform::Registry registry(SettingsStoreFile());
    for (unsigned i = 0;; ++i) {
        settings.UserName = names[int(i % 2)];
        if (!SaveSettings(settings, registry))
            return 1;
        if (i == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
