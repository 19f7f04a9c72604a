/*
 * Writes and reads numeric dates in the order, widths and separator of a short date pattern. A
 * pattern is first reduced by usable() to three parts and one separator, and format() and parse()
 * then work from those parts alone. A locale whose pattern does not fit gets the Russian format
 * instead. The format taken from the system locale is built once, on first use, and shared from
 * then on.
 */
#include "platform/text/ShortDateFormat.h"

namespace platform {

namespace {

constexpr QChar blank = u' ';

void skipBlanks(QStringView text, qsizetype &pos)
{
    while (pos < text.size() && text[pos] == blank)
        ++pos;
}

// A number of at most four digits after optional blanks; `digits` is how many were written.
bool scanNumber(QStringView text, qsizetype &pos, int &number, int &digits)
{
    skipBlanks(text, pos);
    qsizetype end = pos;
    int value = 0;
    // The limit is on the value, which therefore cannot pass 9999 or overflow: 12345 is read as
    // 1234 and the 5 is left for the caller to reject. Digits of other scripts are refused because
    // subtracting '0' works only for ASCII.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128 && value < 1000) {
        value = value * 10 + (text[end].unicode() - u'0');
        ++end;
    }
    if (end == pos)
        return false;
    digits = int(end - pos);
    number = value;
    pos = end;
    return true;
}

bool scanChar(QStringView text, qsizetype &pos, QChar wanted)
{
    skipBlanks(text, pos);
    if (pos < text.size() && text[pos] == wanted) {
        ++pos;
        return true;
    }
    return false;
}

// The number (never negative: day files name dates of the common era) in decimal, zeros before
// it up to `width` digits, as QString::arg pads it.
void appendPadded(QString &text, int value, int width)
{
    char digits[10];
    int count = 0;
    // Digits come out last first, so they are buffered and copied backwards. The loop runs at
    // least once, so that 0 gives "0". A number longer than `width` is not cut.
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int pad = count; pad < width; ++pad)
        text += u'0';
    while (count > 0)
        text += QLatin1Char(digits[--count]);
}

} // namespace

ShortDateFormat::ShortDateFormat(const Part (&parts)[3], QChar separator)
    : m_parts{parts[0], parts[1], parts[2]}, m_separator(separator)
{
    for (const Part &part : m_parts) {
        if (!m_pattern.isEmpty())
            m_pattern += m_separator;
        const QChar letter = part.field == Field::Day ? u'd' : part.field == Field::Month ? u'M' : u'y';
        m_pattern += QString(part.width, letter);
    }
}

std::optional<ShortDateFormat> ShortDateFormat::usable(const QString &pattern)
{
    Part parts[3];
    int partCount = 0;
    bool seen[3] = {false, false, false};
    QChar separator;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        if (partCount > 0) {
            const QChar between = pattern[pos];
            // The first separator may be any character but a letter, digit or quote; the second
            // must equal it. "d. M. yyyy" fails because the blank after the dot is then taken for
            // a part.
            if (between.isLetterOrNumber() || between == u'\'' || (partCount == 2 && between != separator))
                return std::nullopt;
            separator = between;
            if (++pos >= pattern.size())
                return std::nullopt;
        }
        const QChar letter = pattern[pos];
        qsizetype end = pos;
        while (end < pattern.size() && pattern[end] == letter)
            ++end;
        const int width = int(end - pos);
        Part part;
        // Longer runs such as "ddd" or "MMM" stand for names of days and months, which the number
        // scanner could not read back.
        if (letter == u'd' && width <= 2)
            part = {Field::Day, width};
        else if (letter == u'M' && width <= 2)
            part = {Field::Month, width};
        else if (letter == u'y' && (width == 2 || width == 4))
            part = {Field::Year, width};
        else
            return std::nullopt;
        const int index = int(part.field);
        // Each field may occur once, so three accepted parts are exactly a day, a month and a
        // year.
        if (seen[index] || partCount == 3)
            return std::nullopt;
        seen[index] = true;
        parts[partCount++] = part;
        pos = end;
    }
    if (partCount != 3)
        return std::nullopt;
    return ShortDateFormat(parts, separator);
}

const ShortDateFormat &ShortDateFormat::russian()
{
    static const Part parts[3] = {{Field::Day, 2}, {Field::Month, 2}, {Field::Year, 4}};
    static const ShortDateFormat format(parts, u'.');
    return format;
}

ShortDateFormat ShortDateFormat::fromLocale(const QLocale &locale)
{
    ShortDateFormat format = usable(locale.dateFormat(QLocale::ShortFormat)).value_or(russian());
    // The result serves in file names, where both characters can separate folders. Order and
    // widths are kept, so "M/d/yy" becomes "M.d.yy". The object is built anew because the
    // constructor also derives the pattern text from the separator.
    if (format.m_separator == u'/' || format.m_separator == u'\\')
        format = ShortDateFormat(format.m_parts, u'.');
    return format;
}

const ShortDateFormat &ShortDateFormat::system()
{
    // Kept until the program ends, so a change of the system locale shows only after a restart.
    static const ShortDateFormat format = fromLocale(QLocale::system());
    return format;
}

QString ShortDateFormat::format(QDate date) const
{
    // Digit by digit rather than through QString::arg: listing a folder formats every name in it.
    QString text;
    text.reserve(12);
    // getDate sets all three to 0 for an invalid date, which then comes out as zeros, not as an
    // empty text.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    for (const Part &part : m_parts) {
        if (!text.isEmpty())
            text += m_separator;
        const int value = part.field == Field::Day     ? day
                          : part.field == Field::Month ? month
                          : part.width == 2            ? year % 100
                                                       : year;
        appendPadded(text, value, part.width);
    }
    return text;
}

std::optional<QDate> ShortDateFormat::parse(QStringView text, QDate today) const
{
    int numbers[3];
    int digits[3];
    qsizetype pos = 0;
    for (int i = 0; i < 3; ++i) {
        // Widths are not enforced when reading: "5.3.2024" is accepted under dd.MM.yyyy.
        if (i > 0 && !scanChar(text, pos, m_separator))
            return std::nullopt;
        if (!scanNumber(text, pos, numbers[i], digits[i]))
            return std::nullopt;
    }
    // The result is ignored because one closing separator is optional: "05.03.2024." passes, while
    // a second dot fails the check for leftover text.
    scanChar(text, pos, m_separator);
    skipBlanks(text, pos);
    if (pos != text.size())
        return std::nullopt;

    int day, month, yearIndex;
    // The first field alone decides the order: day, month, year; or year, month, day; or month,
    // day, year.
    switch (m_parts[0].field) {
    case Field::Day:
        day = numbers[0], month = numbers[1], yearIndex = 2;
        break;
    case Field::Year:
        yearIndex = 0, month = numbers[1], day = numbers[2];
        break;
    default:
        month = numbers[0], day = numbers[1], yearIndex = 2;
        break;
    }
    int year = numbers[yearIndex];
    // Decided by the digits written, not by the value: with today in 2024, "05" is 2005 and "99"
    // is 2099, but "0005" stays year 5.
    if (digits[yearIndex] <= 2)
        year += today.year() / 100 * 100;
    const QDate date(year, month, day);
    // isValid turns down days that do not exist, such as 31.02.
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date;
}

} // namespace platform
