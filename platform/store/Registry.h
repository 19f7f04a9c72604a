#pragma once
// The current user's part of the registry, kept in a store file in the format of registry
// exports; the caller names the file. Key paths are below HKEY_CURRENT_USER; key and value
// names compare case-insensitively and keep their case.
//
// Reads see the file as it is when a key is opened. Writes are held until CommitWrites, which
// ends a store operation: under a lock it reads the file again, applies only the values this
// operation wrote and replaces the file atomically, so another running instance loses nothing
// and a killed save leaves the old file or the new one, whole.
#include "platform/store/RegistryDocument.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace platform {

// A value of the wrong type, a store that cannot be read or parsed, or a write that failed.
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(const QString &message);
};

class Registry {
public:
    // The store file need not exist yet: the first write makes it, and its folders.
    explicit Registry(const QString &storeFile);

    // Never raises: a store that cannot be read or parsed has every key.
    bool KeyExists(const QString &key);
    // False, with no key open, when the key is missing; raises when the store cannot be read or
    // parsed.
    bool OpenKeyReadOnly(const QString &key);
    // For writing; false when the key is missing and may not be created.
    bool OpenKey(const QString &key, bool canCreate);
    // One key is open at a time: opening another closes this one.
    void CloseKey();

    bool ValueExists(const QString &name) const;
    QString ReadString(const QString &name) const; // a plain or expandable string, as stored
    std::int32_t ReadInteger(const QString &name) const;
    bool ReadBool(const QString &name) const;      // a number; any but 0 is true

    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, std::int32_t value);
    void WriteBool(const QString &name, bool value);

    // Brings this operation's writes to the file together. An unparsable file is first copied
    // beside itself with ".bad" appended and then replaced by a fresh store; a file that cannot
    // be read is never replaced. Held writes are dropped on failure as well as on success.
    void CommitWrites();

private:
    struct Write {
        QString key;
        QString name;                       // null for the creation of the key
        std::optional<RegistryValue> value;
    };

    void refresh();
    RegistryValue openValue(const QString &name) const;
    void write(const QString &name, const RegistryValue &value);
    void applyToStore(const QList<Write> &writes);
    void checkReadsBack(const QByteArray &bytes, const QList<Write> &writes) const;

    QString m_storeFile;
    RegistryDocument m_view;
    bool m_viewBroken = false; // the file could not be read or parsed
    QList<Write> m_writes;
    std::optional<QString> m_openKey;
    bool m_openForWriting = false;
};

} // namespace platform
