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

// 1 Monday … 7 Sunday for a weekday's short or full name; 0 for another word.
int weekdayNamed(const QString &word)
{
    for (int day = 1; day <= 7; ++day) {
        const auto &[shortName, fullName] = weekdays[day - 1];
        if (word == QStringView(shortName) || word == QStringView(fullName))
            return day;
    }
    return 0;
}

// "сегодня", "завтра", "послезавтра": days from today; none for another word.
std::optional<int> daysAheadNamed(const QString &word)
{
    if (word == u"сегодня")
        return 0;
    if (word == u"завтра")
        return 1;
    if (word == u"послезавтра")
        return 2;
    return std::nullopt;
}

// "17.12": this year's, or next year's once this year's has passed; "29.02" the next 29 February,
// which may be eight years away (after 2096 comes 2104).
std::optional<QDate> dayAndMonth(const QString &text, QDate today)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    for (int year = today.year(); year <= today.year() + 8; ++year) {
        const QDate date(year, month, day);
        if (date.isValid() && date >= today)
            return date;
    }
    return std::nullopt; // no such day in any year
}
} // namespace

std::optional<QDate> CommandDate(QStringView text, QDate today)
{
    const QString word = text.toString().toLower();
    if (const std::optional<int> ahead = daysAheadNamed(word))
        return today.addDays(*ahead);
    if (const int weekday = weekdayNamed(word))
        return today.addDays((weekday - today.dayOfWeek() + 7) % 7);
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
    // Digits parted by dots, dashes or slashes, a dot perhaps after them: "31.02", "17/12", "17.12.".
    static const QRegularExpression digits(QStringLiteral("^\\d{1,4}([./-]\\d{1,4}){1,2}\\.?$"));
    if (digits.match(text).hasMatch())
        return true;
    // A date word with a dot after it ("пт.", "завтра."), or the English a hand types by habit.
    const QString word = text.toString().toLower();
    const QString beforeDot = word.endsWith(u'.') ? word.chopped(1) : QString();
    return daysAheadNamed(beforeDot) || weekdayNamed(beforeDot) != 0 || word == u"today" || word == u"tomorrow";
}

std::optional<QDate> DayToOpen(const QStringList &arguments, QDate today)
{
    const qsizetype at = arguments.indexOf(QStringView(daySwitch));
    if (at < 0)
        return std::nullopt;
    return CommandDate(arguments.value(at + 1), today).value_or(QDate());
}
