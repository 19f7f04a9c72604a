/*
 * Picks a short Russian phrase for a file error, first by the cause the platform layer names and,
 * for a system error, by its errno value.
 */
#include "records/FileReasons.h"

#include "platform/files/Files.h"

#include <cerrno>

namespace {

QString systemReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("файла нет");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диске нет места");
    case EROFS:
        return QStringLiteral("диск только для чтения");
    case ENOTDIR:
        return QStringLiteral("в пути к файлу не папка");
    default:
        // Any other error gets the system's own text, which may not be in Russian.
        return qt_error_string(error);
    }
}

} // namespace

QString ReasonOf(const platform::FileError &error)
{
    using Cause = platform::FileError::Cause;
    // There is no default case: a cause without a phrase here would end in the errno text below.
    switch (error.cause()) {
    case Cause::NotAFile:
        return QStringLiteral("на месте файла не обычный файл");
    case Cause::TooLarge:
        return QStringLiteral("файл больше 16 МБ");
    case Cause::ReadOnly:
        return QStringLiteral("файл защищён от записи");
    case Cause::LockHeld:
        return QStringLiteral("записи долго пишет другая запущенная копия программы");
    case Cause::System:
        break;
    }
    return systemReason(error.systemError());
}
