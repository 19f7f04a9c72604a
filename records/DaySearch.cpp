#include "records/DaySearch.h"

#include "platform/text/Win1251.h"
#include "records/DayText.h"

#include <QHash>
#include <array>
#include <optional>

namespace {

// Windows-1251 folded byte by byte: two bytes fold alike when their characters' case foldings
// are equal, so a day is searched in its bytes, without decoding it.
class ByteFolding {
public:
    ByteFolding()
    {
        m_folded.fill(0);
        for (int byte = 1; byte < 256; ++byte) {
            const char raw = char(byte);
            const QString folded = platform::FromWin1251(QByteArrayView(&raw, 1)).toCaseFolded();
            m_folded[byte] = m_byFolding.value(folded, uchar(byte));
            m_byFolding.insert(folded, m_folded[byte]);
        }
    }

    uchar operator()(char byte) const { return m_folded[uchar(byte)]; }

    // The text as folded bytes; nothing when it holds a character no day file can hold.
    std::optional<QByteArray> fold(const QString &text) const
    {
        QByteArray folded;
        for (const QChar character : text) {
            const auto found = m_byFolding.constFind(QString(character).toCaseFolded());
            if (found == m_byFolding.cend())
                return std::nullopt;
            folded.append(char(*found));
        }
        return folded;
    }

private:
    std::array<uchar, 256> m_folded;
    QHash<QString, uchar> m_byFolding;
};

const ByteFolding &folding()
{
    static const ByteFolding folding;
    return folding;
}

// A Horspool search of folded bytes: the shift after a mismatch comes from the folded byte under
// the pattern's last position.
class FoldedPattern {
public:
    explicit FoldedPattern(QByteArray folded) : m_folded(std::move(folded))
    {
        m_shift.fill(m_folded.size());
        for (qsizetype i = 0; i + 1 < m_folded.size(); ++i)
            m_shift[uchar(m_folded[i])] = m_folded.size() - 1 - i;
    }

    qsizetype size() const { return m_folded.size(); }

    // The offset of the first match in `text`, or -1.
    qsizetype findIn(QByteArrayView text) const
    {
        const ByteFolding &fold = folding();
        const qsizetype last = m_folded.size() - 1;
        for (qsizetype at = 0; at + last < text.size();) {
            const uchar under = fold(text[at + last]);
            if (under == uchar(m_folded[last]) && matchesAt(text, at))
                return at;
            at += m_shift[under];
        }
        return -1;
    }

private:
    bool matchesAt(QByteArrayView text, qsizetype at) const
    {
        const ByteFolding &fold = folding();
        for (qsizetype i = m_folded.size() - 2; i >= 0; --i) {
            if (fold(text[at + i]) != uchar(m_folded[i]))
                return false;
        }
        return true;
    }

    QByteArray m_folded;
    std::array<qsizetype, 256> m_shift;
};

bool isLineBreak(char byte)
{
    return byte == '\r' || byte == '\n';
}

QString lineAt(QByteArrayView text, qsizetype at)
{
    qsizetype start = at;
    while (start > 0 && !isLineBreak(text[start - 1]))
        --start;
    qsizetype end = at;
    while (end < text.size() && !isLineBreak(text[end]))
        ++end;
    return platform::FromWin1251(text.sliced(start, end - start));
}

// The day as found, when the pattern is in it.
std::optional<FoundDay> searchDay(Day day, const FoldedPattern &pattern, bool spansLines)
{
    if (day.load() == Day::State::Unreadable)
        return FoundDay{std::move(day), QString(), 0, 0};
    QByteArrayView shown = day.shownBytes();
    QByteArray lineFed;
    if (spansLines) {
        lineFed = BytesWithLineFeeds(shown);
        shown = lineFed;
    }
    const qsizetype at = pattern.findIn(shown);
    if (at < 0)
        return std::nullopt;
    const QString line = lineAt(shown, at);
    const int position = PositionsIn(shown.first(at));
    const int length = PositionsIn(shown.sliced(at, pattern.size()));
    return FoundDay{std::move(day), line, position, length};
}

} // namespace

std::optional<QList<FoundDay>> FindInDays(QStringView text)
{
    const QString sought = WithLineFeeds(text.toString());
    const std::optional<QByteArray> folded = folding().fold(sought);
    if (!folded)
        return std::nullopt;
    if (folded->isEmpty())
        return QList<FoundDay>();
    QList<FoundDay> found;
    const FoldedPattern pattern(*folded);
    const bool spansLines = sought.contains(u'\n');
    for (const DatedDayFile &listed : ListDayFiles()) {
        if (std::optional<FoundDay> match = searchDay(Day(listed), pattern, spansLines))
            found.append(std::move(*match));
    }
    return found;
}

QList<QDate> DaysWithRecords(QDate first, QDate last)
{
    QList<QDate> days;
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        Day day(date);
        // an unreadable day has nothing that can be shown: not drawn as a day with records
        if (day.load() == Day::State::Records && day.holdsRecords())
            days.append(date);
    }
    return days;
}
