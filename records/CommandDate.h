#pragma once
// A date written on the command line, whatever the locale: "сегодня", "завтра", "послезавтра", a
// weekday ("пн" … "вс", "пятница": the nearest such day from today on), "17.12" (the nearest
// 17 December from today on; "29.02" the next 29 February), "17.12.2026" and ISO "2026-12-17".
#include <QDate>
#include <QStringList>
#include <QStringView>
#include <optional>

std::optional<QDate> CommandDate(QStringView text, QDate today);

// True when the text is written as a date or a date word would be (digits with dots, dashes or
// slashes; "пт."; "tomorrow"), so that one that is none ("31.02", "17/12") is told as a wrong
// date rather than taken for the first word of a record.
bool LooksLikeADate(QStringView text);

// The date after `--day` among the arguments: nothing without the switch; an invalid date when
// what follows it is no date.
inline constexpr char16_t daySwitch[] = u"--day";
std::optional<QDate> DayToOpen(const QStringList &arguments, QDate today);
