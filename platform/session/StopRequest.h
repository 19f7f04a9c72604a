#pragma once
// The request to end that a service manager sends at log-out and shutdown (SIGTERM), or a
// terminal sends (SIGINT, SIGHUP), heard in the event loop, so that the program can save what it
// knows before it ends. Made first in main(), before any thread: the signals are held back in
// every thread started after it.
#include <QObject>

namespace platform {

class StopRequest : public QObject {
    Q_OBJECT
public:
    explicit StopRequest(QObject *parent = nullptr);
    ~StopRequest() override;

signals:
    void requested();

private:
    int m_signals = -1;
};

} // namespace platform
