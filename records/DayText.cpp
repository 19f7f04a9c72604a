/*
 * Maps between the raw bytes of a day file and the positions of the text an area shows, and edits
 * the bytes through that mapping. Readers cut the bytes at the first zero, decode them and bring
 * the line breaks to one form. The two editing functions go the other way: byteOffsetOf turns
 * positions into byte offsets, and spliced joins the untouched head and tail around the
 * replacement. No state is kept. The rules for blanks and line breaks exist once for characters
 * and once for bytes, and the two have to agree.
 */
#include "records/DayText.h"

#include "platform/text/Win1251.h"

#include <algorithm>

namespace {

bool isLineBreak(QChar character)
{
    // One character is enough here because the caller has already passed its text through
    // WithLineFeeds.
    return character == u'\n';
}

bool isBlank(QChar character)
{
    return character == u' ' || character == u'\t' || character == QChar::Nbsp;
}

bool isBlankLine(QStringView line)
{
    // An empty line counts as blank too, since all_of is true of an empty range.
    return std::all_of(line.begin(), line.end(), isBlank);
}

// The byte offset of a text-area position in the shown part of a day file: a CR LF is one
// position, every other byte one.
qsizetype byteOffsetOf(const QByteArray &dayBytes, int position)
{
    // A position past the end stops at the end of the shown bytes, so a range never reaches the
    // hidden tail. In "a\r\nb" position 2 is offset 3.
    const qsizetype shownEnd = ShownBytes(dayBytes).size();
    qsizetype offset = 0;
    for (int i = 0; i < position && offset < shownEnd; ++i) {
        const bool crLf = dayBytes[offset] == '\r' && offset + 1 < shownEnd && dayBytes[offset + 1] == '\n';
        offset += crLf ? 2 : 1;
    }
    return offset;
}

// `dayBytes` with the bytes from `start` to `end` replaced. A lone CR left before an empty
// replacement, meeting a lone LF after it, would read as one CR LF: one line break where the area
// showed two. That CR then becomes a CR LF of its own.
QByteArray spliced(const QByteArray &dayBytes, qsizetype start, qsizetype end, QByteArray replacement)
{
    // In "a\rX\nb", removing X moves `start` back from 2 to 1 and gives "a\r\n\nb", still two line
    // breaks. An empty range changes nothing and needs no repair. Typed text cannot cause the
    // merge, as its line breaks are already CR LF.
    if (replacement.isEmpty() && start > 0 && start < end && dayBytes[start - 1] == '\r' && end < dayBytes.size()
        && dayBytes[end] == '\n') {
        --start;
        replacement = "\r\n";
    }
    return dayBytes.first(start) + replacement + dayBytes.sliced(end);
}

} // namespace

QByteArrayView ShownBytes(const QByteArray &dayBytes)
{
    const qsizetype zero = dayBytes.indexOf('\0');
    return QByteArrayView(dayBytes).first(zero < 0 ? dayBytes.size() : zero);
}

QString ShownText(const QByteArray &dayBytes)
{
    return platform::FromWin1251(ShownBytes(dayBytes));
}

QString WithLineFeeds(QString text)
{
    // The pair has to go first: replacing CR alone before it would turn each CR LF into two line
    // feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(lineBreak, u'\n');
    return text;
}

QByteArray BytesWithLineFeeds(QByteArrayView shown)
{
    QByteArray text;
    text.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\r') {
            text.append('\n');
            // The LF of a CR LF is skipped, as the CR has already given the line feed.
            if (i + 1 < shown.size() && shown[i + 1] == '\n')
                ++i;
        } else {
            text.append(shown[i]);
        }
    }
    return text;
}

int PositionsIn(QByteArrayView shown)
{
    int positions = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // An LF right after a CR belongs to the position already counted, so "\r\n\n" covers two.
        // A stretch that begins with an LF counts it, so it should not begin in the middle of a CR
        // LF.
        if (!(shown[i] == '\n' && i > 0 && shown[i - 1] == '\r'))
            ++positions;
    }
    return positions;
}

