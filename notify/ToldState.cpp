/*
 * Stores the told state as lines of text, each a word, a space and its data: a moment after
 * "watched", a key after "told", a moment and then a key after "off". Reading passes over a line
 * with another word, and a told or put-off line whose date does not parse, so one damaged line
 * does not cost the rest. Moments are written in UTC, and forgetting goes by the day that begins a
 * key.
 */
#include "notify/ToldState.h"

#include "platform/files/Files.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr qint64 largestState = 4 * 1024 * 1024;
const QString watchedWord = QStringLiteral("watched");
const QString toldWord = QStringLiteral("told");
const QString putOffWord = QStringLiteral("off");

// An alert's key begins with its day.
QDate dateOfKey(const QString &key)
{
    return QDate::fromString(key.section(u' ', 0, 0), Qt::ISODate);
}

QDateTime momentOf(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}
} // namespace

void ToldState::forgetBefore(QDate date)
{
    // An invalid QDate sorts before a valid one, so a key without a readable day is forgotten too.
    erase_if(told, [&](const QString &key) { return dateOfKey(key) < date; });
    erase_if(putOff, [&](const PutOff &off) { return dateOfKey(off.key) < date; });
}

ToldState ReadToldState(const QString &file)
{
    ToldState state;
    QByteArray bytes;
    try {
        bytes = platform::ReadWholeFile(file, largestState);
    } catch (const platform::FileError &) {
        return state;
    }
    for (const QString &line : QString::fromUtf8(bytes).split(u'\n')) {
        const QString word = line.section(u' ', 0, 0);
        // Everything after the first space, so a key keeps its own spaces: "told 2024-05-01 a b"
        // gives the key "2024-05-01 a b".
        const QString rest = line.section(u' ', 1);
        if (word == watchedWord)
            state.watched = momentOf(rest);
        else if (word == toldWord && dateOfKey(rest).isValid())
            state.told.insert(rest);
        else if (word == putOffWord && momentOf(rest.section(u' ', 0, 0)).isValid())
            state.putOff << PutOff{rest.section(u' ', 1), momentOf(rest.section(u' ', 0, 0))};
    }
    return state;
}

bool WriteToldState(const QString &file, const ToldState &state)
{
    QString text;
    if (state.watched.isValid())
        text += watchedWord + u' ' + state.watched.toUTC().toString(Qt::ISODate) + u'\n';
    // QSet has no fixed order, so these lines may change places between runs; reading does not
    // depend on it.
    for (const QString &key : state.told)
        text += toldWord + u' ' + key + u'\n';
    for (const PutOff &off : state.putOff)
        text += putOffWord + u' ' + off.moment.toUTC().toString(Qt::ISODate) + u' ' + off.key + u'\n';
    const QString folder = QFileInfo(file).path();
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder))
            return false;
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    try {
        platform::ReplaceFileThroughHidden(file, text.toUtf8(), u"deloplan");
        return true;
    } catch (const platform::FileError &) {
        return false;
    }
}
