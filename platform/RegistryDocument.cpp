/*
 * Parses an export into a list of lines, searches that list for keys and values, and writes it
 * back. A line holds its text beside what was understood of it; serialize writes the text alone,
 * so a changed value must have its text rebuilt with it. A value belongs to the nearest section
 * above it, and its place in the list is its one tie to that key, so insertions must land inside
 * the right section. An unparsable file leaves the list empty, so look at the state before writing
 * anything back over the file.
 */
#include "platform/RegistryDocument.h"

#include "platform/RegistryValue.h"
#include "platform/Win1251.h"

#include <QRegularExpression>
#include <algorithm>

namespace platform {

using namespace registrytext;

namespace {

const QString currentHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString legacyHeader = QStringLiteral("REGEDIT4");
const QString hiveName = QStringLiteral("HKEY_CURRENT_USER");

// A null string stands for the key of a line under no known section, so it matches nothing, not
// even another null.
bool sameName(const QString &a, const QString &b)
{
    return !a.isNull() && !b.isNull() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Strips backslashes from both ends and leaves the inner ones: "\Software\App\" becomes
// "Software\App".
QString normalKey(const QString &key)
{
    qsizetype from = 0, to = key.size();
    while (from < to && key[from] == u'\\')
        ++from;
    while (to > from && key[to - 1] == u'\\')
        --to;
    return key.mid(from, to - from);
}

// The text of the file, or nothing when it is in none of the export encodings.
std::optional<QString> decodeStore(const QByteArray &bytes, bool &legacy)
{
    legacy = false;
    if (bytes.startsWith("\xFF\xFE"))
        return decodedText(QStringDecoder::Utf16LE, QByteArrayView(bytes).sliced(2));
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : bytes;
    const qsizetype lineEnd = text.indexOf('\n');
    // The header is plain ASCII, so it can be compared as bytes before the encoding of the rest is
    // known.
    if (text.first(lineEnd < 0 ? text.size() : lineEnd).trimmed() == legacyHeader.toLatin1()) {
        legacy = true;
        return fromWin1251(text);
    }
    return decodedText(QStringDecoder::Utf8, text);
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
    // The header is the first line that is not blank.
    const auto header = std::find_if(document.m_lines.begin(), document.m_lines.end(),
                                     [](const Line &line) { return !line.text.trimmed().isEmpty(); });
    if (header == document.m_lines.end()) {
        // Blank lines or a byte-order mark alone are refused; a file of no bytes stays Parsed.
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
            line.text = quoted(line.name) + u'=' + formatValueData(line.value);
    return document;
}

void RegistryDocument::parseLines(const QString &text, bool legacy)
{
    QStringList physical = text.split(u'\n');
    // Text ending in a line feed splits into one empty piece too many. Kept, it would add a blank
    // line to the file with each load and save.
    if (!physical.isEmpty() && physical.last().isEmpty())
        physical.removeLast();
    // Line ends are reduced to a line feed, which serialize puts back after each line.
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
        // What is neither a bracketed section nor a quoted name with well-formed data stays Other:
        // it is written back but cannot be looked up. That includes a key's default value, which
        // is written with @ for its name.
        const QString trimmed = joined.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            line.kind = Line::Kind::Section;
            // The hive's name must end the path or be followed by a backslash, or a longer name
            // that begins alike would pass. [HKEY_CURRENT_USER\Software\App] gives the key
            // Software\App; sections of other hives, and deletions written
            // [-HKEY_CURRENT_USER\...], keep a null key, so their values are not found.
            const QString path = trimmed.mid(1, trimmed.size() - 2).trimmed();
            if (path.startsWith(hiveName, Qt::CaseInsensitive)
                && (path.size() == hiveName.size() || path[hiveName.size()] == u'\\'))
                line.key = normalKey(path.mid(hiveName.size()));
        } else if (trimmed.startsWith(u'"')) {
            qsizetype pos = 0;
            const auto name = readQuoted(trimmed, pos);
            // Searched from behind the closing quote, so an equals sign inside the name does not
            // count: in "a=b"=dword:1 the one at index 5 is taken, not the one at 2. Only blanks
            // may stand between the quote and the sign.
            const qsizetype equals = name ? trimmed.indexOf(u'=', pos) : -1;
            const auto value = equals >= 0 && trimmed.mid(pos, equals - pos).trimmed().isEmpty()
                                   ? parseValueData(QStringView(trimmed).mid(equals + 1).trimmed(), legacy)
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

// The result has one entry per line, at the same index as in m_lines. A section line counts
// towards its own key, which lets endOfKey find a key without values.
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
    // The prefix compared includes the backslash, so a section Software\Application does not make
    // Software\App exist.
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
    // Searched from the end: where a value is written twice, or its key has several sections, the
    // last one counts, as when the file is imported from top to bottom.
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
    // Blank lines are passed over, so that a new value joins the others of its key and the gap
    // before the next section stays.
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i)
        if (sameName(keys[i], wanted) && !m_lines[i].text.trimmed().isEmpty())
            return i;
    return -1;
}

void RegistryDocument::addKey(const QString &key)
{
    // Asks for a section of the key itself. keyExists is also true when just a key below it has
    // one, and a value would then have no section to go into.
    if (endOfKey(key) >= 0)
        return;
    // An empty document gets the header first, without which parse would refuse the written file.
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
    // Built from the line's own name, so a value already in the file keeps the letter case it was
    // written in.
    line.text = quoted(line.name) + u'=' + formatValueData(value);
}

// No byte-order mark is written; decodeStore takes unmarked text without the old header for UTF-8.
QByteArray RegistryDocument::serialize() const
{
    QByteArray bytes;
    for (const Line &line : m_lines)
        bytes += line.text.toUtf8() + '\n';
    return bytes;
}

} // namespace platform
