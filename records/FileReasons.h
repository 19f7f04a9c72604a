#pragma once
// Why a file of the program's could not be read or written, in a few Russian words a user can act
// on: "на диске нет места", "файл больше 16 МБ".
#include <QString>

namespace platform {
class FileError;
}

QString ReasonOf(const platform::FileError &error);
