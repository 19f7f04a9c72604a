#pragma once
// The application object as the program expects it of its platform: Qt's own texts in Russian,
// the design's fonts standing in for the Windows ones, Qt's own event loop, and an exception
// that escapes an event handler shown in a message box instead of ending the program.
#include <QApplication>
#include <memory>

class QTranslator;

namespace platform {

class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // The standard report of an exception: its message, captioned with the application title.
    static void ShowException(const std::exception &error);

private:
    std::unique_ptr<QTranslator> m_qtTranslator;
};

// While it lives, the environment is as the desktop gave it: a program started from here (the
// mail program for the About window's address) keeps none of the choices made for this
// program's own Qt.
class DesktopEnvironment {
public:
    DesktopEnvironment();
    ~DesktopEnvironment();
    DesktopEnvironment(const DesktopEnvironment &) = delete;
    DesktopEnvironment &operator=(const DesktopEnvironment &) = delete;
};

// Fonts the design names that Linux lacks, mapped to the closest free ones.
void InstallFontSubstitutes();

} // namespace platform
