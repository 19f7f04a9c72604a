#include "tests/support/WriteFaults.h"

#include "platform/files/FileWrite.h"

#include <QFileDevice>
#include <cerrno>

namespace {

qint64 writeBudget = -1; // bytes left before the injected write failure; negative: none

} // namespace

namespace platform {

// The platform's writer, but a write past the budget stops where the disk would be full.
bool WriteAll(QFileDevice &file, QByteArrayView bytes)
{
    if (writeBudget >= 0 && bytes.size() > writeBudget) {
        const qint64 allowed = writeBudget;
        writeBudget = 0;
        file.write(bytes.data(), allowed);
        errno = ENOSPC;
        return false;
    }
    if (writeBudget >= 0)
        writeBudget -= bytes.size();
    return file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
}

void testing::failWritesAfter(qint64 bytes)
{
    writeBudget = bytes;
}

} // namespace platform
