#pragma once
// Conflict copies: where a file-sync engine met a day file changed on two machines at once, it
// keeps one version under the day's name and the other beside it, under a name of its own:
//   Syncthing  17.12.2026.sync-conflict-20261217-153012-ABCDEFG.day
//   Nextcloud  17.12.2026 (conflicted copy 2026-12-17 153012).day (a user name may come before the date)
//   ownCloud   17.12.2026_conflict-20261217-153012.day
// Such a copy belongs to its day: it is never a day of its own, the clean-up never takes it for
// an unknown date, every reader shows its records with the day's, and the join adds what it
// holds to the day, each record once, and removes it.
#include "records/Day.h"

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The day file name a conflict copy's name was made from ("17.12.2026.day"), a copy of a copy
// followed back to the day; nothing for a name no engine gives a copy.
std::optional<QString> ConflictCopyOriginal(const QString &name);

// True when a name's bytes hold the mark one of the engines puts into a copy's name: a lister that
// wants only copies decodes no other name.
bool MayBeConflictCopy(QByteArrayView name);

// The conflict copies among a listing's names, offered one by one, by the dates of their days.
class ConflictCopyGatherer {
public:
    struct Copy {
        QDate date;
        QString madeAt; // yyyyMMddHHmmss, for the order of a day's copies
        QString name;
    };
    explicit ConflictCopyGatherer(QDate today);
    void offer(const QString &name); // kept when it is a copy of a dated day file
    QList<Copy> inOrder() const;
    QHash<QDate, QStringList> byDate() const;

private:
    QDate m_today;
    QList<Copy> m_copies;
};

// The records of the copies that `dayText` (a day's shown text) does not hold, in the copies'
// order, each once, line breaks as "\n". Where a copy cannot be read, no records and that copy's
// name with the reason.
struct CopiesRecords {
    QStringList records;
    QString unreadable;
    QString failure;
};
CopiesRecords RecordsOnlyInCopies(const QString &dayText, const QStringList &copies);

// What became of a join.
struct JoinOutcome {
    enum class Result {
        Joined,      // the day holds every record of its copies, and they are gone
        Unreadable,  // the day or a copy (`file`) could not be read: nothing changed
        TooLarge,    // the day would grow past what can be read back: nothing changed
        WriteFailed, // the day could not be written (`reason`): nothing changed
        CopyKept,    // the day holds every record, but the copy `file` could not be removed
    };
    Result result = Result::Joined;
    QString file;
    QString reason;
    int added = 0; // records the day did not hold, written (Joined, CopyKept)
};

// Adds to the date's day file (created when missing) every record of its conflict copies (as the
// journal listed them, in the order they were made) that it
// does not hold, in one atomic replace under the day files' lock, then removes the copies. A
// copy or a day that cannot be read, or a write that fails, leaves every file as it was; a copy
// that cannot be removed after the write stays, holding nothing the day lacks, so that a second
// join only removes it.
JoinOutcome JoinConflictCopies(QDate date, const QStringList &copies);
