/*
 * Turns one line of text into a dated rule and back, finds the rule's next occurrence and words
 * the records written for it. The part of a line before its first colon is cut into words that
 * fill a record one after another; the rest becomes the text, and the finished record is checked
 * as a whole before it is returned. Writing a line uses the same words and weekday numbers as
 * reading one, so the two directions must change together. No state is kept between calls.
 */
#include "records/StandingRecord.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>

namespace {

const QString dateFormat = QStringLiteral("dd.MM.yyyy");

// The weekday words after "по": each weekday's plural dative and its short name.
struct WeekdayWord {
    const char16_t *plural;
    const char16_t *shortName;
};
// Monday comes first, so an index plus one is the number QDate::dayOfWeek() gives: "вт" at index 1
// is day 2. Reading and writing both count on this order.
constexpr WeekdayWord weekdayWords[7] = {
    {u"понедельникам", u"пн"}, {u"вторникам", u"вт"}, {u"средам", u"ср"},        {u"четвергам", u"чт"},
    {u"пятницам", u"пт"},      {u"субботам", u"сб"},  {u"воскресеньям", u"вс"},
};
// In ascending order, because it is compared as a whole with a record's sorted weekdays.
const QList<int> weekend{6, 7};

// "5.3.1966" or "05.03.1966", read by hand: a start reads hundreds of them, and Qt's formatted
// date parser costs a log-on milliseconds.
std::optional<QDate> dateOf(QStringView word)
{
    int numbers[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (const QChar character : word) {
        // A dot counts only after a digit of its own part, so ".5.1966" and "5..1966" are refused.
        if (character == u'.' && part < 2 && digits[part] > 0) {
            // Four digits at most in a part keep the sum far from overflow. isDigit() also accepts
            // digits of other scripts, for which subtracting '0' would give nonsense, hence the
            // ASCII limit.
            ++part;
        } else if (character.isDigit() && character.unicode() < 0x80 && digits[part] < 4) {
            numbers[part] = numbers[part] * 10 + (character.unicode() - u'0');
            ++digits[part];
        } else {
            return std::nullopt;
        }
    }
    // The year needs all four digits: "5.3.66" is refused rather than taken for the year 66.
    if (part != 2 || digits[0] > 2 || digits[1] > 2 || digits[2] != 4)
        return std::nullopt;
    // The shape alone lets "31.02.2024" through; QDate finds that there is no such day.
    const QDate date(numbers[2], numbers[1], numbers[0]);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// The words of a rule, as views of its line (a start reads hundreds of lines: nothing is copied);
// a list of weekdays with blanks about its commas ("пн, ср") is one word.
using Words = QVarLengthArray<QStringView, 16>;

Words wordsOf(QStringView rule)
{
    Words words;
    qsizetype start = -1;
    const auto isBlank = [](QChar character) { return character == u' ' || character == u'\t'; };
    // Goes one step past the end and treats it as a blank, so that the last word is closed like
    // the others.
    for (qsizetype at = 0; at <= rule.size(); ++at) {
        const bool blank = at == rule.size() || isBlank(rule[at]);
        if (!blank && start < 0)
            start = at;
        if (!blank || start < 0)
            continue;
        const QStringView word = rule.sliced(start, at - start);
        start = -1;
        if (!words.isEmpty() && (words.back().endsWith(u',') || word.startsWith(u','))) {
            // Both words are views of the same line, so the joined one can span from the start of
            // the earlier to the end of this one, blanks included: "пн," and "ср" become "пн, ср".
            const qsizetype first = words.back().data() - rule.data();
            words.back() = rule.sliced(first, at - first);
        } else {
            words.append(word);
        }
    }
    return words;
}

bool is(QStringView word, QStringView known)
{
    return word.compare(known, Qt::CaseInsensitive) == 0;
}

// The weekdays one word after "по" names: "вторникам", "будням", "пн,ср,пт"; none for another word.
QList<int> weekdaysOf(QStringView word)
{
    if (is(word, u"будням"))
        return WorkdayNumbers;
    if (is(word, u"выходным"))
        return weekend;
    QList<int> days;
    for (const QStringView part : word.tokenize(u',')) {
        const QStringView name = part.trimmed();
        const auto found = std::find_if(std::begin(weekdayWords), std::end(weekdayWords), [&](const WeekdayWord &w) {
            return is(name, w.plural) || is(name, w.shortName);
        });
        // One unknown name spoils the whole word, and so does an empty part: "пн," names no days
        // at all. The caller then reports the word instead of keeping half of it.
        if (found == std::end(weekdayWords))
            return {};
        days << int(found - std::begin(weekdayWords)) + 1;
    }
    return days;
}

bool isNoticeWord(QStringView word)
{
    return is(word, u"день") || is(word, u"дня") || is(word, u"дней");
}

// Takes the month's last day when the wanted one does not exist: day 31 gives 30 in April, and 29
// February gives the 28th in a common year.
QDate clampedDate(int year, int month, int day)
{
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

QString noticeProblem(QStringView words)
{
    return QStringLiteral("«за %1» — заранее можно сказать не больше чем за %2 дней").arg(words, QString::number(MostNoticeDays));
}

// Reads the words of a rule into `record`; at a word it does not know, or a rule that cannot be
// one, why not.
QString readRule(const Words &words, StandingRecord &record)
{
    // Past the end this is an empty view, which matches no known word, so the look-ahead below
    // needs no bounds checks.
    const auto wordAt = [&](qsizetype at) { return at < words.size() ? words[at] : QStringView(); };
    bool hasPeriod = false;
    for (qsizetype at = 0; at < words.size(); ++at) {
        const QStringView word = words[at];
        const QStringView next = wordAt(at + 1);
        if ((is(word, u"каждый") && is(next, u"год")) || is(word, u"ежегодно")) {
            record.period = Period::Yearly;
            hasPeriod = true;
            // Adds one for the two-word form, to step over "год", and nothing for "ежегодно". The
            // two periods below do the same.
            at += is(word, u"каждый");
        } else if ((is(word, u"каждый") && is(next, u"месяц")) || is(word, u"ежемесячно")) {
            record.period = Period::Monthly;
            hasPeriod = true;
            at += is(word, u"каждый");
        } else if ((is(word, u"каждый") && is(next, u"день")) || is(word, u"ежедневно")) {
            record.period = Period::Weekly;
            // Every day is kept as a weekly rule with all its days ticked, so NextOccurrence needs
            // no case of its own for it.
            record.weekdays << EveryDayNumbers;
            hasPeriod = true;
            at += is(word, u"каждый");
        } else if (is(word, u"с") || is(word, u"записано")) {
            const std::optional<QDate> date = dateOf(next);
            if (!date)
                return StandingDateProblem(next);
            (is(word, u"с") ? record.first : record.written) = *date;
            ++at;
        } else if (is(word, u"по") && dateOf(next)) {
            // "по" starts either the last date or the weekdays. The date is tried first, then the
            // days, and what fits neither is reported with the word that followed.
            record.last = *dateOf(next);
            ++at;
        } else if (is(word, u"по") && !weekdaysOf(next).isEmpty()) {
            record.period = Period::Weekly;
            hasPeriod = true;
            // Takes further weekday words too. In "по пн ср с 01.01.2024" it stops at "с", index
            // 3.
            for (++at; at < words.size() && !weekdaysOf(words[at]).isEmpty(); ++at)
                record.weekdays << weekdaysOf(words[at]);
            // Steps back to the last weekday word, since the outer loop moves on by itself;
            // without this the word after the days would be skipped.
            --at;
        } else if (is(word, u"по")) {
            return next.isEmpty() ? QStringLiteral("после «по» нет ни даты, ни дней недели")
                                  : QStringLiteral("«%1» — не дата ДД.ММ.ГГГГ и не дни недели").arg(next);
        } else if (is(word, u"за") && isNoticeWord(wordAt(at + 2))) {
            bool number = false;
            record.noticeDays = next.toInt(&number);
            // toInt() gives 0 for a word that is no number, so only the flag tells that from a
            // real "за 0 дней".
            if (!number || record.noticeDays < 0 || record.noticeDays > MostNoticeDays)
                return noticeProblem(QStringLiteral("%1 %2").arg(next, wordAt(at + 2)));
            at += 2;
        } else if (is(word, u"считая") && is(next, u"годы")) {
            record.countYears = true;
            ++at;
        } else {
            return QStringLiteral("непонятное слово «%1»").arg(word);
        }
    }
    // Days may come in any order and more than once: "ср,пн,ср" is 3, 1, 3 and becomes 1, 3. The
    // comparisons with the workday, weekend and every-day lists need this order.
    std::sort(record.weekdays.begin(), record.weekdays.end());
    record.weekdays.erase(std::unique(record.weekdays.begin(), record.weekdays.end()), record.weekdays.end());
    if (!hasPeriod)
        return QStringLiteral("не сказано, как часто: «каждый год», «каждый месяц», «каждый день», «по будням», "
                              "«по вторникам»…");
    // What no single word can show, such as a last date before the first, is checked once all the
    // words are in.
    return StandingRecordProblem(record);
}

// The weekday words of a line: "по вторникам", "по будням", "по выходным" or "по пн,ср,пт".
QString weekdayWordsOf(const QList<int> &days, const QString &joint)
{
    if (days == WorkdayNumbers)
        return QStringLiteral("по будням");
    if (days == weekend)
        return QStringLiteral("по выходным");
    if (days.size() == 1)
        return QStringLiteral("по ") + QString::fromUtf16(weekdayWords[days.first() - 1].plural);
    QStringList names;
    for (const int day : days)
        names << QString::fromUtf16(weekdayWords[day - 1].shortName);
    return QStringLiteral("по ") + names.join(joint);
}

} // namespace

bool IsStandingComment(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(u'#');
}

StandingLineReading ReadStandingLine(QStringView line)
{
    if (IsStandingComment(line))
        return {};
    // The first colon ends the rule, so the text may hold more of them: in "каждый год с
    // 05.03.1966: 10:30 врач" the text is "10:30 врач".
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return {std::nullopt, QStringLiteral("нет двоеточия между правилом и текстом записи")};
    StandingRecord record;
    record.text = line.sliced(colon + 1).trimmed().toString();
    if (QString problem = readRule(wordsOf(line.first(colon)), record); !problem.isEmpty())
        return {std::nullopt, problem};
    return {record, QString()};
}

// None stands for a comment as well as for a line not understood; IsStandingComment tells them
// apart.
std::optional<StandingRecord> ParseStandingRecord(QStringView line)
{
    return ReadStandingLine(line).record;
}

std::optional<QDate> StandingDateOf(QStringView text)
{
    return dateOf(text.trimmed());
}

// An empty answer means the text is a date, so callers that already know it is not get a message
// to show.
QString StandingDateProblem(QStringView text)
{
    if (StandingDateOf(text))
        return QString();
    return text.trimmed().isEmpty() ? QStringLiteral("нет даты: напишите её как ДД.ММ.ГГГГ, например 05.03.1966")
                                    : QStringLiteral("«%1» — не дата ДД.ММ.ГГГГ (например, 05.03.1966)").arg(text.trimmed());
}

// Gives the first problem found, or an empty string for a rule that can be kept. The text must
// stay on one line, since a line break in it would start another rule in the file.
QString StandingRecordProblem(const StandingRecord &record)
{
    // the file writes a year in four digits and reads back no other
    const auto readable = [](QDate date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; };
    if (record.text.trimmed().isEmpty())
        return QStringLiteral("нет текста — что напоминать");
    if (record.text.contains(u'\n') || record.text.contains(u'\r'))
        return QStringLiteral("в тексте записи не может быть перевода строки");
    if (!readable(record.first))
        return StandingDateProblem(QString());
    // An invalid last date means a rule without an end and is no problem.
    if (record.last.isValid() && !readable(record.last))
        return QStringLiteral("последний раз — не дата ДД.ММ.ГГГГ");
    if (record.last.isValid() && record.last < record.first)
        return QStringLiteral("последний раз раньше первого");
    if (record.period == Period::Weekly && record.weekdays.isEmpty())
        return QStringLiteral("не отмечен ни один день недели");
    if (record.noticeDays < 0 || record.noticeDays > MostNoticeDays)
        return noticeProblem(CountedWord(record.noticeDays, QStringLiteral("день"), QStringLiteral("дня"),
                                         QStringLiteral("дней")));
    if (record.countYears && record.period != Period::Yearly)
        return QStringLiteral("годы считаются только у записи «каждый год»");
    return QString();
}

QString StandingRecordLine(const StandingRecord &record)
{
    // A weekly rule goes straight to the weekday names, joined without blanks, so one for every
    // day is written as "по пн,вт,ср,чт,пт,сб,вс" and reads back as the same seven days.
    QString line = record.period == Period::Weekly ? weekdayWordsOf(record.weekdays, QStringLiteral(","))
                                                   : PeriodWords(record);
    line += QStringLiteral(" с ") + record.first.toString(dateFormat);
    if (record.last.isValid())
        line += QStringLiteral(" по ") + record.last.toString(dateFormat);
    // CountedWord yields "1 день", "3 дня" or "5 дней", the very forms isNoticeWord accepts when
    // the line is read.
    if (record.noticeDays > 0)
        line += QStringLiteral(" за %1").arg(CountedWord(record.noticeDays, QStringLiteral("день"), QStringLiteral("дня"),
                                                         QStringLiteral("дней")));
    if (record.countYears)
        line += QStringLiteral(" считая годы");
    // This date is what makes a written occurrence stay written: the next run searches from the
    // day after it.
    if (record.written.isValid())
        line += QStringLiteral(" записано ") + record.written.toString(dateFormat);
    return line + QStringLiteral(": ") + record.text;
}

// The first occurrence on or after `from`, and not before the rule's first date. A yearly rule
// from 05.03.1966 asked from 10.03.2024 tries 05.03.2024, finds it too early and gives 05.03.2025.
std::optional<QDate> NextOccurrence(const StandingRecord &record, QDate from)
{
    // With no weekday to match, the weekly loop below would not end.
    if (record.period == Period::Weekly && record.weekdays.isEmpty())
        return std::nullopt;
    const QDate start = std::max(from, record.first);
    QDate found;
    switch (record.period) {
    case Period::Yearly:
        for (int year = start.year(); !found.isValid(); ++year) {
            // Each candidate is worked out from the first date, not from the one before, so a
            // shortened day does not stick: a rule from 29.02.2024 falls on 28.02.2025 and on
            // 29.02.2028 again.
            const QDate candidate = clampedDate(year, record.first.month(), record.first.day());
            if (candidate >= start)
                found = candidate;
        }
        break;
    case Period::Monthly:
        // Steps from the first of each month, which every month has. A rule from 31.01.2024 gives
        // 29.02.2024 and then 31.03.2024.
        for (QDate month(start.year(), start.month(), 1); !found.isValid(); month = month.addMonths(1)) {
            const QDate candidate = clampedDate(month.year(), month.month(), record.first.day());
            if (candidate >= start)
                found = candidate;
        }
        break;
    case Period::Weekly:
        for (QDate day = start; !found.isValid(); day = day.addDays(1))
            if (record.weekdays.contains(day.dayOfWeek()))
                found = day;
        break;
    }
    // The last date itself still counts; an occurrence after it ends the rule.
    if (record.last.isValid() && found > record.last)
        return std::nullopt;
    return found;
}

QString PeriodWords(const StandingRecord &record)
{
    switch (record.period) {
    case Period::Yearly:
        return QStringLiteral("каждый год");
    case Period::Monthly:
        return QStringLiteral("каждый месяц");
    case Period::Weekly:
        break;
    }
    if (record.weekdays == EveryDayNumbers)
        return QStringLiteral("каждый день");
    return weekdayWordsOf(record.weekdays, QStringLiteral(", "));
}

// The difference of the calendar years is enough, as a yearly rule falls once in each: from 1966
// to 2025 is "исполнится 59 лет". The first year itself has nothing to count and gives an empty
// string.
QString AgeWords(const StandingRecord &record, QDate occurrence)
{
    const int years = occurrence.year() - record.first.year();
    if (!record.countYears || years <= 0)
        return QString();
    return QStringLiteral("исполнится ") + CountedWord(years, QStringLiteral("год"), QStringLiteral("года"), QStringLiteral("лет"));
}

QString OccurrenceText(const StandingRecord &record, QDate occurrence)
{
    const QString age = AgeWords(record, occurrence);
    return age.isEmpty() ? record.text : record.text + QStringLiteral(", ") + age;
}

QString NoticeText(const StandingRecord &record, QDate occurrence, QDate today)
{
    // The three values go in through one arg() call, so a "%1" inside the record's own text is
    // left as it is and not taken for a place to fill.
    return QStringLiteral("Через %1, %2: %3")
        .arg(CountedWord(int(today.daysTo(occurrence)), QStringLiteral("день"), QStringLiteral("дня"),
                         QStringLiteral("дней")),
             occurrence.toString(QStringLiteral("dd.MM")), OccurrenceText(record, occurrence));
}

QString CountedWord(int count, const QString &one, const QString &few, const QString &many)
{
    // The last digit picks the form, except that 11 to 14 take the third: 21 is "21 день" and 22
    // is "22 дня", but 11 and 12 are "11 дней" and "12 дней". Zero takes the third form too.
    const int lastTwo = count % 100;
    const int last = count % 10;
    const QString &noun = last == 1 && lastTwo != 11                          ? one
                          : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? few
                                                                              : many;
    return QString::number(count) + u' ' + noun;
}
