#include "records/DaySearch.h"

#include "platform/text/Win1251.h"
#include "records/ConflictCopies.h"
#include "records/DayText.h"

#include <QHash>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Windows-1251 folded byte by byte: two bytes fold alike when their characters' case foldings
// are equal once "ё" is read as "е", so a day is searched in its bytes, without decoding it.
// Blanks and line breaks fold alike too, since any run of them matches a blank.
class ByteFolding {
public:
    ByteFolding()
    {
        m_folded.fill(0);
        m_byteOf.fill(0);
        QHash<QString, uchar> byFolding;
        for (int byte = 1; byte < 256; ++byte) {
            const char raw = char(byte);
            const QString character = platform::FromWin1251(QByteArrayView(&raw, 1));
            m_byteOf[character.at(0).unicode()] = uchar(byte);
            const QString folded = character.toCaseFolded().replace(u'ё', u'е');
            m_folded[byte] = byFolding.value(folded, uchar(byte));
            byFolding.insert(folded, m_folded[byte]);
        }
    }

    uchar operator()(char byte) const { return m_folded[uchar(byte)]; }

    // The bytes that fold to `folded`.
    QByteArray foldingTo(uchar folded) const
    {
        QByteArray bytes;
        for (int byte = 1; byte < 256; ++byte) {
            if (m_folded[byte] == folded)
                bytes.append(char(byte));
        }
        return bytes;
    }

    // The Windows-1251 byte of a character, each kind of line break as LF; 0 for a character
    // Windows-1251 lacks, which no search holds.
    char byteOf(QChar character) const
    {
        const char16_t code = character.unicode();
        if (code == u'\r' || code == QChar::LineSeparator || code == QChar::ParagraphSeparator)
            return '\n';
        return char(m_byteOf[code]);
    }

private:
    std::array<uchar, 256> m_folded;
    std::array<uchar, 65536> m_byteOf;
};

const ByteFolding &folding()
{
    static const ByteFolding folding;
    return folding;
}

bool isBlank(char byte)
{
    return IsBlankOrLineBreak(byte);
}

qsizetype skipBlanks(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

bool isLineBreak(char byte)
{
    return byte == '\r' || byte == '\n';
}

// The day as found, when the search matches it: the line of its first match, with the stretch
// the match covers there.
std::optional<FoundDay> searchDay(Day day, const DaySearch &search)
{
    if (day.load() == Day::State::Unreadable)
        return FoundDay{std::move(day), QString(), 0, 0};
    const QByteArrayView shown = day.shownBytes();
    const std::optional<DaySearch::ByteMatch> match = search.firstIn(shown);
    if (!match)
        return std::nullopt;
    qsizetype start = match->start;
    while (start < match->end && isBlank(shown[start]))
        ++start; // the words, not the blanks before them, mark the line
    qsizetype lineStart = start;
    while (lineStart > 0 && !isLineBreak(shown[lineStart - 1]))
        --lineStart;
    qsizetype lineEnd = start;
    while (lineEnd < shown.size() && !isLineBreak(shown[lineEnd]))
        ++lineEnd;
    // One byte of Windows-1251 is one character of the line.
    const QString line = platform::FromWin1251(shown.sliced(lineStart, lineEnd - lineStart));
    return FoundDay{std::move(day), line, int(start - lineStart), int(std::min(match->end, lineEnd) - start)};
}

} // namespace

std::optional<DaySearch> DaySearch::of(QStringView text)
{
    const QString sought = WithLineFeeds(text.toString());
    if (!UnstorableInDays(sought).isEmpty())
        return std::nullopt;
    const ByteFolding &fold = folding();
    DaySearch search;
    QByteArray piece;
    for (const QChar character : sought) {
        const char byte = fold.byteOf(character);
        if (!isBlank(byte)) {
            piece.append(char(fold(byte)));
            continue;
        }
        if (!piece.isEmpty())
            search.m_pieces.append(std::exchange(piece, QByteArray()));
        else if (search.m_pieces.isEmpty())
            search.m_blankBefore = true;
    }
    if (!piece.isEmpty())
        search.m_pieces.append(piece);
    else
        search.m_blankAfter = !search.m_pieces.isEmpty();
    if (search.m_pieces.isEmpty())
        return search;
    const QByteArray &first = search.m_pieces.first();
    QByteArray anchorBytes;
    for (qsizetype at = first.size() - 1; at >= 0; --at) {
        const QByteArray bytes = fold.foldingTo(uchar(first[at]));
        if (anchorBytes.isEmpty() || bytes.size() < anchorBytes.size()) {
            anchorBytes = bytes;
            search.m_anchorAt = at;
        }
    }
    // Windows-1251 folds at most four bytes alike ("е", "Е", "ё", "Ё").
    Q_ASSERT(anchorBytes.size() <= qsizetype(search.m_anchorBytes.size()));
    for (size_t i = 0; i < search.m_anchorBytes.size(); ++i)
        search.m_anchorBytes[i] = anchorBytes[qsizetype(i) % anchorBytes.size()];
    return search;
}

