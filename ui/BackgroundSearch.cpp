/*
 * Searches run one at a time on a pool thread, and their entries return by a queued call to the
 * object's own thread.
 */
#include "ui/BackgroundSearch.h"

BackgroundSearch::BackgroundSearch()
{
    m_threads.setMaxThreadCount(1); // FindInDays takes every core itself
}

BackgroundSearch::~BackgroundSearch()
{
    stop();
}

void BackgroundSearch::start(const DaySearch &search, EntryOf entryOf)
{
    stop();
    // A fresh flag: clearing the old one would revive the stopped search still holding it.
    m_stop = std::make_shared<SearchStop>(false);
    m_running = true;
    const quint64 started = ++m_started;
    m_threads.start([this, search, entryOf = std::move(entryOf), stop = m_stop, started] {
        QList<FoundEntry> entries;
        for (const FoundDay &day : FindInDays(search, FoundKept::Lines, stop.get()))
            entries << entryOf(day);
        if (stop->load())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, entries = std::move(entries), started] {
                // The first start takes number 2; a stop then makes m_started 3, so its queued
                // result is dropped.
                if (started != m_started)
                    return;
                m_running = false;
                emit finished(entries);
            },
            Qt::QueuedConnection);
    });
}

void BackgroundSearch::stop()
{
    if (m_stop)
        m_stop->store(true);
    m_running = false;
    ++m_started;
}
