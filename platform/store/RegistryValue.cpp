/*
 * Turns the text after a value's "=" into a RegistryValue and back. ReadValueData settles
 * deletions, strings and numbers on one line; for a hex list it returns only the first line's
 * bytes, and the caller passes further lines to ReadContinuedHexLine with the same byte array
 * before HexValue interprets the whole. FormatValueData goes the other way. No state is kept
 * between calls: readers that take `pos` by reference report through it how far they got, and text
 * that fits no form comes back as Invalid or as nothing.
 */
#include "platform/store/RegistryValue.h"

#include "platform/text/Win1251.h"

#include <QStringList>

namespace platform::registrytext {

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Up to `most` hex digits from `pos` on; `pos` ends after them. Nothing when there are none or more.
std::optional<quint32> readHexNumber(QStringView text, qsizetype &pos, int most)
{
    quint32 number = 0;
    int digits = 0;
    for (; pos < text.size() && hexDigit(text[pos]) >= 0; ++pos, ++digits) {
        // On too many digits `pos` has already moved over the accepted ones, while with no digit
        // it has not moved. readHexLine tells the two failures apart by this: "abc" with `most` 2
        // leaves `pos` two further on.
        if (digits == most)
            return std::nullopt;
        number = number * 16 + quint32(hexDigit(text[pos]));
    }
    if (digits == 0)
        return std::nullopt;
    return number;
}

HexLineEnd readHexLine(QStringView line, QByteArray &bytes);

bool startsWithTag(QStringView text, QStringView tag)
{
    return text.startsWith(tag, Qt::CaseInsensitive);
}

// hex: or hex(type): and the first line of the list.
ValueData readHexData(QStringView data)
{
    ValueData result;
    qsizetype pos = 3;
    if (pos < data.size() && data[pos] == u'(') {
        ++pos;
        // hex(): is type 0, as the registry editor reads an empty number
        std::optional<quint32> type = pos < data.size() && data[pos] == u')' ? std::optional(0u)
                                                                            : readHexNumber(data, pos, 8);
        // The ")" must have something after it, since the ":" is still to come. Returning here
        // leaves the kind Invalid.
        if (!type || pos + 1 >= data.size() || data[pos] != u')')
            return result;
        result.hexType = *type;
        ++pos;
    }
    if (pos >= data.size() || data[pos] != u':')
        return result;
    const HexLineEnd end = readHexLine(data.sliced(pos + 1), result.bytes);
    if (end == HexLineEnd::Invalid)
        return result;
    result.kind = ValueData::Kind::HexList;
    result.continues = end == HexLineEnd::Continues;
    return result;
}

} // namespace

qsizetype SkipBlanks(QStringView text, qsizetype pos)
{
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
        ++pos;
    return pos;
}

bool OnlyCommentFrom(QStringView text, qsizetype pos)
{
    pos = SkipBlanks(text, pos);
    return pos == text.size() || text[pos] == u';';
}

std::optional<QString> DecodedText(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding);
    QString text = decoder.decode(bytes);
    // decode() converts only when its result becomes a QString, so the error flag means something
    // only after `text` has been built.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> ReadQuoted(QStringView line, qsizetype &pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    // Stays null when nothing stands between the quotes, which is how "" comes to name the default
    // value just as "@" does.
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return text;
        }
        // A hand-typed backslash before anything else stays as it was typed.
        if (c == u'\\' && pos + 1 < line.size() && (line[pos + 1] == u'\\' || line[pos + 1] == u'"'))
            ++pos;
        text += line[pos];
    }
    return std::nullopt;
}

QString Quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

namespace {

HexLineEnd readHexLine(QStringView line, QByteArray &bytes)
{
    qsizetype pos = 0;
    // Each round takes one byte and its comma. "de,ad,\" adds two bytes, and the third round finds
    // the backslash and answers Continues. Blanks may stand before a byte but not between it and
    // its comma. Bytes added before a mistake stay in `bytes`, so a caller has to drop them on
    // Invalid.
    while (pos < line.size()) {
        pos = SkipBlanks(line, pos);
        const qsizetype start = pos;
        const std::optional<quint32> byte = readHexNumber(line, pos, 2);
        if (!byte && pos > start)
            return HexLineEnd::Invalid; // three digits or more
        if (!byte) {
            // After a comma, or with no bytes yet: a backslash continues the list on the next line.
            if (pos < line.size() && line[pos] == u'\\')
                return OnlyCommentFrom(line, pos + 1) ? HexLineEnd::Continues : HexLineEnd::Invalid;
            return OnlyCommentFrom(line, pos) ? HexLineEnd::Complete : HexLineEnd::Invalid;
        }
        bytes += char(*byte);
        if (pos < line.size() && line[pos] == u',') {
            ++pos;
            continue;
        }
        // A backslash straight after a byte, with no comma, is no continuation: the line is wrong.
        return OnlyCommentFrom(line, pos) ? HexLineEnd::Complete : HexLineEnd::Invalid;
    }
    // Reached by an empty line or one whose last character is a comma: "de,ad," is a complete list
    // of two bytes.
    return HexLineEnd::Complete;
}

} // namespace