// The match whose first word begins at `at`, with the blanks the text's blanks take in.
std::optional<DaySearch::ByteMatch> DaySearch::matchAt(QByteArrayView text, qsizetype at) const
{
    const ByteFolding &fold = folding();
    qsizetype start = at;
    if (m_blankBefore) {
        if (at == 0 || !isBlank(text[at - 1]))
            return std::nullopt;
        while (start > 0 && isBlank(text[start - 1]))
            --start;
    }
    qsizetype end = at;
    for (qsizetype index = 0; index < m_pieces.size(); ++index) {
        if (index > 0) {
            if (end == text.size() || !isBlank(text[end]))
                return std::nullopt;
            end = skipBlanks(text, end);
        }
        const QByteArray &piece = m_pieces[index];
        if (text.size() - end < piece.size())
            return std::nullopt;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            if (fold(text[end + i]) != uchar(piece[i]))
                return std::nullopt;
        }
        end += piece.size();
    }
    if (m_blankAfter) {
        if (end == text.size() || !isBlank(text[end]))
            return std::nullopt;
        end = skipBlanks(text, end);
    }
    return ByteMatch{start, end};
}

// Sixteen bytes at a time, the scan looks for the bytes of the anchor letter; each place one
// stands is then matched whole. Most blocks of a day hold none of them and cost one compare.
std::optional<DaySearch::ByteMatch> DaySearch::firstIn(QByteArrayView shown, qsizetype from) const
{
    if (isEmpty())
        return std::nullopt;
    using Block = unsigned char __attribute__((vector_size(16)));
    const auto *bytes = reinterpret_cast<const unsigned char *>(shown.data());
    const qsizetype size = shown.size();
    qsizetype at = from + m_anchorAt;
    for (; at + 16 <= size; at += 16) {
        Block block;
        std::memcpy(&block, bytes + at, sizeof block);
        const auto hits = (block == uchar(m_anchorBytes[0])) | (block == uchar(m_anchorBytes[1]))
                          | (block == uchar(m_anchorBytes[2])) | (block == uchar(m_anchorBytes[3]));
        std::uint64_t halves[2];
        std::memcpy(halves, &hits, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        for (int lane = 0; lane < 16; ++lane) {
            if (hits[lane] == 0)
                continue;
            if (const std::optional<ByteMatch> match = matchAt(shown, at + lane - m_anchorAt))
                return match;
        }
    }
    const uchar anchor = folding()(m_anchorBytes[0]);
    for (; at < size; ++at) {
        if (folding()(char(bytes[at])) != anchor)
            continue;
        if (const std::optional<ByteMatch> match = matchAt(shown, at - m_anchorAt))
            return match;
    }
    return std::nullopt;
}

QList<TextMatch> DaySearch::matchesInArea(QStringView areaText) const
{
    // One byte per character, so that offsets are area positions.
    QByteArray bytes(areaText.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < areaText.size(); ++i)
        bytes[i] = folding().byteOf(areaText[i]);
    QList<TextMatch> matches;
    for (qsizetype from = 0; const std::optional<ByteMatch> match = firstIn(bytes, from);) {
        matches.append({int(match->start), int(match->end - match->start)});
        from = match->end;
    }
    return matches;
}

QList<FoundDay> FindInDays(const DaySearch &search, const SearchStop *stop)
{
    if (search.isEmpty())
        return {};
    const QList<DatedDayFile> days = ListDayFiles();
    const QList<DatedDayFile> listed = days + ListConflictCopies();
    std::vector<std::optional<FoundDay>> found(size_t(listed.size()));
    // Claimed a few files at a time, so that a core held up by a slow file leaves the rest to
    // the others.
    constexpr qsizetype claimed = 16;
    std::atomic<qsizetype> next{0};
    const auto searchClaimed = [&] {
        while (!(stop && stop->load(std::memory_order_relaxed))) {
            const qsizetype first = next.fetch_add(claimed);
            if (first >= listed.size())
                return;
            for (qsizetype i = first; i < std::min(first + claimed, listed.size()); ++i)
                found[size_t(i)] = searchDay(Day(listed[i]), search);
        }
    };
    const qsizetype helpers = std::min<qsizetype>(QThread::idealThreadCount(), listed.size() / claimed + 1) - 1;
    std::vector<std::thread> threads;
    for (qsizetype helper = 0; helper < helpers; ++helper)
        threads.emplace_back(searchClaimed);
    searchClaimed();
    for (std::thread &thread : threads)
        thread.join();
    QList<FoundDay> foundDays;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        if (std::optional<FoundDay> &day = found[size_t(i)]) {
            day->inConflictCopy = i >= days.size();
            foundDays.append(std::move(*day));
        }
    }
    // A day's own file comes before its copies: the first of a date stands for it.
    std::stable_sort(foundDays.begin(), foundDays.end(),
                     [](const FoundDay &a, const FoundDay &b) { return a.day.date() < b.day.date(); });
    foundDays.erase(std::unique(foundDays.begin(), foundDays.end(),
                                [](const FoundDay &a, const FoundDay &b) { return a.day.date() == b.day.date(); }),
                    foundDays.end());
    return foundDays;
}

QList<QDate> DaysWithRecords(QDate first, QDate last)
{
    QList<QDate> days;
    const QHash<QDate, QStringList> copies = ConflictCopiesByDate();
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        Day day(date);
        // an unreadable day has nothing that can be shown: not drawn as a day with records
        if ((day.load() == Day::State::Records && day.holdsRecords()) || copies.contains(date))
            days.append(date);
    }
    return days;
}
