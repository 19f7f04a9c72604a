#include "platform/RegistryDocument.h"

#include "platform/Win1251.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace platform {

namespace {

const QString currentHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString legacyHeader = QStringLiteral("REGEDIT4");
const QString hiveName = QStringLiteral("HKEY_CURRENT_USER");

bool sameName(const QString &a, const QString &b)
{
    return !a.isNull() && !b.isNull() && a.compare(b, Qt::CaseInsensitive) == 0;
}

QString normalKey(const QString &key)
{
    qsizetype from = 0, to = key.size();
    while (from < to && key[from] == u'\\')
        ++from;
    while (to > from && key[to - 1] == u'\\')
        --to;
    return key.mid(from, to - from);
}

std::optional<QString> decoded(QStringDecoder decoder, QByteArrayView bytes)
{
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The text of the file, or nothing when it is in none of the export encodings.
std::optional<QString> decodeStore(const QByteArray &bytes, bool &legacy)
{
    legacy = false;
    if (bytes.startsWith("\xFF\xFE"))
        return decoded(QStringDecoder(QStringDecoder::Utf16LE), QByteArrayView(bytes).sliced(2));
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : bytes;
    const qsizetype lineEnd = text.indexOf('\n');
    if (text.first(lineEnd < 0 ? text.size() : lineEnd).trimmed() == legacyHeader.toLatin1()) {
        legacy = true;
        return fromWin1251(text);
    }
    return decoded(QStringDecoder(QStringDecoder::Utf8), text);
}

// A quoted string with \\ and \" escaped, starting at `pos`; `pos` ends after its closing quote.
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
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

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

std::optional<RegistryValue> parseData(QStringView data, bool legacy)
{
    RegistryValue value;
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        const auto text = readQuoted(data, pos);
        if (!text || pos != data.size())
            return std::nullopt;
        value.type = RegistryValue::Type::String;
        value.text = *text;
        return value;
    }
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
    const auto bytes = hexBytes(data.mid(match.capturedLength()));
    if (!bytes)
        return std::nullopt;
    if (match.captured(1).compare(QStringLiteral("(2)"), Qt::CaseInsensitive) != 0)
        return value; // kept as it stands; the program reads no other type
    // Windows' editor stores expandable strings as UTF-16LE, the old one in the ANSI code page.
    auto text = legacy ? std::optional(fromWin1251(*bytes)) : decoded(QStringDecoder(QStringDecoder::Utf16LE), *bytes);
    if (!text || (!legacy && bytes->size() % 2 != 0))
        return std::nullopt;
    while (text->endsWith(QChar(0)))
        text->chop(1);
    value.type = RegistryValue::Type::ExpandString;
    value.text = *text;
    return value;
}

QString formatData(const RegistryValue &value)
{
    switch (value.type) {
    case RegistryValue::Type::String:
        return quoted(value.text);
    case RegistryValue::Type::Number:
        return QStringLiteral("dword:%1").arg(value.number, 8, 16, QChar(u'0'));
    case RegistryValue::Type::ExpandString: {
        QStringList bytes;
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

// A hex value wraps onto further lines, each but the last ending in a backslash.
bool continues(QStringView line)
{
    static const QRegularExpression wrappedHex(QStringLiteral(R"(^\s*"(?:[^"\\]|\\.)*"\s*=\s*hex.*\\\s*$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    return wrappedHex.match(line).hasMatch();
}

} // namespace

RegistryDocument RegistryDocument::parse(const QByteArray &bytes)
{
    RegistryDocument document;
    bool legacy = false;
    const auto text = decodeStore(bytes, legacy);
    if (!text) {
        document.m_state = State::Unparsable;
        return document;
    }
    document.parseLines(*text, legacy);
    const auto header = std::find_if(document.m_lines.begin(), document.m_lines.end(),
                                     [](const Line &line) { return !line.text.trimmed().isEmpty(); });
    if (header == document.m_lines.end()) {
        if (!bytes.isEmpty())
            document.m_state = State::Unparsable;
        document.m_lines.clear();
        return document;
    }
    if (header->text.trimmed() != (legacy ? legacyHeader : currentHeader)) {
        document.m_state = State::Unparsable;
        document.m_lines.clear();
        return document;
    }
    if (!legacy)
        return document;
    // Written back as UTF-8 it is a current export: its expandable strings become UTF-16LE.
    header->text = currentHeader;
    for (Line &line : document.m_lines)
        if (line.kind == Line::Kind::Value && line.value.type == RegistryValue::Type::ExpandString)
            line.text = quoted(line.name) + u'=' + formatData(line.value);
    return document;
}

void RegistryDocument::parseLines(const QString &text, bool legacy)
{
    QStringList physical = text.split(u'\n');
    if (!physical.isEmpty() && physical.last().isEmpty())
        physical.removeLast();
    for (QString &line : physical)
        if (line.endsWith(u'\r'))
            line.chop(1);
    for (qsizetype i = 0; i < physical.size(); ++i) {
        Line line;
        line.text = physical[i];
        QString joined = line.text;
        while (continues(physical[i]) && i + 1 < physical.size()) {
            ++i;
            line.text += u'\n' + physical[i];
            joined += physical[i];
        }
        const QString trimmed = joined.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            line.kind = Line::Kind::Section;
            const QString path = trimmed.mid(1, trimmed.size() - 2).trimmed();
            if (path.startsWith(hiveName, Qt::CaseInsensitive)
                && (path.size() == hiveName.size() || path[hiveName.size()] == u'\\'))
                line.key = normalKey(path.mid(hiveName.size()));
        } else if (trimmed.startsWith(u'"')) {
            qsizetype pos = 0;
            const auto name = readQuoted(trimmed, pos);
            const qsizetype equals = name ? trimmed.indexOf(u'=', pos) : -1;
            const auto value = equals >= 0 && trimmed.mid(pos, equals - pos).trimmed().isEmpty()
                                   ? parseData(QStringView(trimmed).mid(equals + 1).trimmed(), legacy)
                                   : std::nullopt;
            if (value) {
                line.kind = Line::Kind::Value;
                line.name = *name;
                line.value = *value;
            }
        }
        m_lines << line;
    }
}

QList<QString> RegistryDocument::keysOfLines() const
{
    QList<QString> keys;
    QString current;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Kind::Section)
            current = line.key;
        keys << current;
    }
    return keys;
}

bool RegistryDocument::keyExists(const QString &key) const
{
    const QString wanted = normalKey(key);
    for (const Line &line : m_lines)
        if (line.kind == Line::Kind::Section && !line.key.isNull()
            && (sameName(line.key, wanted) || line.key.startsWith(wanted + u'\\', Qt::CaseInsensitive)))
            return true;
    return false;
}

qsizetype RegistryDocument::findValue(const QString &key, const QString &name) const
{
    const QList<QString> keys = keysOfLines();
    const QString wanted = normalKey(key);
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i)
        if (m_lines[i].kind == Line::Kind::Value && sameName(keys[i], wanted) && sameName(m_lines[i].name, name))
            return i;
    return -1;
}

std::optional<RegistryValue> RegistryDocument::value(const QString &key, const QString &name) const
{
    const qsizetype index = findValue(key, name);
    if (index < 0)
        return std::nullopt;
    return m_lines[index].value;
}

qsizetype RegistryDocument::endOfKey(const QString &key) const
{
    const QList<QString> keys = keysOfLines();
    const QString wanted = normalKey(key);
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i)
        if (sameName(keys[i], wanted) && !m_lines[i].text.trimmed().isEmpty())
            return i;
    return -1;
}

void RegistryDocument::addKey(const QString &key)
{
    if (endOfKey(key) >= 0)
        return;
    if (m_lines.isEmpty())
        m_lines << Line{Line::Kind::Other, currentHeader, {}, {}, {}};
    if (!m_lines.last().text.trimmed().isEmpty())
        m_lines << Line{};
    const QString path = normalKey(key);
    m_lines << Line{Line::Kind::Section, u'[' + hiveName + u'\\' + path + u']', path, {}, {}};
}

void RegistryDocument::setValue(const QString &key, const QString &name, const RegistryValue &value)
{
    qsizetype index = findValue(key, name);
    if (index < 0) {
        addKey(key);
        index = endOfKey(key) + 1;
        m_lines.insert(index, Line{Line::Kind::Value, {}, {}, name, {}});
    }
    Line &line = m_lines[index];
    line.value = value;
    line.text = quoted(line.name) + u'=' + formatData(value);
}

QByteArray RegistryDocument::serialize() const
{
    QByteArray bytes;
    for (const Line &line : m_lines)
        bytes += line.text.toUtf8() + '\n';
    return bytes;
}

} // namespace platform
