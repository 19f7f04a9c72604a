/*
 * Records accessibility events for a test by taking over Qt's process-wide update handler. That
 * handler is a plain static function, so it reaches the living object through the single pointer
 * `listening`, set by the constructor and cleared by the destructor: keep one instance at a time.
 */
#include "tests/support/HeardByReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace {

HeardByReader *listening = nullptr;
constexpr int joinWithinMs = 20000; // however loaded the machine

} // namespace

HeardByReader::HeardByReader()
{
    listening = this;
    QAccessible::installUpdateHandler(&HeardByReader::heard);
    // Qt tells of changes once it has joined the accessibility bus, a moment after its start.
    QDeadlineTimer deadline(joinWithinMs);
    // Running out of time raises no failure here; listens() tells afterwards whether Qt has
    // joined.
    while (!QAccessible::isActive() && !deadline.hasExpired())
        QTest::qWait(10);
}

HeardByReader::~HeardByReader()
{
    QAccessible::installUpdateHandler(nullptr);
    listening = nullptr;
}

void HeardByReader::heard(QAccessibleEvent *event)
{
    QAccessibleInterface *told = event->accessibleInterface();
    // An event's object may have no interface or be on its way out, and role and text may be asked
    // only of a valid one.
    if (!listening || !told || !told->isValid())
        return;
    listening->m_events << Event{event->type(), event->object(), told->role(), told->text(QAccessible::Name),
                                 told->text(QAccessible::Description)};
}

void HeardByReader::clear()
{
    // Delivered before the list is emptied, so that events already posted are dropped with the
    // rest.
    QCoreApplication::sendPostedEvents();
    m_events.clear();
}

bool HeardByReader::listens() const
{
    return QAccessible::isActive();
}

QStringList HeardByReader::focused() const
{
    QStringList names;
    for (const Event &event : m_events)
        if (event.type == QAccessible::Focus)
            names << event.name;
    return names;
}

QStringList HeardByReader::said() const
{
    QStringList lines;
    for (const Event &event : m_events)
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
            lines << event.name;
    return lines;
}
