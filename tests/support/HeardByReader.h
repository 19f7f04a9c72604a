#pragma once
// What the program tells a screen reader, caught before the platform's bridge would get it: while
// a HeardByReader lives, every event comes here, with the name and description its object had
// at that moment (a reader reads them as the event comes). Qt tells of changes only where it has
// joined an accessibility bus: the suite runs under tests/support/on_display.sh.
#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class HeardByReader {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object; // the widget the event is of (a cell's is its view)
        QAccessible::Role role;
        QString name;
        QString description;
    };

    HeardByReader();
    ~HeardByReader();
    HeardByReader(const HeardByReader &) = delete;
    HeardByReader &operator=(const HeardByReader &) = delete;

    // Qt has joined the bus, and tells.
    bool listens() const;
    QList<Event> events() const { return m_events; }
    // Forgets what was told so far, and what the program has already set itself to tell next
    // (a view tells its current item just after its own focus): what follows is heard alone.
    void clear();
    // The names of what was told to have the focus, in order.
    QStringList focused() const;
    // The lines said as notifications coming into sight, in order.
    QStringList said() const;

private:
    static void heard(QAccessibleEvent *event);
    QList<Event> m_events;
};
