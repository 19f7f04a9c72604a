#pragma once
// A standing record: a text that comes back every year on its date, every month on its day, or
// every week on chosen weekdays, from a first date, optionally until a last one. It is written
// as one line of plain text a person can read and write by hand:
//
//   каждый год с 05.03.1966 за 7 дней считая годы: День рождения мамы
//   каждый месяц с 05.01.2027: Заплатить за квартиру
//   по вторникам с 13.01.2026 по 26.05.2026: Английский
//   по будням с 12.01.2026: Зарядка
//   каждый день с 12.01.2026: Таблетки
//   по пн,ср,пт с 12.01.2026 записано 16.12.2026: Бассейн
//
// The words before the first colon are the rule, in any order; after it comes the text.
// "записано" is the program's own: the last occurrence it wrote into its day file.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

enum class Period { Yearly, Monthly, Weekly };

struct StandingRecord {
    QString text;
    Period period = Period::Yearly;
    QDate first;
    QDate last;              // none: no end
    QList<int> weekdays;     // 1 Monday … 7 Sunday, in order; for Period::Weekly
    int noticeDays = 0;      // 0–30: the days before an occurrence it is first told
    bool countYears = false; // for Period::Yearly: "исполнится 60 лет"
    QDate written;           // the last occurrence written into its day file; none yet

    bool operator==(const StandingRecord &) const = default;
};

inline constexpr int MostNoticeDays = 30;
inline const QList<int> WorkdayNumbers{1, 2, 3, 4, 5};
inline const QList<int> EveryDayNumbers{1, 2, 3, 4, 5, 6, 7};

// What a line holds: a rule, or, for a line that is neither a rule nor a comment, why not in
// Russian ("«за 40 дней» — заранее можно сказать не больше чем за 30 дней").
struct StandingLineReading {
    std::optional<StandingRecord> record;
    QString problem; // empty for a rule, a comment or a blank line
};
StandingLineReading ReadStandingLine(QStringView line);

// The rule a line holds; nothing for a line that is no rule (a comment, a blank line, or one the
// program does not understand).
std::optional<StandingRecord> ParseStandingRecord(QStringView line);

// Whether a record can be a rule: the one judge for the file's lines and the editor's controls
// alike. Empty when its line reads back as the same record, else why not, in Russian.
QString StandingRecordProblem(const StandingRecord &record);

// A date as a rule writes it, "05.03.1966" (or "5.3.1966"); nothing for another text.
std::optional<QDate> StandingDateOf(QStringView text);
// Why a text is no such date, in Russian; empty for a date.
QString StandingDateProblem(QStringView text);

// True for a line that holds nothing to understand: blank, or a comment starting with "#".
bool IsStandingComment(QStringView line);

// The line of a rule, in the words ParseStandingRecord reads.
QString StandingRecordLine(const StandingRecord &record);

// The first occurrence on or after `from`, within the first and last dates; 29 February comes on
// 28 February in other years, a month's 31st on its last day.
std::optional<QDate> NextOccurrence(const StandingRecord &record, QDate from);

// The words of the period: "каждый год", "каждый месяц", "каждый день", "по вторникам", "по будням",
// "по пн, ср, пт".
QString PeriodWords(const StandingRecord &record);

// "исполнится 60 лет" for a counted year; empty where no years are counted.
QString AgeWords(const StandingRecord &record, QDate occurrence);

// The record an occurrence writes into its day: the text, with the age for a counted year
// ("День рождения мамы, исполнится 60 лет").
QString OccurrenceText(const StandingRecord &record, QDate occurrence);

// The record that tells of an occurrence days ahead: "Через 5 дней, 22.12: День рождения мамы".
QString NoticeText(const StandingRecord &record, QDate occurrence, QDate today);

// "1 год", "2 года", "5 лет" and the like: the number with the Russian plural of its noun.
QString CountedWord(int count, const QString &one, const QString &few, const QString &many);
