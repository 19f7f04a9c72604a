/*
 * Counts a short write as a failure and flushes so buffered errors surface.
 */
#include "platform/files/FileWrite.h"

#include <QFileDevice>

namespace platform {

bool WriteAll(QFileDevice &file, QByteArrayView bytes)
{
    return file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
}

} // namespace platform
