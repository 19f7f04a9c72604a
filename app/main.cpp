// Делоплан, a daily planner: records written for a date live in that date's day file.
//
// Seven windows, each built once and living until the end: the start-up window Form4 (the
// controller, owning the settings), built first, and those built when the run first needs them:
// the main window Form1, the reminder Form2, the record dialog Form3, the About window, the
// settings dialog Form6 and the personal data dialog Form8. Form4 shows itself and, on its start
// timer, runs the program once: with "-r" it shows today's and tomorrow's records in Form2, or
// ends at once, having built no other window, when there are none; otherwise it opens Form1.
// Either window, when closed, closes Form4, and that ends the program.
//
// "--agenda" and "--find" build none of them: app/TerminalCommands prints the records and ends.
//
// The layers, each a library, and the arrows between them (layers.txt holds them, and a test):
//   app → ui → settings, records, greeting → platform/{store → files, text} → Qt Core
//              ui → platform/{help, desktop → widgets} → Qt Widgets
// settings, records and greeting link Qt Core only: they hand back what happened (a day change,
// a store outcome, a refused record), and the windows of ui show the boxes. platform knows
// nothing of the program; its names and paths come from here and from ui.
#include "app/ShownProbe.h"
#include "app/TerminalCommands.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/DisplayPlatform.h"
#include "platform/help/Help.h"
#include "ui/OneReminder.h"
#include "ui/Unit4.h"
#include "ui/Windows.h"

#include <optional>

namespace {
// Over ssh or on a text console there is no window to show.
constexpr char noDisplayMessage[] = "Делоплану нужен графический сеанс: не удалось подключиться к дисплею "
                                    "(переменная DISPLAY не задана или дисплей не отвечает).";
constexpr int noDisplayStatus = 3;
} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    // The agenda and the search print in a terminal and end, with no display at all.
    if (const std::optional<int> status = RunTerminalCommand(arguments))
        return *status;
    // A reminder already on the screen is raised instead, before this run shows anything.
    if (AsksForReminder(arguments) && RaiseShownReminder())
        return 0;
    platform::ChooseDisplayPlatform();
    std::optional<platform::WithoutDisplay> withoutDisplay(std::in_place, noDisplayMessage, noDisplayStatus);
    platform::Application app(argc, argv);
    withoutDisplay.reset();
    InstallShownProbe();
    try {
        QApplication::setApplicationName(QStringLiteral("Делоплан"));
        QApplication::setApplicationVersion(QStringLiteral(DELOPLAN_VERSION));
        // The launcher's file name, so that the desktop shows the windows under its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("deloplan"));
        // Beside the program first: the built program finds the build's copy there, and a copy
        // shipped with the program wins; then the data folder of the prefix it is installed in.
        const QString programFolder = QCoreApplication::applicationDirPath();
        platform::SetHelpFolders({programFolder, programFolder + QStringLiteral("/" DELOPLAN_INSTALLED_HELP_DIR)});
        platform::SetApplicationHelpFile(QStringLiteral("Morvella.hlp"));
        CreateWindows(app.arguments().mid(1));
        QObject::connect(Form4, &TForm4::closed, &app, &QApplication::quit, Qt::QueuedConnection);
        app.exec();
    } catch (const std::exception &error) {
        platform::Application::ShowException(error);
    }
    DestroyWindows();
    return 0;
}
