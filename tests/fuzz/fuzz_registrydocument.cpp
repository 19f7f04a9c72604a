// The store file's reader and writer on any bytes. A text that parses must write back to a text
// that parses to the same store (written again, the same text), and a value set in it must read
// back as it was set.
#include "platform/RegistryDocument.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QString versionKey = QStringLiteral("Software\\Zandrix\\Morvella\\0.3");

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

bool sameValue(const platform::RegistryValue &a, const platform::RegistryValue &b)
{
    return a.type == b.type && a.text == b.text && a.number == b.number;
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
    // A line kept as it stood keeps a stray CR before its end only until the next write, which
    // reads that CR as part of the line end; everything else comes back byte for byte.
    if (again.state() != platform::RegistryDocument::State::Parsed
        || again.serialize() != QByteArray(written).replace("\r\n", "\n"))
        std::abort();

    // Value names are the program's own: letters and digits.
    QString name;
    for (const char c : bytes.left(12))
        if (QChar::fromLatin1(c).isLetterOrNumber())
            name += QChar::fromLatin1(c);
    const platform::RegistryValue value = valueFrom(bytes);
    // Text the writer cannot hold (a lone surrogate, say) is not for this check.
    if (!name.isEmpty() && QString::fromUtf8(name.toUtf8()) == name && QString::fromUtf8(value.text.toUtf8()) == value.text) {
        document.setValue(versionKey, name, value);
        const platform::RegistryDocument reread = platform::RegistryDocument::parse(document.serialize());
        const std::optional<platform::RegistryValue> stored = reread.value(versionKey, name);
        if (reread.state() != platform::RegistryDocument::State::Parsed || !stored || !sameValue(*stored, value))
            std::abort();
    }
    return 0;
}
