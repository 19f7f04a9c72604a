#include "platform/desktop/Application.h"

#include "platform/desktop/Minimisable.h"
#include "platform/desktop/MinimiseTogether.h"
#include "platform/desktop/WindowClass.h"
#include "platform/widgets/DeferredStandardIcons.h"
#include "platform/widgets/MessageBox.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace platform {

namespace {

const char qtEventLoopOnly[] = "QT_NO_GLIB";
bool qtEventLoopChosenHere = false;

// Qt's own event loop in place of GLib's, in every thread: the program runs no GLib code of its
// own, and GLib's loop came to a third of a megabyte of pages at each reminder. Qt reads the
// choice from the environment as the application and each thread are made.
int &withQtEventLoop(int &argc)
{
    qtEventLoopChosenHere = !qEnvironmentVariableIsSet(qtEventLoopOnly);
    if (qtEventLoopChosenHere)
        qputenv(qtEventLoopOnly, "1");
    return argc;
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(withQtEventLoop(argc), argv), m_qtTranslator(std::make_unique<QTranslator>())
{
    // The windows' own captions stand as designed; the application quits when the program says so.
    setQuitOnLastWindowClosed(false);
    InstallDeferredStandardIcons();
    if (m_qtTranslator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(m_qtTranslator.get());
    InstallFontSubstitutes();
    // Menus, status bars and message boxes in the desktop font the windows were designed with.
    QFont desktopFont(QStringLiteral("MS Sans Serif"));
    desktopFont.setPixelSize(11);
    setFont(desktopFont);
    InstallMinimiseTogether();
    InstallWindowClass();
    InstallMinimisable();
}

Application::~Application() = default;

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowException(error);
        return false;
    }
}

void Application::ShowException(const std::exception &error)
{
    MessageBox(QString::fromLocal8Bit(error.what()), applicationName(), Buttons::Ok);
}

DesktopEnvironment::DesktopEnvironment()
{
    if (qtEventLoopChosenHere)
        qunsetenv(qtEventLoopOnly);
}

DesktopEnvironment::~DesktopEnvironment()
{
    if (qtEventLoopChosenHere)
        qputenv(qtEventLoopOnly, "1");
}

void InstallFontSubstitutes()
{
    // fontconfig already maps Times New Roman, Arial and Arial Narrow to Liberation and Bookman
    // Old Style to URW Bookman; DejaVu Sans, its choice for the rest, is too wide for the
    // fixed-size labels the design sized with these fonts.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitutions(QStringLiteral("Garamond"),
                               {QStringLiteral("P052"), QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

} // namespace platform
