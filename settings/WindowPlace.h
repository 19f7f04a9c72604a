#pragma once
// Where a window that may be resized was left, kept in the store beside the designed values (a
// value of the program's own in this version's key, "x,y,width,height"), so that it opens there
// and at that size again.
#include <QRect>
#include <QString>
#include <optional>

namespace platform {
class Registry;
}

// Nothing when no place is kept, when the value does not read as one, or the store cannot be read.
std::optional<QRect> LoadWindowPlace(platform::Registry &registry, const QString &version, const QString &valueName);

// False when the store does not take it.
bool SaveWindowPlace(platform::Registry &registry, const QString &version, const QString &valueName, const QRect &place);
