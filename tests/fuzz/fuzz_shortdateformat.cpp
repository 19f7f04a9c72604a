// The date parser on any text, under the formats of several locales. It must not crash, and a
// date it accepts must be a real day whose name, parsed again, gives the same date (with a
// two-digit year, the same name: only the years of today's century come back as themselves).
#include "platform/text/ShortDateFormat.h"

#include <QLocale>
#include <cstdint>
#include <cstdlib>

namespace {

const platform::ShortDateFormat &formatFor(std::uint8_t choice)
{
    static const platform::ShortDateFormat formats[] = {
        platform::ShortDateFormat::fromLocale(QLocale(QStringLiteral("ru_RU"))), // dd.MM.yyyy
        platform::ShortDateFormat::fromLocale(QLocale(QStringLiteral("en_US"))), // M/d/yy, as M.d.yy
        platform::ShortDateFormat::fromLocale(QLocale(QStringLiteral("en_GB"))), // dd/MM/yyyy, as dd.MM.yyyy
        platform::ShortDateFormat::fromLocale(QLocale(QStringLiteral("sv_SE"))), // yyyy-MM-dd
        platform::ShortDateFormat::fromLocale(QLocale(QStringLiteral("de_DE"))), // dd.MM.yy
        platform::ShortDateFormat::fromLocale(QLocale(QStringLiteral("ja_JP"))), // yyyy/MM/dd
        platform::ShortDateFormat::fromLocale(QLocale::c()),                     // not three numbers
    };
    return formats[choice % std::size(formats)];
}

const QDate today(2026, 12, 16);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const platform::ShortDateFormat &format = formatFor(data[0]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const std::optional<QDate> date = format.parse(text, today);
    if (!date)
        return 0;
    if (!date->isValid())
        std::abort();
    const QString name = format.format(*date);
    const std::optional<QDate> again = format.parse(name, today);
    if (!again || format.format(*again) != name)
        std::abort();
    const bool twoDigitYear = format.pattern().count(u'y') == 2;
    if (*again != *date && !(twoDigitYear && date->year() / 100 != today.year() / 100))
        std::abort();
    return 0;
}
