// The store file's reader and writer on any bytes. A text that parses must write back to a text
// that parses to the same store (written again, the same text). A value set in it must read back
// as it was set, from the written bytes, while every other line stays as it stood and the values
// beside it read as before; a value that cannot be set so leaves the text as it was.
#include "platform/store/RegistryDocument.h"

#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {

const QStringList keys{QStringLiteral("Software\\Zandrix\\Morvella\\0.3"), QStringLiteral("Software\\Zandrix\\Morvella"),
                       QStringLiteral("Software\\New")};
const QStringList neighbours{QStringLiteral("USER"), QStringLiteral("AR"), QStringLiteral("LAST"), QStringLiteral("X")};

// The value the input's last bytes choose, so that odd names and texts reach the writer too.
platform::RegistryValue valueFrom(const QByteArray &bytes)
{
    platform::RegistryValue value;
    const std::uint8_t kind = bytes.isEmpty() ? 0 : std::uint8_t(bytes.back());
    // Line breaks and other control characters have no place in one line of the store's text;
    // the program's strings (a name typed in a line edit, versions) hold none.
    QString text;
    for (const QChar c : QString::fromUtf8(bytes.right(24)))
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            text += c;
    switch (kind % 3) {
    case 0:
        value.type = platform::RegistryValue::Type::String;
        value.text = text;
        break;
    case 1:
        value.type = platform::RegistryValue::Type::ExpandString;
        value.text = text;
        break;
    default:
        value.type = platform::RegistryValue::Type::Number;
        value.number = quint32(bytes.size()) * 2654435761u;
        break;
    }
    return value;
}

// The lines of `before` missing from `after` (matched in order) are one run that names `name`:
// the line the value replaced.
bool keptLinesSurvive(const QByteArray &before, const QByteArray &after, const QString &name)
{
    const QList<QByteArray> old = before.split('\n'), now = after.split('\n');
    qsizetype matched = 0, firstDropped = -1, lastDropped = -1;
    for (qsizetype i = 0; i < old.size(); ++i) {
        qsizetype j = matched;
        while (j < now.size() && now[j] != old[i])
            ++j;
        if (j < now.size()) {
            matched = j + 1;
            continue;
        }
        if (firstDropped < 0)
            firstDropped = i;
        else if (lastDropped != i - 1)
            return false;
        lastDropped = i;
    }
    return firstDropped < 0 || QString::fromUtf8(old[firstDropped]).contains(u'"' + name + u'"', Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    platform::RegistryDocument document = platform::RegistryDocument::parse(bytes);
    if (document.state() != platform::RegistryDocument::State::Parsed)
        return 0;
    const QByteArray written = document.serialize();
    const platform::RegistryDocument again = platform::RegistryDocument::parse(written);
    if (again.state() != platform::RegistryDocument::State::Parsed || again.serialize() != written)
        std::abort();

    // Value names are the program's own: letters and digits.
    QString name;
    for (const char c : bytes.left(12))
        if (QChar::fromLatin1(c).isLetterOrNumber())
            name += QChar::fromLatin1(c);
    const QString key = keys[bytes.isEmpty() ? 0 : std::uint8_t(bytes[0]) % keys.size()];
    const platform::RegistryValue value = valueFrom(bytes);
    // Text the writer cannot hold (a lone surrogate, say) is not for this check.
    if (name.isEmpty() || QString::fromUtf8(name.toUtf8()) != name || QString::fromUtf8(value.text.toUtf8()) != value.text)
        return 0;
    if (!document.setValue(key, name, value)) {
        if (document.serialize() != written)
            std::abort();
        return 0;
    }
    const QByteArray changed = document.serialize();
    const platform::RegistryDocument reread = platform::RegistryDocument::parse(changed);
    if (reread.state() != platform::RegistryDocument::State::Parsed || reread.value(key, name) != value
        || !keptLinesSurvive(written, changed, name))
        std::abort();
    for (const QString &otherKey : keys)
        for (const QString &neighbour : neighbours)
            if ((otherKey != key || neighbour.compare(name, Qt::CaseInsensitive) != 0)
                && reread.value(otherKey, neighbour) != again.value(otherKey, neighbour))
                std::abort();
    return 0;
}
