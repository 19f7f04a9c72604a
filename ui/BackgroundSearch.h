#pragma once
// The day book's search, off the window's thread: each search started stops the one before it,
// and only the last one started is told, so that a key typed never waits for a search and a
// late result never overwrites a newer one. The found days become list entries there too: a
// common word finds every day, and only the entries, not the days' texts, come back.
#include "records/DaySearch.h"
#include "ui/FoundList.h"

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <memory>

class BackgroundSearch : public QObject {
    Q_OBJECT
public:
    BackgroundSearch();
    ~BackgroundSearch() override;

    // `entryOf` runs on the search's thread.
    using EntryOf = std::function<FoundEntry(const FoundDay &)>;
    void start(const DaySearch &search, EntryOf entryOf);
    // Stops the search running, whose result then never comes.
    void stop();
    bool isRunning() const { return m_running; }

signals:
    void finished(const QList<FoundEntry> &entries);

private:
    std::shared_ptr<SearchStop> m_stop;
    quint64 m_started = 0;
    bool m_running = false;
    QThreadPool m_threads; // last, so that it waits for its thread before the rest goes
};
