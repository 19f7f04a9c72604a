#include "platform/text/Win1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace platform {

namespace {

// ICU's converter, which Debian's Qt uses; glibc's iconv rejects 0x98 and cannot serve.
constexpr const char codecName[] = "Windows-1251";

// Opening an ICU converter costs far more than converting a line, and the check of typed text
// converts character by character: one converter of each kind serves every call.
QStringDecoder &decoder()
{
    thread_local QStringDecoder shared(codecName);
    shared.resetState();
    return shared;
}

QStringEncoder &encoder()
{
    thread_local QStringEncoder shared(codecName);
    shared.resetState();
    return shared;
}

// Windows-1251 is ASCII below 0x80. Texts that stay there (versions, empty days, Latin notes)
// need no ICU converter, whose opening maps a megabyte of ICU into every quiet log-on.
bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return uchar(byte) < 0x80; });
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar character) { return character.unicode() < 0x80; });
}

} // namespace

QString FromWin1251(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return decoder().decode(bytes);
}

QByteArray ToWin1251(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    return encoder().encode(text);
}

QString UnencodableInWin1251(QStringView text)
{
    QString refused;
    if (FromWin1251(ToWin1251(text)) == text)
        return refused;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.mid(i, length);
        const bool roundTrips = FromWin1251(ToWin1251(character)) == character;
        if (!roundTrips && !refused.contains(character))
            refused += character;
        i += length;
    }
    return refused;
}

} // namespace platform
