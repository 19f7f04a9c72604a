/*
 * Holds the bytes of one day file as they were last read and passes them along with each edit, so
 * that a rewrite is measured against what the user was shown. load() fills them; an edit then
 * moves the state on from the outcome of its rewrite.
 */
#include "records/ShownDay.h"

#include "platform/files/Files.h"

ShownDay::ShownDay(QDate date) : m_date(date), m_fileName(DayFileName(date)) {}

ShownDay::State ShownDay::load()
{
    // Emptied first, so that a missing file or a failed read leaves text() empty.
    m_bytes.clear();
    if (!DayFileExists(m_fileName))
        return m_state = State::NoFile;
    try {
        m_bytes = ReadDayFile(m_fileName);
        return m_state = State::Records;
    } catch (const platform::FileError &) {
        return m_state = State::Unreadable;
    }
}

QString ShownDay::text() const
{
    return ShownText(m_bytes);
}

DayChange ShownDay::removeShownRange(int from, int to)
{
    if (m_state == State::Unreadable)
        return DayChange::Unreadable;
    const DayChange change = RewriteDayFile(m_fileName, m_bytes, WithoutShownRange(m_bytes, from, to));
    if (change == DayChange::Written)
        m_state = State::Records; // a day without a file has one now, if empty
    else if (change == DayChange::ChangedOnDisk)
        load();
    return change;
}

DayChange ShownDay::replaceText(QStringView edited)
{
    if (m_state == State::Unreadable)
        return DayChange::Unreadable;
    const DayChange change = RewriteDayFile(m_fileName, m_bytes, WithShownTextEdited(m_bytes, edited), BlankDay::Removed);
    // Empty bytes fit both an empty file and a removed one, so the disk decides.
    if (change == DayChange::Written)
        m_state = m_bytes.isEmpty() && !DayFileExists(m_fileName) ? State::NoFile : State::Records;
    return change;
}
