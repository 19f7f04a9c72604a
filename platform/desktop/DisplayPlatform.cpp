/*
 * Picks Qt's platform through the environment and, while a WithoutDisplay lives, swaps Qt's
 * message handler for one that queues messages in file-level state. A fatal message ends the
 * process; otherwise the destructor replays the queue. Two such objects must not overlap, as they
 * would share that state.
 */
#include "platform/desktop/DisplayPlatform.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {

// The context's strings point into the code that logged: they outlive the message.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QtMessageHandler passedOn = nullptr;
const char *endMessage = nullptr;
int endStatus = 1;
QList<HeldMessage> heldMessages;

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Leaves at once, without exit handlers or static destructors; the held messages are dropped.
    if (type == QtFatalMsg) {
        std::fputs(endMessage, stderr);
        std::fputc('\n', stderr);
        ::_exit(endStatus);
    }
    heldMessages.append({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

WithoutDisplay::WithoutDisplay(const char *message, int status)
{
    endMessage = message;
    endStatus = status;
    passedOn = qInstallMessageHandler(holdOrEnd);
}

WithoutDisplay::~WithoutDisplay()
{
    // The former handler goes back first: replayed through holdOrEnd, messages would be appended
    // to the list being walked.
    qInstallMessageHandler(passedOn);
    for (const HeldMessage &held : std::as_const(heldMessages))
        qt_message_output(held.type, QMessageLogContext(held.file, held.line, held.function, held.category), held.text);
    heldMessages.clear();
}

QByteArray PlatformToUse(const QByteArray &userChoice, const QByteArray &display)
{
    // With no user choice, a DISPLAY of ":0" gives "xcb".
    if (!userChoice.isEmpty() || display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

void ChooseDisplayPlatform()
{
    const QByteArray platform = PlatformToUse(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace platform
