#pragma once
// The user's short date format, as day-file names use it: the day, month and year numbers in
// the locale's order, joined by one separator character that is never a path separator.
#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace platform {

class ShortDateFormat {
public:
    // The locale's short format when it is three numbers joined by one character; otherwise
    // the Russian dd.MM.yyyy. A "/" or "\" separator becomes ".".
    static ShortDateFormat fromLocale(const QLocale &locale);

    // The Russian dd.MM.yyyy.
    static const ShortDateFormat &russian();

    // Read once from the system locale (LC_ALL, LC_TIME, LANG): Linux announces no change of it.
    static const ShortDateFormat &system();

    QString pattern() const { return m_pattern; }
    QChar separator() const { return m_separator; }

    QString format(QDate date) const;

    // Three numbers in the format's order (day first when d leads the format, year first when y
    // does, month first otherwise), joined by the separator; one more separator and blanks may
    // follow, and nothing else. One- or two-digit years fall in the century of `today`.
    std::optional<QDate> parse(QStringView text, QDate today = QDate::currentDate()) const;

private:
    enum class Field { Day, Month, Year };
    struct Part {
        Field field;
        int width; // 1 or 2 for day and month, 2 or 4 for the year
    };

    ShortDateFormat(const Part (&parts)[3], QChar separator);
    static std::optional<ShortDateFormat> usable(const QString &pattern);

    Part m_parts[3];
    QChar m_separator;
    QString m_pattern;
};

} // namespace platform
