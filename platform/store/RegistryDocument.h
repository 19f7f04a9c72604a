#pragma once
// The store file's text: the format of registry exports, kept line by line, so that whatever the
// program does not know (other keys and values, comments, malformed lines) is written back
// exactly as it stood. It reads as Windows' registry editor imports such a file: line by line in
// file order, a later value of a name winning over an earlier one, "Name"=- and [-key] deleting
// what came before them.
#include "platform/store/RegistryValue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform {

class RegistryDocument {
public:
    enum class State { Parsed, Unparsable };

    // Bytes as UTF-8, as UTF-16LE after a byte-order mark, or, under a REGEDIT4 header, as
    // Windows-1251. Anything else, or a file without a known header, is Unparsable. No bytes at
    // all is an empty store.
    static RegistryDocument parse(const QByteArray &bytes);

    State state() const { return m_state; }

    // Key paths are below HKEY_CURRENT_USER; names compare case-insensitively. A key exists when
    // a section names it or a key below it, and no later [-key] line deletes it.
    bool keyExists(const QString &key) const;
    std::optional<RegistryValue> value(const QString &key, const QString &name) const;

    // Replaces the last line that sets or deletes the value, or adds it at the end of its key,
    // or adds the key. False, with the text unchanged, when the value would not read back so.
    bool setValue(const QString &key, const QString &name, const RegistryValue &value);
    // False, with the text unchanged, when the key cannot be added so that it exists.
    bool addKey(const QString &key);

    // UTF-8 text with the header of the current export format.
    QByteArray serialize() const;

private:
    struct Line {
        enum class Kind { Other, Section, KeyDeletion, Value, ValueDeletion };
        Kind kind = Kind::Other;
        QString text;          // as read; a continued hex list keeps the lines it took in
        QString key;           // Section, KeyDeletion: the path below HKEY_CURRENT_USER, null for other hives
        QString name;          // Value, ValueDeletion: null for the default value "@"
        RegistryValue value;   // Value
        bool open = false;     // a hex list that takes in the next line, had the file one
    };
    // Where a value of a key goes: the last line that sets or deletes it, else the last line of
    // the key's last section, counting only what no later [-key] line deletes.
    struct Placement {
        qsizetype valueLine = -1;
        qsizetype sectionEnd = -1;
    };

    void parseLines(const QString &text, bool legacy);
    // One line of the store, with the lines a hex list continues on; `index` ends at the last.
    static Line scanLine(const QList<QStringView> &physical, qsizetype &index, bool legacy);
    // After "[": a key, a key deletion, or a line the program does not know.
    static void scanKeyLine(QStringView rest, Line &line);
    // A value line, its name starting at `pos`: a value, a deletion, or a line the program does not know.
    static void scanValueLine(const QList<QStringView> &physical, qsizetype &index, qsizetype pos, bool legacy,
                              Line &line);
    // Takes in the lines a hex list goes on at; false when one of them breaks the list.
    static bool continueHexList(const QList<QStringView> &physical, qsizetype &index, registrytext::ValueData &data,
                                Line &line);
    Placement placementOf(const QString &key, const QString &name) const;
    // Adds a section of `key` holding `values` where nothing that follows takes it in.
    bool insertSection(const QString &key, const QList<Line> &values);

    State m_state = State::Parsed;
    QList<Line> m_lines;
};

} // namespace platform