HexLineEnd ReadContinuedHexLine(QStringView line, QByteArray &bytes)
{
    const qsizetype start = SkipBlanks(line, 0);
    if (start == line.size() || line[start] == u';')
        return HexLineEnd::Skipped;
    // readHexLine alone would accept a line holding just "\", so the first character is checked
    // before it is called.
    if (hexDigit(line[start]) < 0)
        return HexLineEnd::Invalid;
    return readHexLine(line.sliced(start), bytes);
}

ValueData ReadValueData(QStringView data)
{
    ValueData result;
    data = data.sliced(SkipBlanks(data, 0));
    if (data.startsWith(u'-')) {
        // The dash must stand alone: "-5" is Invalid, not a deletion.
        if (OnlyCommentFrom(data, 1))
            result.kind = ValueData::Kind::Deletion;
        return result;
    }
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        const auto text = ReadQuoted(data, pos);
        if (text && OnlyCommentFrom(data, pos)) {
            result.kind = ValueData::Kind::Value;
            result.value = {RegistryValue::Type::String, *text, 0};
        }
        return result;
    }
    if (startsWithTag(data, u"dword:")) {
        qsizetype pos = SkipBlanks(data, 6);
        // The digits are hexadecimal and need no leading zeros: dword:10 is 16. A ninth digit
        // makes the data Invalid.
        const std::optional<quint32> number = readHexNumber(data, pos, 8);
        if (number && OnlyCommentFrom(data, pos)) {
            result.kind = ValueData::Kind::Value;
            result.value = {RegistryValue::Type::Number, {}, *number};
        }
        return result;
    }
    if (startsWithTag(data, u"hex"))
        return readHexData(data);
    return result;
}

std::optional<RegistryValue> HexValue(quint32 type, const QByteArray &bytes, bool legacy)
{
    RegistryValue value;
    // The returned type is Other, not nothing, so the line still counts as a value of its name and
    // overrides an earlier one.
    if (type != 2)
        return value; // kept as it stands; the program reads no other type
    // Windows' editor stores expandable strings as UTF-16LE, the old one in the ANSI code page.
    auto text = legacy ? std::optional(FromWin1251(bytes)) : DecodedText(QStringDecoder::Utf16LE, bytes);
    // The decoder may hold back a lone last byte, waiting for more input, without reporting an
    // error, so an odd length is checked separately.
    if (!text || (!legacy && bytes.size() % 2 != 0))
        return std::nullopt;
    // Stored strings carry their terminator. All trailing zeros go here and FormatValueData adds
    // exactly one back.
    while (text->endsWith(QChar(0)))
        text->chop(1);
    value.type = RegistryValue::Type::ExpandString;
    value.text = *text;
    return value;
}

QString FormatValueData(const RegistryValue &value)
{
    switch (value.type) {
    case RegistryValue::Type::String:
        return Quoted(value.text);
    case RegistryValue::Type::Number:
        // Padded to eight digits: 255 gives dword:000000ff.
        return QStringLiteral("dword:%1").arg(value.number, 8, 16, QChar(u'0'));
    case RegistryValue::Type::ExpandString: {
        QStringList bytes;
        // The + 1 takes in the terminating zero that utf16() guarantees, so "A" gives 41,00,00,00.
        // The bytes are in memory order, which is UTF-16LE on a little-endian machine. Without the
        // cast to uchar, a byte of 80 or more could be sign-extended and print as eight digits.
        for (const char byte : QByteArrayView(reinterpret_cast<const char *>(value.text.utf16()),
                                              (value.text.size() + 1) * 2))
            bytes << QStringLiteral("%1").arg(uint(uchar(byte)), 2, 16, QChar(u'0'));
        return QStringLiteral("hex(2):") + bytes.join(u',');
    }
    case RegistryValue::Type::Other:
        break;
    }
    return {};
}

} // namespace platform::registrytext
