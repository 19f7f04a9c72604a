/*
 * Finds the first terminal command among the arguments, runs it and gives back its exit status, or
 * nothing when there is none and the caller is to go on. The agenda and the search both build a
 * Journal, print through it day by day, and tell of unreadable standing records last. One
 * unreadable day does not stop the others; it only turns the status into a failure. The export
 * alone is not run here but handed to another program.
 */
#include "app/TerminalCommands.h"

#include "app/AddCommand.h"
#include "app/ExportCommand.h"
#include "app/TerminalOutput.h"
#include "platform/files/ProgramBeside.h"
#include "records/Agenda.h"
#include "records/CommandDate.h"
#include "records/Day.h"
#include "records/DaySearch.h"
#include "records/Journal.h"
#include "records/Unit7.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"

#include <QDate>
#include <QString>
#include <cstdio>

namespace {

using terminal::Complain;
using terminal::Shortened;
using terminal::Write;
constexpr int printed = terminal::done;
constexpr int dayUnreadable = terminal::failed;
constexpr int malformed = terminal::malformed;
constexpr int defaultDays = 2;
constexpr int mostDays = 366;

const QString agendaSwitch = QStringLiteral("--agenda");
const QString findSwitch = QStringLiteral("--find");
const QStringList helpSwitches{QStringLiteral("--help"), QStringLiteral("-h")};
const QString versionSwitch = QStringLiteral("--version");
// deloplan-autostart's question when it switches a reminder on; no user command.
const QString pastDaysNoticeSwitch = QStringLiteral("--past-days-notice");

QString unreadableMessage(const QString &file, const QString &failure)
{
    // Both values go in by one call, so a "%2" inside a file name is not taken for a place to
    // fill.
    return QStringLiteral("ОШИБКА при чтении файла «%1»: %2.").arg(file, failure);
}

QString badDaysMessage(const QString &days)
{
    // The user's own word goes in last: a "%1" in it stays as typed.
    return QStringLiteral("Число дней после --agenda должно быть от 1 до %1, а не «%2».").arg(mostDays).arg(Shortened(days));
}

const QString badDayMessage = QStringLiteral("После --day нужна дата (ДД.ММ.ГГГГ, ДД.ММ, ГГГГ-ММ-ДД, сегодня, завтра, пн … вс), а не «%1».");
const QString noTextMessage = QStringLiteral("После --find нужен текст, который искать.");
const QString notUtf8Message = QStringLiteral("Текст после --find — не текст UTF-8.");
const QString unstorableMessage = QStringLiteral("Такого текста нет ни в одном дне: знаков «%1» в записях "
                                                 "не бывает.");
const QString usageMessage =
    QStringLiteral("Использование: deloplan --agenda [ДНЕЙ], deloplan --find ТЕКСТ или deloplan --add [ДАТА] ТЕКСТ");
const QString exportNotStartedMessage = QStringLiteral("Не удалось запустить выгрузку записей (%1).");
const QString noRecordsMessage = QStringLiteral("Записей нет\n");
const QString pastDaysRemovedNotice =
    QStringLiteral("Внимание: в папке записей есть записи прошедших дней (%1), и включена настройка «Автоматически "
                   "убирать старые записи»: напоминание удалит их при запуске. Чтобы сохранить их, снимите эту "
                   "настройку в главном окне Делоплана: «Программа» → «Настройка».\n");
const QString pastDaysAskedNotice =
    QStringLiteral("В папке записей есть записи прошедших дней (%1): Делоплан не удалит их, пока вы не ответите, "
                   "сохранить их или удалить; он спросит об этом при следующем запуске — из меню или при входе в "
                   "систему.\n");
const QString versionMessage = QStringLiteral("Делоплан " DELOPLAN_VERSION "\n");
const QString helpMessage = QStringLiteral(
    "Использование:\n"
    "  deloplan                  главное окно\n"
    "  deloplan -r [-ar]         напоминание о записях на сегодня и завтра (-ar: даже если их нет)\n"
    "  deloplan -f | -nf         удалить или не удалять при запуске файлы прошедших дней\n"
    "  deloplan --day ДАТА       главное окно и просмотр записей на этот день (ДД.ММ.ГГГГ)\n"
    "  deloplan --day-book       главное окно и просмотр записей на сегодня\n"
    "  deloplan --new-record     главное окно и сразу окно новой записи\n"
    "  deloplan --agenda [ДНЕЙ]  напечатать записи на ДНЕЙ дней с сегодняшнего (без числа — 2)\n"
    "  deloplan --find ТЕКСТ     напечатать все дни, в записях которых есть ТЕКСТ\n"
    "  deloplan --add [ДАТА] ТЕКСТ  добавить запись на ДАТУ (без даты — на сегодня; без текста\n"
    "                            или «-» — со стандартного ввода; --past — и на прошедший день)\n"
    "  deloplan --export ics|ics-events|md [--from ДАТА] [--to ДАТА]\n"
    "                            вывести записи для календарей (iCalendar) или в Markdown\n"
    "  deloplan --help, -h       эта справка\n"
    "  deloplan --version        версия программы\n"
    "Подробнее: man deloplan\n");

// The days printed so far come before a complaint, as they would on a terminal.
bool complainUnreadable(const QString &file, const QString &failure)
{
    // stdout is buffered apart from stderr, so without the flush the complaint could overtake the
    // days already printed.
    std::fflush(stdout);
    Complain(unreadableMessage(file, failure));
    // Always false, so that printDay can return the complaint as its own result.
    return false;
}

// Prints the day, as shown, when it holds records, and notes in `shown` that it did; false when
// its file or a copy could not be read.
bool printDay(const DayAsShown &day, bool *shown = nullptr)
{
    // Returns before `shown` is touched: an unreadable day does not count as one that was shown.
    if (day.day.state() == Day::State::Unreadable)
        return complainUnreadable(day.day.fileName(), day.day.failure());
    const QString entry = AgendaEntry(day);
    Write(stdout, entry);
    if (shown && !entry.isEmpty())
        *shown = true;
    // A copy that cannot be read does not hold back the day: its entry is already printed, and
    // only the result becomes false.
    return day.unreadableCopy.isEmpty() || complainUnreadable(day.unreadableCopy, day.copyFailure);
}

// The standing records that could not be read are told once the days are printed.
int withStandingTold(const Journal &journal, int status)
{
    const QString &failure = journal.standing().failure;
    if (failure.isEmpty())
        return status;
    terminal::ComplainStandingUnread(failure);
    // Success becomes a failure, while a status that already tells of one is kept.
    return status == printed ? dayUnreadable : status;
}

int printAgenda(const QStringList &rest)
{
    int days = defaultDays;
    if (!rest.isEmpty()) {
        bool isNumber = false;
        // A word that is no number, or one too large for int, clears isNumber; "0" is a number but
        // falls to the range check.
        days = rest.first().toInt(&isNumber);
        if (!isNumber || days < 1 || days > mostDays) {
            Complain(badDaysMessage(rest.first()));
            return malformed;
        }
    }
    int status = printed;
    const QDate today = QDate::currentDate();
    // The journal's last day is included, the loop's bound is not: 2 days from 30 April load 30
    // April to 1 May, and the loop stops before 2 May.
    const Journal journal = Journal::ofDays(today, today.addDays(days - 1), today);
    bool shown = false;
    for (QDate date = today; date < today.addDays(days); date = date.addDays(1))
        if (!printDay(journal.shown(date), &shown))
            status = dayUnreadable;
    // Silence would look like a fault; a day or standing file that could not be read may hold
    // records, and its complaint says so instead.
    if (!shown && status == printed && journal.standing().failure.isEmpty())
        Write(stdout, noRecordsMessage);
    return withStandingTold(journal, status);
}

// Nothing when the next start removes no past day's file: none there, or the clean-up is off.
int printPastDaysNotice()
{
    const PastDays past = PastDaysToClean(Journal::whole(), QDate::currentDate());
    // With no past days there is nothing to warn of, and the settings are not consulted.
    if (past.count == 0)
        return printed;
    switch (PastDaysAtNextStart(SettingsStoreFile())) {
    case PastDaysAtStart::Removed:
        Write(stdout, pastDaysRemovedNotice.arg(PastDaysWords(past)));
        break;
    case PastDaysAtStart::AskedFirst:
        Write(stdout, pastDaysAskedNotice.arg(PastDaysWords(past)));
        break;
    case PastDaysAtStart::Kept:
        break;
    }
    return printed;
}

int printFound(const QStringList &rest)
{
    if (rest.isEmpty() || rest.first().isEmpty()) {
        Complain(noTextMessage);
        return malformed;
    }
    // U+FFFD stands where the argument's bytes could not be decoded. A text that really holds this
    // character is refused as well.
    if (rest.first().contains(QChar::ReplacementCharacter)) {
        Complain(notUtf8Message);
        return malformed;
    }
    // No search is made of a text with characters that records cannot hold; the complaint names
    // them.
    const std::optional<DaySearch> search = DaySearch::of(rest.first());
    if (!search) {
        Complain(unstorableMessage.arg(UnstorableInDays(rest.first())));
        return malformed;
    }
    int status = printed;
    QHash<QDate, QStringList> copies;
    // Fills `copies` as it searches, so it must run before the journal is made: the next line
    // moves them away.
    const QList<FoundDay> found = FindInDays(*search, FoundKept::Days, nullptr, &copies);
    const Journal journal = Journal::ofSearch(std::move(copies));
    // When nothing is found, nothing is printed and the status is still success, unless the
    // standing records could not be read.
    for (const FoundDay &day : found)
        if (!printDay(day.inConflictCopy ? journal.shown(day.file.date) : journal.shown(day.day)))
            status = dayUnreadable;
    return withStandingTold(journal, status);
}

int printText(const QString &text)
{
    Write(stdout, text);
    return printed;
}

// The export is a program of its own, the only one that links the calendar library: the
// agenda, the search and the windows start without it.
int exportInItsProgram(const QStringList &arguments)
{
    // The call replaces this process, so the complaint is reached only when that failed, with the
    // returned text as the reason. All the arguments are passed on, the switch included, because
    // the export program looks for it itself.
    Complain(exportNotStartedMessage.arg(platform::ReplaceWithProgramBeside(QStringLiteral("deloplan-export"), arguments)));
    return terminal::failed;
}

} // namespace

QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    // Starts at 1 to leave out the program's own name.
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

std::optional<int> RunTerminalCommand(const QStringList &arguments)
{
    // The earliest command on the line wins, and what follows is its own: "--add --help" adds a
    // record reading "--help" and prints no help.
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        // At most one word is passed on, and further ones are ignored. With none after the switch
        // the list is empty, which means the default number of days.
        if (arguments[at] == agendaSwitch)
            return terminal::WithOutputWritten(printAgenda(arguments.mid(at + 1, 1)));
        if (arguments[at] == findSwitch)
            return terminal::WithOutputWritten(printFound(arguments.mid(at + 1, 1)));
        // Every word after the switch is passed on, as the text may be typed without quotes.
        if (arguments[at] == QStringView(addSwitch))
            return terminal::WithOutputWritten(AddRecord(arguments.mid(at + 1)));
        if (arguments[at] == QStringView(exportSwitch))
            return exportInItsProgram(arguments);
        if (helpSwitches.contains(arguments[at]))
            return terminal::WithOutputWritten(printText(helpMessage));
        if (arguments[at] == versionSwitch)
            return terminal::WithOutputWritten(printText(versionMessage));
        if (arguments[at] == pastDaysNoticeSwitch)
            return terminal::WithOutputWritten(printPastDaysNotice());
    }
    // The day to open is the window's, but a wrong one is told here, before any window.
    if (const std::optional<QDate> day = DayToOpen(arguments, QDate::currentDate()); day && !day->isValid()) {
        // value() gives an empty string when the switch is the last argument, where indexing would
        // run past the end.
        Complain(badDayMessage.arg(Shortened(arguments.value(arguments.indexOf(QStringView(daySwitch)) + 1))));
        return malformed;
    }
    // Not a failure: the arguments hold no terminal command.
    return std::nullopt;
}

int TellTerminalUsage()
{
    Complain(usageMessage);
    return malformed;
}
