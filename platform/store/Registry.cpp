#include "platform/store/Registry.h"

#include "platform/files/Files.h"
#include "platform/files/WriteLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <utility>

namespace platform {

namespace {

struct StoreContent {
    QByteArray bytes;
    std::optional<QString> readFailure;
    RegistryDocument document;
};

// A missing file is an empty store.
StoreContent readStore(const QString &storeFile)
{
    StoreContent content;
    if (!QFileInfo(storeFile).exists())
        return content;
    try {
        content.bytes = ReadWholeFile(storeFile);
    } catch (const FileError &error) {
        content.readFailure = QString::fromStdString(error.what());
        return content;
    }
    content.document = RegistryDocument::parse(content.bytes);
    return content;
}

// A planner's settings are private: folders made for the store are the user's alone.
void makeFolders(const QString &folder)
{
    try {
        MakePrivateFolders(folder);
    } catch (const FileError &error) {
        throw RegistryError(QString::fromStdString(error.what()));
    }
}

// A file that cannot be written or locked is a failed write of the store operation.
template <typename FileOperation>
auto asRegistryFailure(FileOperation operation)
{
    try {
        return operation();
    } catch (const FileError &error) {
        throw RegistryError(QString::fromStdString(error.what()));
    }
}

// The store's own temporary files: a save killed before its rename leaves one, which the next
// save clears; nothing else beside the store (a user's copy of it, say) is ever removed.
constexpr QStringView savingTag = u"saving";

void replace(const QString &name, const QByteArray &bytes)
{
    asRegistryFailure([&] { ReplaceFileThroughHidden(name, bytes, savingTag); });
}

void removeKilledSaves(const QString &name)
{
    RemoveUnfinishedReplacements(name, savingTag);
}

RegistryValue stringValue(const QString &text)
{
    return {RegistryValue::Type::String, text, 0};
}

RegistryValue numberValue(std::int32_t number)
{
    return {RegistryValue::Type::Number, {}, quint32(number)};
}

QString writeId(const QString &key, const QString &name)
{
    return (key + u'\n' + name).toCaseFolded();
}

} // namespace

RegistryError::RegistryError(const QString &message) : std::runtime_error(message.toStdString()) {}

Registry::Registry(const QString &storeFile) : m_storeFile(storeFile) {}

void Registry::refresh()
{
    // With writes held, the view already holds them; the file is read again when they are applied.
    if (!m_writes.isEmpty())
        return;
    StoreContent content = readStore(m_storeFile);
    m_viewBroken = content.readFailure || content.document.state() == RegistryDocument::State::Unparsable;
    m_view = std::move(content.document);
}

bool Registry::KeyExists(const QString &key)
{
    refresh();
    return m_viewBroken || m_view.keyExists(key);
}

bool Registry::OpenKeyReadOnly(const QString &key)
{
    CloseKey();
    refresh();
    if (m_viewBroken)
        throw RegistryError(m_storeFile + QStringLiteral(": the store cannot be read"));
    if (!m_view.keyExists(key))
        return false;
    m_openKey = key;
    m_openForWriting = false;
    return true;
}

bool Registry::OpenKey(const QString &key, bool canCreate)
{
    CloseKey();
    refresh();
    if (m_viewBroken) {
        // What this operation writes goes into a fresh store; the broken file is kept aside.
        m_view = RegistryDocument();
        m_viewBroken = false;
    }
    if (!m_view.keyExists(key)) {
        if (!canCreate)
            return false;
        m_view.addKey(key);
        m_writes << Write{key, {}, std::nullopt};
    }
    m_openKey = key;
    m_openForWriting = true;
    return true;
}

void Registry::CloseKey()
{
    m_openKey.reset();
    m_openForWriting = false;
}

bool Registry::ValueExists(const QString &name) const
{
    return m_openKey && m_view.value(*m_openKey, name).has_value();
}

RegistryValue Registry::openValue(const QString &name) const
{
    const auto value = m_openKey ? m_view.value(*m_openKey, name) : std::nullopt;
    if (!value)
        throw RegistryError(name + QStringLiteral(": no such value"));
    return *value;
}

QString Registry::ReadString(const QString &name) const
{
    const RegistryValue value = openValue(name);
    if (value.type != RegistryValue::Type::String && value.type != RegistryValue::Type::ExpandString)
        throw RegistryError(name + QStringLiteral(": not a string"));
    return value.text;
}

std::int32_t Registry::ReadInteger(const QString &name) const
{
    const RegistryValue value = openValue(name);
    if (value.type != RegistryValue::Type::Number)
        throw RegistryError(name + QStringLiteral(": not a number"));
    return std::int32_t(value.number);
}

bool Registry::ReadBool(const QString &name) const
{
    return ReadInteger(name) != 0;
}

void Registry::write(const QString &name, const RegistryValue &value)
{
    if (!m_openKey || !m_openForWriting)
        throw RegistryError(name + QStringLiteral(": no key is open for writing"));
    m_view.setValue(*m_openKey, name, value);
    m_writes << Write{*m_openKey, name, value};
}

void Registry::WriteString(const QString &name, const QString &value)
{
    write(name, stringValue(value));
}

void Registry::WriteInteger(const QString &name, std::int32_t value)
{
    write(name, numberValue(value));
}

void Registry::WriteBool(const QString &name, bool value)
{
    write(name, numberValue(value ? 1 : 0));
}

void Registry::CommitWrites()
{
    if (m_writes.isEmpty())
        return;
    applyToStore(std::exchange(m_writes, {}));
}

// What the program wrote must come back from the very bytes that go to the file, or the save
// fails: a file that swallowed a written line would otherwise lose it at the next start.
void Registry::checkReadsBack(const QByteArray &bytes, const QList<Write> &writes) const
{
    const RegistryDocument written = RegistryDocument::parse(bytes);
    QSet<QString> checked; // only the last write of a value counts
    for (auto write = writes.crbegin(); write != writes.crend(); ++write) {
        const bool fine = write->value ? checked.contains(writeId(write->key, write->name))
                                             || written.value(write->key, write->name) == *write->value
                                       : written.keyExists(write->key);
        if (!fine)
            throw RegistryError(m_storeFile + QStringLiteral(": ") + write->key + u'\\' + write->name
                                + QStringLiteral(" does not read back as written"));
        if (write->value)
            checked << writeId(write->key, write->name);
    }
}

void Registry::applyToStore(const QList<Write> &writes)
{
    makeFolders(QFileInfo(m_storeFile).absolutePath());
    const WriteLock lock = asRegistryFailure([&] { return WriteLock(m_storeFile + QStringLiteral(".lock")); });
    StoreContent current = readStore(m_storeFile);
    if (current.readFailure)
        throw RegistryError(*current.readFailure);
    if (current.document.state() == RegistryDocument::State::Unparsable) {
        removeKilledSaves(m_storeFile + QStringLiteral(".bad"));
        replace(m_storeFile + QStringLiteral(".bad"), current.bytes);
        current.document = RegistryDocument();
    }
    for (const Write &write : writes) {
        const bool applied = write.value ? current.document.setValue(write.key, write.name, *write.value)
                                         : current.document.addKey(write.key);
        if (!applied)
            throw RegistryError(m_storeFile + QStringLiteral(": ") + write.key + u'\\' + write.name
                                + QStringLiteral(" cannot be written so that it reads back"));
    }
    const QByteArray bytes = current.document.serialize();
    checkReadsBack(bytes, writes);
    removeKilledSaves(m_storeFile);
    replace(m_storeFile, bytes);
    m_view = std::move(current.document);
    m_viewBroken = false;
}

} // namespace platform
