#pragma once
// A date written on the command line for a day to open: 17.12.2026 or ISO 2026-12-17, whatever
// the locale.
#include <QDate>
#include <QStringView>
#include <optional>

std::optional<QDate> CommandDate(QStringView text);

// The date after `--day` among the arguments: nothing without the switch; an invalid date when
// what follows it is no date.
inline constexpr char16_t daySwitch[] = u"--day";
std::optional<QDate> DayToOpen(const QStringList &arguments);
