#include "platform/store/RegistryDocument.h"

#include "platform/store/RegistryValue.h"
#include "platform/text/Win1251.h"

#include <algorithm>

namespace platform {

using namespace registrytext;

namespace {

const QString currentHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString legacyHeader = QStringLiteral("REGEDIT4");
const QString hiveName = QStringLiteral("HKEY_CURRENT_USER");

bool sameName(const QString &a, const QString &b)
{
    return !a.isNull() && !b.isNull() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key itself or one below it.
bool isWithin(const QString &key, const QString &ancestor)
{
    return sameName(key, ancestor)
           || (!key.isNull() && !ancestor.isNull() && key.size() > ancestor.size()
               && key[ancestor.size()] == u'\\' && key.startsWith(ancestor, Qt::CaseInsensitive));
}

// Never null: the empty path is the hive's own key.
QString normalKey(QStringView key)
{
    qsizetype from = 0, to = key.size();
    while (from < to && key[from] == u'\\')
        ++from;
    while (to > from && key[to - 1] == u'\\')
        --to;
    QString path = key.sliced(from, to - from).toString();
    return path.isNull() ? QStringLiteral("") : path;
}

// The path below HKEY_CURRENT_USER; null for a key of another hive.
QString currentUserPath(QStringView path)
{
    if (!path.startsWith(hiveName, Qt::CaseInsensitive)
        || (path.size() > hiveName.size() && path[hiveName.size()] != u'\\'))
        return {};
    return normalKey(path.sliced(hiveName.size()));
}

// Lines end in CR LF, LF or a lone CR, as the registry editor reads them.
QList<QStringView> physicalLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines << text.sliced(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.sliced(start);
    return lines;
}

template <typename Text>
qsizetype lineEnd(const Text &text)
{
    const auto end = std::find_if(text.begin(), text.end(), [](auto c) { return c == '\n' || c == '\r'; });
    return end - text.begin();
}

// The text of the file, or nothing when it is in none of the export encodings. The header tells
// the format whatever the encoding: a REGEDIT4 file saved as UTF-16 is still the old format.
std::optional<QString> decodeStore(const QByteArray &bytes, bool &legacy)
{
    legacy = false;
    if (bytes.startsWith("\xFF\xFE")) {
        std::optional<QString> text = DecodedText(QStringDecoder::Utf16LE, QByteArrayView(bytes).sliced(2));
        legacy = text && QStringView(*text).first(lineEnd(*text)).trimmed() == legacyHeader;
        return text;
    }
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : bytes;
    if (text.first(lineEnd(text)).trimmed() == legacyHeader.toLatin1()) {
        legacy = true;
        return FromWin1251(text);
    }
    return DecodedText(QStringDecoder::Utf8, text);
}

bool isBlank(const QString &text)
{
    return SkipBlanks(text, 0) == text.size();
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
        if (line.kind == Line::Kind::Value && line.value.type == RegistryValue::Type::ExpandString) {
            line.text = (line.name.isNull() ? QStringLiteral("@") : Quoted(line.name)) + u'='
                        + FormatValueData(line.value);
            line.open = false;
        }
    return document;
}

void RegistryDocument::parseLines(const QString &text, bool legacy)
{
    const QList<QStringView> physical = physicalLines(text);
    for (qsizetype i = 0; i < physical.size(); ++i)
        m_lines << scanLine(physical, i, legacy);
}

// One line as the registry editor reads it, with the further lines a continued hex list takes
// in; `index` ends at the last physical line it took.
RegistryDocument::Line RegistryDocument::scanLine(const QList<QStringView> &physical, qsizetype &index, bool legacy)
{
    const QStringView first = physical[index];
    Line line;
    line.text = first.toString();
    const qsizetype pos = SkipBlanks(first, 0);
    if (pos == first.size())
        return line;
    if (first[pos] == u'[')
        scanKeyLine(first.sliced(pos + 1), line);
    else
        scanValueLine(physical, index, pos, legacy, line);
    return line;
}

void RegistryDocument::scanKeyLine(QStringView rest, Line &line)
{
    // The key runs to the last "]"; a blank straight after "[" makes no key line.
    const qsizetype close = rest.lastIndexOf(u']');
    if (close < 0 || rest.startsWith(u' ') || rest.startsWith(u'\t'))
        return;
    const bool deletion = rest.startsWith(u'-');
    line.kind = deletion ? Line::Kind::KeyDeletion : Line::Kind::Section;
    line.key = currentUserPath(rest.first(close).sliced(deletion ? 1 : 0));
}

void RegistryDocument::scanValueLine(const QList<QStringView> &physical, qsizetype &index, qsizetype pos,
                                     bool legacy, Line &line)
{
    const QStringView first = physical[index];
    QString name;
    if (first[pos] == u'@') {
        ++pos;
    } else {
        const auto quotedName = ReadQuoted(first, pos);
        if (!quotedName)
            return;
        name = *quotedName; // "" names the default value, as "@" does
    }
    pos = SkipBlanks(first, pos);
    if (pos == first.size() || first[pos] != u'=')
        return;
    ValueData data = ReadValueData(first.sliced(pos + 1));
    std::optional<RegistryValue> value;
    switch (data.kind) {
    case ValueData::Kind::Invalid:
        return;
    case ValueData::Kind::Deletion:
        line.kind = Line::Kind::ValueDeletion;
        line.name = name;
        return;
    case ValueData::Kind::Value:
        value = data.value;
        break;
    case ValueData::Kind::HexList:
        if (!continueHexList(physical, index, data, line))
            return;
        value = HexValue(data.hexType, data.bytes, legacy);
        break;
    }
    if (value) {
        line.kind = Line::Kind::Value;
        line.name = name;
        line.value = *value;
    }
}

bool RegistryDocument::continueHexList(const QList<QStringView> &physical, qsizetype &index, ValueData &data,
                                       Line &line)
{
    // After "\" the list goes on at the next line that is neither blank nor a comment; a line
    // that does not start with a hex digit there ends it as a failure, and is lost with it.
    while (data.continues) {
        if (index + 1 == physical.size()) {
            line.open = true; // the end of the file ends the list
            return true;
        }
        const QStringView next = physical[++index];
        line.text += u'\n' + next.toString();
        const HexLineEnd end = ReadContinuedHexLine(next, data.bytes);
        if (end == HexLineEnd::Invalid)
            return false;
        data.continues = end != HexLineEnd::Complete;
    }
    return true;
}

bool RegistryDocument::keyExists(const QString &key) const
{
    const QString wanted = normalKey(key);
    bool exists = false;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Kind::Section && isWithin(line.key, wanted))
            exists = true;
        else if (line.kind == Line::Kind::KeyDeletion && isWithin(wanted, line.key))
            exists = false;
    }
    return exists;
}

std::optional<RegistryValue> RegistryDocument::value(const QString &key, const QString &name) const
{
    const QString wanted = normalKey(key);
    std::optional<RegistryValue> found;
    QString current; // the key the lines go to; null after a deletion or in another hive
    for (const Line &line : m_lines) {
        switch (line.kind) {
        case Line::Kind::Section:
            current = line.key;
            break;
        case Line::Kind::KeyDeletion:
            current = QString();
            if (isWithin(wanted, line.key))
                found.reset();
            break;
        case Line::Kind::Value:
            if (sameName(current, wanted) && sameName(line.name, name))
                found = line.value;
            break;
        case Line::Kind::ValueDeletion:
            if (sameName(current, wanted) && sameName(line.name, name))
                found.reset();
            break;
        case Line::Kind::Other:
            break;
        }
    }
    return found;
}

RegistryDocument::Placement RegistryDocument::placementOf(const QString &key, const QString &name) const
{
    const QString wanted = normalKey(key);
    Placement placement;
    QString current;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Line::Kind::Section)
            current = line.key;
        if (line.kind == Line::Kind::KeyDeletion) {
            current = QString();
            if (isWithin(wanted, line.key))
                placement = {};
        }
        if (!sameName(current, wanted))
            continue;
        if ((line.kind == Line::Kind::Value || line.kind == Line::Kind::ValueDeletion) && sameName(line.name, name))
            placement.valueLine = i;
        if (!isBlank(line.text))
            placement.sectionEnd = i;
    }
    return placement;
}

