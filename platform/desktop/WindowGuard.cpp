#include "platform/desktop/WindowGuard.h"

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char raiseRequest[] = "raise\n";
constexpr char raisedAnswer[] = "raised\n";
constexpr int answerWaitMs = 3000;

// False for a path too long for a socket address.
bool addressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

// Waits for the whole message, as short as it is; false on anything else.
bool receive(int socket, const char *expected)
{
    const size_t length = std::strlen(expected);
    char received[16] = {};
    size_t got = 0;
    while (got < length) {
        pollfd ready{socket, POLLIN, 0};
        if (::poll(&ready, 1, answerWaitMs) != 1)
            return false;
        const ssize_t read = ::recv(socket, received + got, length - got, 0);
        if (read <= 0)
            return false;
        got += size_t(read);
    }
    return std::memcmp(received, expected, length) == 0;
}

bool sendAll(int socket, const char *message)
{
    const size_t length = std::strlen(message);
    return ::send(socket, message, length, MSG_NOSIGNAL) == ssize_t(length);
}

// Only the user's own programs may ask.
bool isOwnUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

} // namespace

WindowGuard::WindowGuard(QString socketPath, QObject *parent) : QObject(parent), m_path(std::move(socketPath)) {}

WindowGuard::~WindowGuard()
{
    if (m_listening < 0)
        return;
    ::close(m_listening);
    QFile::remove(m_path);
}

bool WindowGuard::askHolderToRaise() const
{
    sockaddr_un address;
    if (!addressOf(m_path, address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool raised = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
                        && isOwnUser(socket) && sendAll(socket, raiseRequest) && receive(socket, raisedAnswer);
    ::close(socket);
    return raised;
}

bool WindowGuard::hold(QWidget *window, std::function<void()> beforeRaise)
{
    m_window = window;
    m_beforeRaise = std::move(beforeRaise);
    sockaddr_un address;
    if (m_listening >= 0 || !addressOf(m_path, address))
        return true;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return true;
    const auto bindTo = [&] { return ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0; };
    bool bound = bindTo();
    if (!bound && errno == EADDRINUSE) {
        if (askHolderToRaise()) {
            ::close(socket);
            return false;
        }
        // Left by a program that is gone: nobody listens there any more.
        QFile::remove(m_path);
        bound = bindTo();
    }
    if (!bound || ::listen(socket, 4) != 0) {
        ::close(socket);
        return true;
    }
    m_listening = socket;
    m_notifier = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WindowGuard::answerAsker);
    return true;
}

void WindowGuard::answerAsker()
{
    const int asker = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (asker < 0)
        return;
    const bool asked = isOwnUser(asker) && receive(asker, raiseRequest) && m_window;
    // Answered first: what runs before the raise may ask the user something, and the asker
    // must not wait for that.
    if (asked)
        sendAll(asker, raisedAnswer);
    ::close(asker);
    if (!asked)
        return;
    // A dialog or a box open over the window waits for the user: what runs before the raise
    // would change the window under a pending question, and the keys belong to what blocks it.
    const QPointer<QWidget> blocking = QApplication::activeModalWidget() != m_window ? QApplication::activeModalWidget() : nullptr;
    if (m_beforeRaise && !blocking)
        m_beforeRaise();
    if (!m_window)
        return;
    if (m_window->isMinimized())
        m_window->showNormal();
    m_window->raise();
    QWidget *const takesTheKeys = blocking ? blocking.data() : m_window.data();
    takesTheKeys->raise();
    takesTheKeys->activateWindow();
}

} // namespace platform
