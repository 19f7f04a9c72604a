/*
 * Turns the words after the add switch into one record appended to one day, and answers with an
 * exit status. Words are taken off the front in a fixed order: the past switch, then a date, and
 * what is left is the text. The text and the date are judged before the Day is made, so a refusal
 * at that stage never reaches the append. The append's outcome then picks the message and the
 * status.
 */
#include "app/AddCommand.h"

#include "app/TerminalOutput.h"
#include "records/Agenda.h"
#include "records/CommandDate.h"
#include "records/Day.h"
#include "records/DayText.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"

#include <QFile>
#include <cstdio>

using terminal::Complain;
using terminal::Shortened;

namespace {
const QString pastSwitch = QStringLiteral("--past");
const QString fromInput = QStringLiteral("-");

const QString addedMessage = QStringLiteral("Запись добавлена: %1.\n");
const QString emptyMessage = QStringLiteral("Запись пуста: добавлять нечего.");
const QString notUtf8Message = QStringLiteral("Текст записи — не текст UTF-8: запись не добавлена.");
const QString unstorableMessage = QStringLiteral("Знаков «%1» в записях не бывает: запись не добавлена.");
const QString notADateMessage =
    QStringLiteral("«%1» — не дата (ДД.ММ.ГГГГ, ДД.ММ, ГГГГ-ММ-ДД, сегодня, завтра, пн … вс): запись не добавлена.");
const QString pastMessage = QStringLiteral("День %1 уже прошёл, а файлы прошедших дней удаляются при каждом запуске "
                                           "(«Автоматически убирать старые записи»): запись не добавлена. "
                                           "Добавить всё равно: deloplan --add --past …");
const QString tooLargeMessage = QStringLiteral("Файл «%1» стал бы больше 16 МБ: запись не добавлена.");
const QString notWrittenMessage = QStringLiteral("Файл «%1» не записан (%2): запись не добавлена.");

QString readInput()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return QString();
    // Bytes that are not UTF-8 become U+FFFD here, which is the sign AddRecord looks for.
    return QString::fromUtf8(input.readAll());
}

// The record as the day file keeps it: its lines joined by CR LF, without the blank lines
// around it (the append ends it with its own).
QString asRecord(const QString &text)
{
    QStringList lines = WithLineFeeds(text).split(u'\n');
    // Only the ends are stripped: "", "A", "", "B", "" gives "A", "", "B". The first line keeps
    // its indent, since trimmed() serves the test alone.
    while (!lines.isEmpty() && lines.constFirst().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

// True when the store asks past days to be removed at every start (as it does by default).
bool pastDaysAreRemoved()
{
    TSettingsRecord settings;
    // Settings that cannot be peeked at count as removal switched on, so a past day is then
    // refused without the switch.
    return !PeekSettingsIn(settings, SettingsStoreFile()) || settings.AutoClean;
}

int reportOutcome(const Day &day, const DayOutcome &outcome)
{
    switch (outcome.change) {
    case DayChange::Written:
        terminal::Write(stdout, addedMessage.arg(DayHeading(day.date())));
        return terminal::done;
    case DayChange::Refused:
        Complain(unstorableMessage.arg(outcome.detail));
        return terminal::malformed;
    case DayChange::TooLarge:
        Complain(tooLargeMessage.arg(day.fileName()));
        return terminal::failed;
    // Any other outcome counts as a failed write, with its detail as the reason.
    default:
        Complain(notWrittenMessage.arg(day.fileName(), outcome.detail));
        return terminal::failed;
    }
}
} // namespace

int AddRecord(const QStringList &rest)
{
    // Read once, so that the date given and the check for a past day agree even across midnight.
    const QDate today = QDate::currentDate();
    QStringList words = rest;
    const bool pastAllowed = !words.isEmpty() && words.constFirst() == pastSwitch;
    if (pastAllowed)
        words.removeFirst();
    QDate date = today;
    if (!words.isEmpty()) {
        // A first word that is no date but looks like one is refused; any other belongs to the
        // text. "завтра позвонить" goes to tomorrow, "позвонить завтра" is a record for today.
        if (const std::optional<QDate> given = CommandDate(words.constFirst(), today)) {
            date = *given;
            words.removeFirst();
        } else if (LooksLikeADate(words.constFirst())) {
            Complain(notADateMessage.arg(Shortened(words.constFirst())));
            return terminal::malformed;
        }
    }
    // A "-" means standard input only when it stands alone; followed by more words it is text.
    const QString text = words.isEmpty() || words == QStringList{fromInput} ? readInput() : words.join(u' ');
    if (text.contains(QChar::ReplacementCharacter)) {
        Complain(notUtf8Message);
        return terminal::malformed;
    }
    const QString record = asRecord(text);
    if (record.trimmed().isEmpty()) {
        Complain(emptyMessage);
        return terminal::malformed;
    }
    if (const QString unstorable = UnstorableInDays(record); !unstorable.isEmpty()) {
        Complain(unstorableMessage.arg(unstorable));
        return terminal::malformed;
    }
    // The settings are read only for a past day given without the switch.
    if (date < today && !pastAllowed && pastDaysAreRemoved()) {
        Complain(pastMessage.arg(date.toString(u"dd.MM.yyyy")));
        return terminal::malformed;
    }
    Day day(date);
    return reportOutcome(day, day.append(record));
}
