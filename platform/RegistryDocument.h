#pragma once
// The store file's text: the format of registry exports, kept line by line, so that whatever the
// program does not know (other keys and values, comments, malformed lines) is written back
// exactly as it stood.
#include "platform/RegistryValue.h"

#include <QByteArray>
#include <QList>
#include <QString>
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
    // a section names it or a key below it.
    bool keyExists(const QString &key) const;
    std::optional<RegistryValue> value(const QString &key, const QString &name) const;

    // Replaces the value where it stands, or adds it at the end of its key, or adds the key.
    void setValue(const QString &key, const QString &name, const RegistryValue &value);
    void addKey(const QString &key);

    // UTF-8 text with the header of the current export format.
    QByteArray serialize() const;

private:
    struct Line {
        enum class Kind { Other, Section, Value };
        Kind kind = Kind::Other;
        QString text;          // as read; a wrapped hex value keeps its continuation lines
        QString key;           // Section: the path below HKEY_CURRENT_USER, empty for other hives
        QString name;          // Value
        RegistryValue value;   // Value
    };

    void parseLines(const QString &text, bool legacy);
    // Index of the line after which a new value of `key` goes; -1 when the key has no section.
    qsizetype endOfKey(const QString &key) const;
    qsizetype findValue(const QString &key, const QString &name) const;
    // The key each line belongs to (empty for lines outside known sections).
    QList<QString> keysOfLines() const;

    State m_state = State::Parsed;
    QList<Line> m_lines;
};

} // namespace platform
