#include "records/RememberedCopies.h"

#include "platform/files/UserFolders.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace {

const QByteArray heading = "deloplan conflict copies 1";

// Changes closer than this to a listing may share their time with a later change.
constexpr qint64 settledNanoseconds = 2'000'000'000;

// One file a data folder, so that two folders looked at in turn do not take each other's place.
QString rememberedFile(const platform::FolderState &folder)
{
    const QByteArray named = QCryptographicHash::hash(folder.path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return platform::UserCacheFolder() + QStringLiteral("/deloplan/conflict-copies-") + QString::fromLatin1(named);
}

QByteArray stateLine(const platform::FolderState &state)
{
    return QByteArray::number(state.device) + ' ' + QByteArray::number(state.inode) + ' '
           + QByteArray::number(state.entriesChanged) + ' ' + state.path.toUtf8();
}

} // namespace

std::optional<QStringList> RememberedCopyNames(const platform::FolderState &now)
{
    QByteArray bytes;
    try {
        if (!platform::FileExists(rememberedFile(now)))
            return std::nullopt;
        bytes = platform::ReadWholeFile(rememberedFile(now), 1024 * 1024);
    } catch (const platform::FileError &) {
        return std::nullopt;
    }
    QList<QByteArray> lines = bytes.split('\n');
    // Whole or not at all: the heading, the state and an empty last line.
    if (lines.size() < 3 || lines.takeFirst() != heading || lines.takeFirst() != stateLine(now) || !lines.takeLast().isEmpty())
        return std::nullopt;
    QStringList names;
    for (const QByteArray &line : lines)
        names << QString::fromUtf8(line);
    return names;
}

void RememberCopyNames(const platform::FolderState &listed, const QStringList &names)
{
    const qint64 listedAt = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    if (listedAt - listed.entriesChanged < settledNanoseconds)
        return;
    QByteArray bytes = heading + '\n' + stateLine(listed) + '\n';
    for (const QString &name : names) {
        if (name.contains(u'\n'))
            return; // no line holds it
        bytes += name.toUtf8() + '\n';
    }
    try {
        platform::MakePrivateFolders(platform::UserCacheFolder() + QStringLiteral("/deloplan"));
        platform::ReplaceFileThroughHidden(rememberedFile(listed), bytes, u"deloplan");
    } catch (const platform::FileError &) {
        // listed again next time
    }
}