bool RegistryDocument::insertSection(const QString &key, const QList<Line> &values)
{
    const QString path = normalKey(key);
    QList<Line> block{Line{Line::Kind::Section, u'[' + hiveName + u'\\' + path + u']', path, {}, {}, false}};
    block += values;
    qsizetype at = m_lines.size();
    if (!m_lines.isEmpty() && m_lines.last().open) {
        // A hex list open at the end would take the new key in: the key goes before the section
        // that list belongs to, whose own key line then opens it again.
        const auto owner = std::find_if(m_lines.crbegin(), m_lines.crend(), [](const Line &line) {
            return line.kind == Line::Kind::Section || line.kind == Line::Kind::KeyDeletion;
        });
        if (owner == m_lines.crend())
            return false;
        at = m_lines.crend() - owner - 1;
        block << Line{};
    } else {
        if (m_lines.isEmpty())
            m_lines << Line{Line::Kind::Other, currentHeader, {}, {}, {}, false};
        if (!isBlank(m_lines.last().text))
            block.prepend(Line{});
        at = m_lines.size();
    }
    for (const Line &line : block)
        m_lines.insert(at++, line);
    return true;
}

bool RegistryDocument::addKey(const QString &key)
{
    if (keyExists(key))
        return true;
    const QList<Line> before = m_lines;
    if (insertSection(key, {}) && keyExists(key))
        return true;
    m_lines = before;
    return false;
}

bool RegistryDocument::setValue(const QString &key, const QString &name, const RegistryValue &value)
{
    const QList<Line> before = m_lines;
    const Placement placement = placementOf(key, name);
    // The name keeps the case of the line it replaces.
    const QString storedName = placement.valueLine >= 0 ? m_lines[placement.valueLine].name : name;
    const Line line{Line::Kind::Value, Quoted(storedName) + u'=' + FormatValueData(value), {}, storedName, value, false};
    bool placed = true;
    if (placement.valueLine >= 0)
        m_lines[placement.valueLine] = line;
    else if (placement.sectionEnd >= 0)
        // never after a hex list that would take the new line in
        m_lines.insert(m_lines[placement.sectionEnd].open ? placement.sectionEnd : placement.sectionEnd + 1, line);
    else
        placed = insertSection(key, {line});
    if (placed && this->value(key, name) == value)
        return true;
    m_lines = before;
    return false;
}

QByteArray RegistryDocument::serialize() const
{
    QByteArray bytes;
    for (const Line &line : m_lines)
        bytes += line.text.toUtf8() + '\n';
    return bytes;
}

} // namespace platform
