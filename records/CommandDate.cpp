#include "records/CommandDate.h"

#include <QRegularExpression>

#include <array>

namespace {
// Monday first, as QDate::dayOfWeek counts: the short and the full name.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 7> weekdays{{
    {u"пн", u"понедельник"},
    {u"вт", u"вторник"},
    {u"ср", u"среда"},
    {u"чт", u"четверг"},
    {u"пт", u"пятница"},
    {u"сб", u"суббота"},
    {u"вс", u"воскресенье"},
}};

std::optional<QDate> weekdayFrom(const QString &word, QDate today)
{
    for (int day = 1; day <= 7; ++day) {
        const auto &[shortName, fullName] = weekdays[day - 1];
        if (word == QStringView(shortName) || word == QStringView(fullName))
            return today.addDays((day - today.dayOfWeek() + 7) % 7);
    }
    return std::nullopt;
}

// "17.12": this year's, or next year's once this year's has passed.
std::optional<QDate> dayAndMonth(const QString &text, QDate today)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    for (const int year : {today.year(), today.year() + 1}) {
        const QDate date(year, month, day);
        if (date.isValid() && date >= today)
            return date;
    }
    return std::nullopt; // no such day, or 29.02 of no coming leap year
}
} // namespace

std::optional<QDate> CommandDate(QStringView text, QDate today)
{
    const QString word = text.toString().toLower();
    if (word == u"сегодня")
        return today;
    if (word == u"завтра")
        return today.addDays(1);
    if (const auto weekday = weekdayFrom(word, today))
        return weekday;
    if (const auto date = dayAndMonth(word, today))
        return date;
    for (const QStringView format : {u"d.M.yyyy", u"yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(word, format.toString());
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

bool LooksLikeADate(QStringView text)
{
    static const QRegularExpression form(QStringLiteral("^\\d[\\d.\\-]*\\d$"));
    return form.match(text).hasMatch() && (text.contains(u'.') || text.contains(u'-'));
}

std::optional<QDate> DayToOpen(const QStringList &arguments, QDate today)
{
    const qsizetype at = arguments.indexOf(QStringView(daySwitch));
    if (at < 0)
        return std::nullopt;
    return CommandDate(arguments.value(at + 1), today).value_or(QDate());
}
