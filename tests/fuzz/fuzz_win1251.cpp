// The Windows-1251 conversion: any bytes decode and encode back to themselves, and any text is
// either stored exactly or has the characters that cannot be stored named.
#include "platform/text/Win1251.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QString text = platform::FromWin1251(bytes);
    if (platform::ToWin1251(text) != bytes || !platform::UnencodableInWin1251(text).isEmpty())
        std::abort();

    const QString typed = QString::fromUtf8(bytes);
    const QString refused = platform::UnencodableInWin1251(typed);
    const bool storedExactly = platform::FromWin1251(platform::ToWin1251(typed)) == typed;
    if (refused.isEmpty() != storedExactly)
        std::abort();
    for (QChar character : refused)
        if (!typed.contains(character))
            std::abort();
    return 0;
}
