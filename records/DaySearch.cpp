#include "records/DaySearch.h"

#include "platform/files/Files.h"
#include "platform/text/Win1251.h"
#include "records/DayFile.h"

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

// What a text area shows of the day, with each line break as one LF: only needed when the
// text searched for spans lines.
QByteArray withLineFeeds(QByteArrayView shown)
{
    QByteArray text;
    text.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\r') {
            text.append('\n');
            if (i + 1 < shown.size() && shown[i + 1] == '\n')
                ++i;
        } else {
            text.append(shown[i]);
        }
    }
    return text;
}

// Area positions of a stretch: a CR LF is one.
int positionsIn(QByteArrayView text)
{
    int positions = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\n' && i > 0 && text[i - 1] == '\r'))
            ++positions;
    }
    return positions;
}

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
std::optional<FoundDay> searchDay(const DatedDayFile &day, const FoldedPattern &pattern, bool spansLines)
{
    QByteArray bytes;
    try {
        bytes = ReadDayFile(day.name);
    } catch (const platform::FileError &) {
        return FoundDay{day.date, day.name, true, QString(), 0, 0};
    }
    QByteArrayView shown = ShownBytes(bytes);
    QByteArray lineFed;
    if (spansLines) {
        lineFed = withLineFeeds(shown);
        shown = lineFed;
    }
    const qsizetype at = pattern.findIn(shown);
    if (at < 0)
        return std::nullopt;
    return FoundDay{day.date, day.name, false, lineAt(shown, at), positionsIn(shown.first(at)),
                    positionsIn(shown.sliced(at, pattern.size()))};
}

} // namespace

QList<FoundDay> FindInDays(QStringView text)
{
    const QString sought = WithLineFeeds(text.toString());
    const std::optional<QByteArray> folded = folding().fold(sought);
    if (!folded || folded->isEmpty())
        return {};
    QList<FoundDay> found;
    const FoldedPattern pattern(*folded);
    const bool spansLines = sought.contains(u'\n');
    for (const DatedDayFile &day : ListDayFiles()) {
        if (std::optional<FoundDay> match = searchDay(day, pattern, spansLines))
            found.append(std::move(*match));
    }
    return found;
}

QList<QDate> DaysWithRecords(QDate first, QDate last)
{
    QList<QDate> days;
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        const QString name = DayFileName(date);
        try {
            if (DayFileExists(name) && HoldsRecords(ReadDayFile(name)))
                days.append(date);
        } catch (const platform::FileError &) {
            // nothing of it can be shown: not drawn as a day with records
        }
    }
    return days;
}
