#pragma once
// Day files hold Windows-1251 text, byte for byte: every byte 1–255 maps to one character and
// back, 0x98 included (as U+0098), so a file read and written again keeps its bytes.
#include <QByteArray>
#include <QString>

namespace platform {

QString FromWin1251(QByteArrayView bytes);

// Text that FromWin1251 could have produced encodes back to the same bytes; anything else must
// be checked with UnencodableInWin1251 first, since Windows-1251 would store it changed.
QByteArray ToWin1251(QStringView text);

// Each character of `text` that Windows-1251 cannot hold, once, in order of first appearance.
QString UnencodableInWin1251(QStringView text);

} // namespace platform
