#pragma once
// One value of the store file's text: its data as a registry export writes it, and the quoted
// strings that name values and hold text.
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace platform {

struct RegistryValue {
    enum class Type { String, ExpandString, Number, Other };
    Type type = Type::Other;
    QString text;        // String and ExpandString, as stored (never expanded)
    quint32 number = 0;  // Number: a 32-bit registry number
};

// The text of exports, shared by the store file's reader and writer.
namespace registrytext {

// Data after a value's "=": "text", dword:, hex(2): (an expandable string, UTF-16LE or, in a
// REGEDIT4 file, single-byte text) or another hex type, which is kept but not understood.
// Nothing when the data is malformed.
std::optional<RegistryValue> parseValueData(QStringView data, bool legacy);
// The data as Windows' registry editor writes it; an expandable string as UTF-16LE.
QString formatValueData(const RegistryValue &value);

// A quoted string with \\ and \" escaped, starting at `pos`; `pos` ends after its closing quote.
std::optional<QString> readQuoted(QStringView line, qsizetype &pos);
QString quoted(const QString &text);

// Text in that encoding, or nothing when the bytes are not valid in it.
std::optional<QString> decodedText(QStringDecoder::Encoding encoding, QByteArrayView bytes);

} // namespace registrytext

} // namespace platform
