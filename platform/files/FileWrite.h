#pragma once
// How the file functions write their bytes. This file's definition is alone in its object file,
// so a program can link another one in its place (the tests link one that fails like a full
// disk) without the installed program carrying it.
#include <QByteArrayView>

class QFileDevice;

namespace platform {

// Writes everything and flushes it; false on any failure, with the file's error set.
bool WriteAll(QFileDevice &file, QByteArrayView bytes);

} // namespace platform
