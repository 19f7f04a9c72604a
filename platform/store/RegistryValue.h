#pragma once
// One value of the store file's text: its data as a registry export writes it, and the Quoted
// strings that name values and hold text. The data is read as Windows' registry editor imports
// it: a comment after the data, a trailing comma in a hex list, a hex list continued on further
// lines after a "\" that follows a comma.
#include <QByteArray>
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

    friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

// The text of exports, shared by the store file's reader and writer.
namespace registrytext {

// How one line of a comma-separated hex list ends; Skipped: a blank or comment line within it.
enum class HexLineEnd { Complete, Continues, Skipped, Invalid };

// The data after a value's "=" on the value's own line.
struct ValueData {
    enum class Kind { Invalid, Deletion, Value, HexList };
    Kind kind = Kind::Invalid;
    RegistryValue value;      // Value
    quint32 hexType = 3;      // HexList: the registry type, hex: being 3 (binary)
    QByteArray bytes;         // HexList: the bytes read so far
    bool continues = false;   // HexList: more bytes follow on the next line that holds any
};

// "-" (the value is deleted), "text", dword:, or hex: / hex(type): with the first line of its list.
ValueData ReadValueData(QStringView data);
// Adds the bytes of a further line of a hex list ("  de,ad,\" or "  be,ef ;note"). A line that
// does not start with a hex digit ends the list as a failure.
HexLineEnd ReadContinuedHexLine(QStringView line, QByteArray &bytes);
// A whole hex list as the program reads it: hex(2) an expandable string (UTF-16LE or, in a
// REGEDIT4 file, single-byte text), any other type kept but not understood. Nothing when an
// expandable string's bytes are no text.
std::optional<RegistryValue> HexValue(quint32 type, const QByteArray &bytes, bool legacy);

// The data as Windows' registry editor writes it; an expandable string as UTF-16LE.
QString FormatValueData(const RegistryValue &value);

// A Quoted string with \\ and \" escaped, starting at `pos`; `pos` ends after its closing quote.
std::optional<QString> ReadQuoted(QStringView line, qsizetype &pos);
QString Quoted(const QString &text);

// Text in that encoding, or nothing when the bytes are not valid in it.
std::optional<QString> DecodedText(QStringDecoder::Encoding encoding, QByteArrayView bytes);

// Blanks as the registry editor skips them: spaces and tabs.
qsizetype SkipBlanks(QStringView text, qsizetype pos);
// True when only blanks, or blanks and a comment, are left from `pos` on.
bool OnlyCommentFrom(QStringView text, qsizetype pos);

} // namespace registrytext

} // namespace platform
