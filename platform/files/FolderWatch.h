#pragma once
// Tells when files in a folder change by any means: written, appended to, replaced, renamed in
// or removed, by this program, another one or a hand edit. Hidden names (temporary files, locks)
// are not told of. Costs nothing while nothing changes: the system tells, nobody asks.
#include <QList>
#include <QObject>
#include <QString>

namespace platform {

class FolderWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(QObject *parent = nullptr);
    ~FolderWatch() override;

    // False when the folder cannot be watched (it does not exist, or the system's limit of
    // watches is reached).
    bool watch(const QString &folder);
    // Stops watching every folder.
    void unwatchAll();

signals:
    // Once for each batch of changes the system reports together.
    void changed();

private:
    bool namesShownFile();
    int m_events = -1;
    QList<int> m_watches;
};

} // namespace platform
