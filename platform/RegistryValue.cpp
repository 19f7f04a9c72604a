/*
 * Turns the data after a value's equals sign into a RegistryValue and back. parseValueData tries a
 * quoted string, then dword:, then hex, and returns nothing for malformed data, which leaves
 * RegistryDocument with a line it merely keeps. readQuoted and quoted are a pair and must agree on
 * the escapes, since names and texts pass through both.
 */
#include "platform/RegistryValue.h"

#include "platform/Win1251.h"

#include <QRegularExpression>

namespace platform::registrytext {

namespace {

// Reads items of one or two hex digits between commas, after dropping white space and the
// backslashes of wrapped lines: "41, 0" gives the bytes 41 and 00. An empty list is valid and
// gives no bytes, but an empty item, as after a trailing comma, fails the whole list.
std::optional<QByteArray> hexBytes(QStringView list)
{
    QByteArray bytes;
    const QString compact = list.toString().remove(QRegularExpression(QStringLiteral("[\\s\\\\]")));
    if (compact.isEmpty())
        return bytes;
    for (const QString &item : compact.split(u',')) {
        bool ok = false;
        const uint byte = item.toUInt(&ok, 16);
        if (!ok || item.size() > 2)
            return std::nullopt;
        bytes += char(byte);
    }
    return bytes;
}

} // namespace

std::optional<QString> decodedText(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// An unclosed string gives nothing, though `pos` has moved by then. For "a\"b" from 0 the text is
// a"b and `pos` ends at 6.
std::optional<QString> readQuoted(QStringView line, qsizetype &pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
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

QString quoted(const QString &text)
{
    QString escaped = text;
    // Backslashes are doubled first; the other way round, the backslash put before a quote would
    // be doubled as well.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

std::optional<RegistryValue> parseValueData(QStringView data, bool legacy)
{
    RegistryValue value;
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        const auto text = readQuoted(data, pos);
        // Anything after the closing quote makes the data malformed.
        if (!text || pos != data.size())
            return std::nullopt;
        value.type = RegistryValue::Type::String;
        value.text = *text;
        return value;
    }
    // At most eight digits, so the number cannot overflow 32 bits.
    static const QRegularExpression number(QStringLiteral("^dword:([0-9a-f]{1,8})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const auto match = number.match(data); match.hasMatch()) {
        value.type = RegistryValue::Type::Number;
        value.number = match.captured(1).toUInt(nullptr, 16);
        return value;
    }
    static const QRegularExpression hex(QStringLiteral("^hex(\\([0-9a-f]+\\))?:"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto match = hex.match(data);
    if (!match.hasMatch())
        return std::nullopt;
    // Checked for the other hex types too, so a malformed list is refused whatever its type.
    const auto bytes = hexBytes(data.mid(match.capturedLength()));
    if (!bytes)
        return std::nullopt;
    if (match.captured(1).compare(QStringLiteral("(2)"), Qt::CaseInsensitive) != 0)
        return value; // kept as it stands; the program reads no other type
    // Windows' editor stores expandable strings as UTF-16LE, the old one in the ANSI code page.
    auto text = legacy ? std::optional(fromWin1251(*bytes)) : decodedText(QStringDecoder::Utf16LE, *bytes);
    // The decoder holds an odd last byte back for more input and reports no error, so the length
    // is checked as well.
    if (!text || (!legacy && bytes->size() % 2 != 0))
        return std::nullopt;
    // The stored terminator is not part of the text; formatValueData adds one again.
    while (text->endsWith(QChar(0)))
        text->chop(1);
    value.type = RegistryValue::Type::ExpandString;
    value.text = *text;
    return value;
}

QString formatValueData(const RegistryValue &value)
{
    switch (value.type) {
    case RegistryValue::Type::String:
        return quoted(value.text);
    case RegistryValue::Type::Number:
        // Padded to eight digits: 255 becomes dword:000000ff.
        return QStringLiteral("dword:%1").arg(value.number, 8, 16, QChar(u'0'));
    case RegistryValue::Type::ExpandString: {
        QStringList bytes;
        // The extra character is the terminating null, so "A" becomes hex(2):41,00,00,00. Without
        // the step through uchar a byte of 80 or more could widen to eight digits.
        for (const char byte : QByteArrayView(reinterpret_cast<const char *>(value.text.utf16()),
                                              (value.text.size() + 1) * 2))
            bytes << QStringLiteral("%1").arg(uint(uchar(byte)), 2, 16, QChar(u'0'));
        return QStringLiteral("hex(2):") + bytes.join(u',');
    }
    // A RegistryValue does not hold the data of other types, so there is nothing to write here.
    case RegistryValue::Type::Other:
        break;
    }
    return {};
}

} // namespace platform::registrytext
