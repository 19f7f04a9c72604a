/*
 * Builds the path and arguments of a neighbouring program and hands them to execv, which comes
 * back only on failure.
 */
#include "platform/files/ProgramBeside.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace platform {

QString ReplaceWithProgramBeside(const QString &name, const QStringList &arguments)
{
    // The running file itself, not the link it may have been started through.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (self.isEmpty())
        return QString::fromLocal8Bit(std::strerror(ENOENT));
    const QByteArray program = QFile::encodeName(QFileInfo(self).absolutePath() + u'/' + name);
    std::vector<QByteArray> encoded{program};
    for (const QString &argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    // These pointers lead into the byte arrays of `encoded`, so it is filled completely beforehand
    // and must outlive the call.
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    // execv finds the end of the arguments by this null.
    argv.push_back(nullptr);
    ::execv(program.constData(), argv.data());
    return QFile::decodeName(program) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace platform
