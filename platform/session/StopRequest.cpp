/*
 * Turns three signals into requested(), emitted from the event loop, where a slot may do work that
 * a signal handler may not.
 */
#include "platform/session/StopRequest.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace platform {

StopRequest::StopRequest(QObject *parent) : QObject(parent)
{
    sigset_t stopping;
    sigemptyset(&stopping);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&stopping, signal);
    // Blocking keeps a signal's default action from ending the program, and leaves it pending for
    // the descriptor to read.
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    m_signals = signalfd(-1, &stopping, SFD_NONBLOCK | SFD_CLOEXEC);
    auto *ready = new QSocketNotifier(m_signals, QSocketNotifier::Read, this);
    connect(ready, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo received;
        if (read(m_signals, &received, sizeof received) == ssize_t(sizeof received))
            emit requested();
    });
}

StopRequest::~StopRequest()
{
    close(m_signals);
}

} // namespace platform