bool IsBlankOrLineBreak(char byte)
{
    constexpr char noBreakSpace = '\xA0';
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == noBreakSpace;
}

bool HoldsRecords(const QByteArray &dayBytes)
{
    const QByteArrayView shown = ShownBytes(dayBytes);
    // An empty file, or one that begins with a zero byte, has nothing shown and so holds no
    // records.
    return !std::all_of(shown.begin(), shown.end(), IsBlankOrLineBreak);
}

EncodedRecord EncodeRecord(QStringView text)
{
    if (!text.contains(QChar(0))) {
        QString unstorable = platform::UnencodableInWin1251(text);
        if (!unstorable.isEmpty())
            return {QByteArray(), std::move(unstorable)};
        return {platform::ToWin1251(text), QString()};
    }
    // Windows-1251 holds the zero byte, but a day file shows nothing after it.
    QString unstorable;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character, so that it is tested and reported whole; a
        // high surrogate at the very end is taken alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.mid(i, length);
        const bool refused = character == QChar(0) || !platform::UnencodableInWin1251(character).isEmpty();
        if (refused && !unstorable.contains(character))
            unstorable += character;
        i += length;
    }
    return {QByteArray(), unstorable};
}

QByteArray WithoutShownRange(const QByteArray &dayBytes, int from, int to)
{
    return spliced(dayBytes, byteOffsetOf(dayBytes, from), byteOffsetOf(dayBytes, to), QByteArray());
}

QByteArray WithShownTextEdited(const QByteArray &dayBytes, QStringView edited)
{
    // Both texts in area positions: one character for each line break, whatever its bytes.
    const QString before = WithLineFeeds(ShownText(dayBytes));
    const QString after = WithLineFeeds(edited.toString());
    const qsizetype longest = std::min(before.size(), after.size());
    qsizetype same = 0;
    while (same < longest && before[same] == after[same])
        ++same;
    qsizetype sameAtEnd = 0;
    // The bound keeps the common end from overlapping the common start. From "aa" to "aaa" the
    // start takes 2 characters, the end may take none, and one "a" is inserted at position 2.
    while (sameAtEnd < longest - same && before[before.size() - 1 - sameAtEnd] == after[after.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    QString typed = after.mid(same, after.size() - same - sameAtEnd);
    typed.replace(u'\n', QStringLiteral("\r\n"));
    return spliced(dayBytes, byteOffsetOf(dayBytes, int(same)), byteOffsetOf(dayBytes, int(before.size() - sameAtEnd)),
                   platform::ToWin1251(typed));
}

QString WithRecordEnding(QStringView text)
{
    const QString lineFed = WithLineFeeds(text.toString());
    qsizetype lastShown = lineFed.size() - 1;
    while (lastShown >= 0 && (isBlank(lineFed[lastShown]) || isLineBreak(lineFed[lastShown])))
        --lastShown;
    // With nothing but blanks and line breaks there is no record to end.
    if (lastShown < 0)
        return text.toString();
    const qsizetype lineBreaksAfter = lineFed.sliced(lastShown + 1).count(u'\n');
    // Only the missing line breaks are added: two after "a", one after "a\n", none after "a\n\n".
    // They go onto the original text, whose own line breaks stay as they were.
    return text.toString() + QStringLiteral("\r\n").repeated(std::max<qsizetype>(0, 2 - lineBreaksAfter));
}

QStringList RecordsOf(QStringView text)
{
    QStringList records;
    QStringList lines;
    const auto endRecord = [&] {
        // A run of blank lines ends a record once; the later ones find no lines and add nothing.
        if (!lines.isEmpty())
            records << lines.join(u'\n');
        lines.clear();
    };
    for (const QString &line : WithLineFeeds(text.toString()).split(u'\n')) {
        if (isBlankLine(line))
            endRecord();
        else
            lines << line;
    }
    // The last record may have no blank line after it, so it is ended here.
    endRecord();
    return records;
}
