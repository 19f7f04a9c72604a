#include "platform/text/Win1251.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform {

namespace {

// The characters of the bytes 0x80–0xBF, as Windows maps them; 0x98, which Windows leaves
// unassigned, stands for U+0098, as ICU (Debian's Qt's converter) reads it. The bytes 0xC0–0xFF
// are А–я in order, and those below 0x80 are ASCII. The table is the program's own rather than
// ICU's: opening ICU's converter maps about a megabyte and costs milliseconds in every process
// that reads a day, the quiet log-on and the terminal commands among them.
constexpr std::array<char16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
constexpr uchar firstUpperHalf = 0x80;
constexpr uchar firstLetter = 0xC0; // "А"
constexpr char16_t letterA = u'А', letterYa = u'я';

// What a character Windows-1251 lacks becomes, as ICU's converter writes it: SUB.
constexpr char substitute = 0x1A;

QChar characterOf(uchar byte)
{
    if (byte < firstUpperHalf)
        return QChar(byte);
    if (byte >= firstLetter)
        return QChar(char16_t(letterA + (byte - firstLetter)));
    return QChar(upperHalf[byte - firstUpperHalf]);
}

// The byte of a character, or nothing when Windows-1251 has none for it.
std::optional<char> byteOf(char16_t character)
{
    if (character < firstUpperHalf)
        return char(character);
    if (character >= letterA && character <= letterYa)
        return char(firstLetter + (character - letterA));
    const auto found = std::find(upperHalf.begin(), upperHalf.end(), character);
    if (found == upperHalf.end())
        return std::nullopt;
    return char(firstUpperHalf + (found - upperHalf.begin()));
}

} // namespace

QString FromWin1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes)
        *out++ = characterOf(uchar(byte));
    return text;
}

QByteArray ToWin1251(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A character beyond the first plane is one character, and one substitute.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes += byteOf(unit).value_or(substitute);
    }
    return bytes;
}

QString UnencodableInWin1251(QStringView text)
{
    QString refused;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.mid(i, length);
        if ((length == 2 || !byteOf(character[0].unicode())) && !refused.contains(character))
            refused += character;
        i += length;
    }
    return refused;
}

} // namespace platform
