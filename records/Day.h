#pragma once
// One day's records: the one model every window and command reads and writes a day through.
// It belongs to its date, not to the clock, and remembers the bytes it was loaded from: a write
// happens only while the file still begins with them, keeps whatever was appended since, and a
// day that could not be read is never written. It takes text as a text area holds it and checks
// itself what a day file can store; what happened comes back as a DayOutcome, for the caller to
// show.
#include "records/DayFile.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace platform {
class FileError;
}

// What became of a write, and the words for it: the refused characters after Refused, why the
// file could not be written after WriteFailed.
struct DayOutcome {
    DayChange change;
    QString detail;
};

class Day {
public:
    enum class State { NoFile, Records, Unreadable };

    Day() = default;
    // The date's file: the locale's name, or the Russian one where only that one has a file.
    explicit Day(QDate date);
    // A file the journal listed for its date.
    explicit Day(const DatedDayFile &listed);

    // Reads the day file as it is now.
    State load();
    // True when the day has a file now, whatever it holds; nothing is read.
    bool hasFile() const;
    // True when the file no longer holds what the day was loaded from or last wrote (another
    // copy, a hand edit or a synced folder changed it); the day itself stays as it is.
    bool changedOnDisk() const;

    QDate date() const { return m_date; }
    const QString &fileName() const { return m_fileName; }
    State state() const { return m_state; }
    // Why a day could not be read, in a few Russian words.
    const QString &failure() const { return m_failure; }

    // What the area shows: the file's text up to its first zero byte; empty without a file and
    // for a day that could not be read.
    QString text() const;
    // The shown text with each line break as "\n" and without the blank lines that end it.
    QString lines() const;
    bool holdsRecords() const;
    // True when an area showing `text` shows what text() does, whatever its line breaks.
    bool shows(QStringView text) const;
    // The Windows-1251 bytes text() decodes, for a search that reads them as they are.
    QByteArrayView shownBytes() const;

    // Adds a typed record to the day, on a line of its own, creating the file when missing.
    DayOutcome append(QStringView typed);

    // Removes the text between the area positions `from` and `to`, in one rewrite; an emptied
    // day keeps its file. After Written, text() is what the file now shows; after ChangedOnDisk
    // the day has been loaded again from the file as it is now; otherwise nothing has changed.
    DayOutcome removeShownRange(int from, int to);

    // Makes the file show `edited` in place of text(), in one rewrite that keeps what was
    // appended since. Text that holds records is ended as an appended record is; a day left with
    // nothing but blanks loses its file; text as shown writes nothing. After Written, text() is
    // what the file now shows; otherwise nothing has changed, so that the caller still has the
    // edit to offer again.
    DayOutcome replaceText(QStringView edited);

    // For an edit the file changed under: appends the records of `edited` that are neither
    // among those the day showed when loaded (the user left them alone) nor in the file as it
    // is now, then loads the day again. Nothing of the file changes but the appended end.
    DayOutcome appendNewRecordsOf(QStringView edited);

    // True when `date` has this day's file.
    bool isFileOf(QDate date) const;

private:
    DayOutcome rewrite(const QByteArray &editedBytes, BlankDay blank);

    QDate m_date;
    QString m_fileName;
    QByteArray m_bytes; // the file as it was read or last written; empty without a readable file
    State m_state = State::NoFile;
    QString m_failure;
};

// True when the two dates share one day file, as the record dialog compares them.
bool SameDayFile(QDate first, QDate second);

// True when the date has a day file, whatever it holds.
bool DayHasFile(QDate date);

// The characters of `text` no day file can hold, once each in order of first appearance.
QString UnstorableInDays(QStringView text);
