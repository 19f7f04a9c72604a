#pragma once
// The file functions the program uses, on names relative to the working directory.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace platform {

// A file that could not be opened, read or written; the callers report it in their own words.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message);
};

// True for anything of that name but a directory (a link counts by what it points to).
bool fileExists(const QString &name);

// The whole file. Only regular files are read: a FIFO or a device would block, so it fails.
QByteArray readWholeFile(const QString &name);

// Adds bytes at the end, creating the file when missing. A failed append cuts the file back to
// its old length, or removes it when this call created it, so no partial record stays.
void appendToFile(const QString &name, QByteArrayView bytes);

// Replaces the content atomically: the old file stays whole until the new one is complete, and
// the new one keeps the old one's permissions. A read-only file is refused.
void replaceFile(const QString &name, QByteArrayView bytes);

// Regular, non-hidden files of the working directory whose names match the wildcard.
QStringList listFiles(const QString &wildcard);

bool deleteFile(const QString &name);


} // namespace platform
