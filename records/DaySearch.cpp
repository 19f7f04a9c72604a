#include "records/DaySearch.h"

#include "platform/text/Win1251.h"
#include "records/ConflictCopies.h"
#include "records/DayText.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>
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

// How often a letter, in either case, comes in Russian or English writing, per ten thousand
// letters; what neither alphabet holds counts as rare.
int commonnessInText(uchar folded)
{
    struct Letter {
        char16_t letter;
        short commonness;
    };
    static constexpr Letter letters[] = {
        {u'о', 1097}, {u'е', 849}, {u'а', 801}, {u'и', 735}, {u'н', 670}, {u'т', 626}, {u'с', 547},
        {u'р', 473}, {u'в', 454}, {u'л', 440}, {u'к', 349}, {u'м', 321}, {u'д', 298}, {u'п', 281},
        {u'у', 262}, {u'я', 201}, {u'ы', 190}, {u'ь', 174}, {u'г', 170}, {u'з', 165}, {u'б', 159},
        {u'ч', 144}, {u'й', 121}, {u'х', 97},  {u'ж', 94},  {u'ш', 73},  {u'ю', 64},  {u'ц', 48},
        {u'щ', 36},  {u'э', 32},  {u'ф', 26},  {u'ъ', 4},   {u'e', 1270}, {u't', 906}, {u'a', 817},
        {u'o', 751}, {u'i', 697}, {u'n', 675}, {u's', 633}, {u'h', 609}, {u'r', 599}, {u'd', 425},
        {u'l', 403}, {u'c', 278}, {u'u', 276}, {u'm', 241}, {u'w', 236}, {u'f', 223}, {u'g', 202},
        {u'y', 197}, {u'p', 193}, {u'b', 149}, {u'v', 98},  {u'k', 77},  {u'j', 15},  {u'x', 15},
        {u'q', 10},  {u'z', 7},
    };
    static const std::array<short, 256> byByte = [] {
        std::array<short, 256> table{};
        table.fill(1);
        for (const Letter &letter : letters)
            table[folding()(folding().byteOf(QChar(letter.letter)))] = letter.commonness;
        for (char digit = '0'; digit <= '9'; ++digit)
            table[folding()(digit)] = 100;
        return table;
    }();
    return byByte[folded];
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
std::optional<FoundDay> searchDay(const DatedDayFile &file, const DaySearch &search, FoundKept kept)
{
    Day day(file);
    const auto found = [&](FoundDay found) {
        if (kept == FoundKept::Days)
            found.day = std::move(day);
        return found;
    };
    if (day.load() == Day::State::Unreadable)
        return found({file, true, QString(), 0, 0, Day()});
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
    return found({file, false, line, int(start - lineStart), int(std::min(match->end, lineEnd) - start), Day()});
}

// The folder's names as its listing hands them over, claimed a few at a time by the threads
// that search them, so that the search begins with the first names rather than after the last.
class ListedNames {
public:
    static constexpr size_t claimed = 16;

    // Called by the listing alone.
    void add(QString &&name)
    {
        m_pending.push_back(std::move(name));
        if (m_pending.size() == claimed)
            handOver();
    }
    void close()
    {
        handOver();
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        m_more.notify_all();
    }
    size_t handedOver() const { return m_handedOver; }

    // The next names to search; none once the listing is over and every name was claimed.
    std::vector<QString> claim()
    {
        std::unique_lock lock(m_mutex);
        m_more.wait(lock, [this] { return !m_ready.empty() || m_closed; });
        if (m_ready.empty())
            return {};
        std::vector<QString> names = std::move(m_ready.back());
        m_ready.pop_back();
        return names;
    }

private:
    void handOver()
    {
        if (m_pending.empty())
            return;
        const std::lock_guard lock(m_mutex);
        m_ready.push_back(std::exchange(m_pending, {}));
        ++m_handedOver;
        m_more.notify_one();
    }

    std::vector<QString> m_pending; // the listing's own, until there are enough to hand over
    size_t m_handedOver = 0;
    std::mutex m_mutex;
    std::condition_variable m_more;
    std::vector<std::vector<QString>> m_ready;
    bool m_closed = false;
};

// A conflict copy's name as the file of the day it was copied from.
std::optional<DatedDayFile> conflictCopyNamed(const QString &name, QDate today)
{
    const std::optional<QString> original = ConflictCopyOriginal(name);
    if (!original)
        return std::nullopt;
    const std::optional<DatedDayFile> day = DatedDayFileNamed(*original, today);
    return day ? std::optional(DatedDayFile{day->date, name}) : std::nullopt;
}

// What one thread found, and the dates the locale's names stand for among the files it read.
struct FoundByThread {
    QList<FoundDay> days;
    QSet<QDate> namedInLocale;
};

void searchClaimed(ListedNames &names, const DaySearch &search, FoundKept kept, const SearchStop *stop, QDate today,
                   FoundByThread &found)
{
    while (!(stop && stop->load(std::memory_order_relaxed))) {
        const std::vector<QString> claimed = names.claim();
        if (claimed.empty())
            return;
        for (const QString &name : claimed) {
            if (const std::optional<DatedDayFile> file = DatedDayFileNamed(name, today)) {
                if (!file->russianName)
                    found.namedInLocale.insert(file->date);
                if (std::optional<FoundDay> day = searchDay(*file, search, kept))
                    found.days.append(std::move(*day));
            } else if (const std::optional<DatedDayFile> copy = conflictCopyNamed(name, today)) {
                if (std::optional<FoundDay> day = searchDay(*copy, search, kept)) {
                    day->inConflictCopy = true;
                    found.days.append(std::move(*day));
                }
            }
        }
    }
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
    int anchorCommonness = 0;
    for (qsizetype at = 0; at < first.size(); ++at) {
        const int commonness = commonnessInText(uchar(first[at]));
        if (anchorBytes.isEmpty() || commonness < anchorCommonness) {
            anchorBytes = fold.foldingTo(uchar(first[at]));
            anchorCommonness = commonness;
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

QList<FoundDay> FindInDays(const DaySearch &search, FoundKept kept, const SearchStop *stop,
                           QHash<QDate, QStringList> *copies)
{
    if (search.isEmpty())
        return {};
    // The clock asked once: each asking reads the time zone anew.
    const QDate today = QDate::currentDate();
    ListedNames names;
    // A thread for each batch of names handed over, as many as there are cores; the listing's
    // own thread joins them once the folder is read.
    const size_t helpers = size_t(std::max(QThread::idealThreadCount(), 1) - 1);
    std::vector<FoundByThread> found(helpers + 1);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    const auto startHelpers = [&] {
        while (threads.size() < std::min(helpers, names.handedOver()))
            threads.emplace_back(searchClaimed, std::ref(names), std::cref(search), kept, stop, today,
                                 std::ref(found[threads.size() + 1]));
    };
    // A search stopped lists no further: the next one waits on no folder it has no use for.
    ConflictCopyGatherer copiesListed(today);
    ForEachDayFileName([&](QString &&name) {
        if (copies)
            copiesListed.offer(name);
        names.add(std::move(name));
        startHelpers();
        return !(stop && stop->load(std::memory_order_relaxed));
    });
    names.close();
    startHelpers();
    searchClaimed(names, search, kept, stop, today, found[0]);
    for (std::thread &thread : threads)
        thread.join();
    if (copies)
        *copies = copiesListed.byDate();
    QList<FoundDay> days;
    QSet<QDate> namedInLocale;
    for (FoundByThread &thread : found) {
        days.append(std::move(thread.days));
        namedInLocale.unite(thread.namedInLocale);
    }
    SettleListedDays(days, namedInLocale, [](const FoundDay &day) -> const DatedDayFile & { return day.file; });
    // A day's own file comes before its copies: the first of a date stands for it.
    std::sort(days.begin(), days.end(), [](const FoundDay &a, const FoundDay &b) {
        return std::tie(a.file.date, a.inConflictCopy, a.file.name) < std::tie(b.file.date, b.inConflictCopy, b.file.name);
    });
    days.erase(std::unique(days.begin(), days.end(),
                           [](const FoundDay &a, const FoundDay &b) { return a.file.date == b.file.date; }),
               days.end());
    return days;
}
