#pragma once
// One day's records as a text area shows them. It belongs to its date, not to the clock, and
// remembers the bytes it was filled from: a removal writes only while the file still begins with
// them, keeps whatever was appended since, and a day that could not be read is never written.
#include "records/DayFile.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class ShownDay {
public:
    enum class State { NoFile, Records, Unreadable };

    ShownDay() = default;
    explicit ShownDay(QDate date);

    // Reads the day file as it is now.
    State load();

    QDate date() const { return m_date; }
    const QString &fileName() const { return m_fileName; }
    State state() const { return m_state; }

    // What the area shows: the file's text up to its first zero byte; empty without a file and
    // for a day that could not be read.
    QString text() const;

    // Removes the text between the area positions `from` and `to` from the day file, in one
    // rewrite. After Written, text() is what the file now shows; after ChangedOnDisk the day has
    // been loaded again from the file as it is now; otherwise nothing has changed.
    DayChange removeShownRange(int from, int to);

    // Makes the file show `edited` in place of text() (see WithShownTextEdited; the text must be
    // one Windows-1251 can hold), in one rewrite that keeps what was appended since; a day left
    // with nothing but blanks loses its file. After Written, text() is what the file now shows;
    // otherwise nothing has changed, so that the caller still has the edit to offer again.
    DayChange replaceText(QStringView edited);

private:
    QDate m_date;
    QString m_fileName;
    QByteArray m_bytes; // the file as it was read or last written; empty without a readable file
    State m_state = State::NoFile;
};
