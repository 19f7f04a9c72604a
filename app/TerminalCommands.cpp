#include "app/TerminalCommands.h"

#include "records/Agenda.h"
#include "records/Day.h"
#include "records/DaySearch.h"

#include <QDate>
#include <QString>
#include <cstdio>

namespace {

constexpr int printed = 0;
constexpr int dayUnreadable = 1;
constexpr int notWritten = 1;
constexpr int malformed = 2;
constexpr int defaultDays = 2;
constexpr int mostDays = 366;
// An argument told back in a complaint is cut to this many characters: a pasted page, or a
// hundred thousand digits, must not fill the terminal.
constexpr qsizetype mostEchoed = 40;

const QString agendaSwitch = QStringLiteral("--agenda");
const QString findSwitch = QStringLiteral("--find");
const QStringList helpSwitches{QStringLiteral("--help"), QStringLiteral("-h")};
const QString versionSwitch = QStringLiteral("--version");

QString shortened(const QString &argument)
{
    if (argument.size() <= mostEchoed)
        return argument;
    const qsizetype cut = argument.at(mostEchoed - 1).isHighSurrogate() ? mostEchoed - 1 : mostEchoed;
    return argument.left(cut) + u'…';
}

QString unreadableMessage(const Day &day)
{
    return QStringLiteral("ОШИБКА при чтении файла «%1»: %2.").arg(day.fileName(), day.failure());
}

QString badDaysMessage(const QString &days)
{
    return QStringLiteral("Число дней после --agenda должно быть от 1 до %1, а не «%2».").arg(mostDays).arg(shortened(days));
}

const QString noTextMessage = QStringLiteral("После --find нужен текст, который искать.");
const QString notUtf8Message = QStringLiteral("Текст после --find — не текст UTF-8.");
const QString unstorableMessage = QStringLiteral("Такого текста нет ни в одном дне: знаков «%1» в записях "
                                                 "не бывает.");
const QString usageMessage = QStringLiteral("Использование: deloplan --agenda [ДНЕЙ] или deloplan --find ТЕКСТ");
const QString notWrittenMessage = QStringLiteral("Не удалось вывести записи: стандартный вывод закрыт или переполнен.");
const QString versionMessage = QStringLiteral("Делоплан " DELOPLAN_VERSION "\n");
const QString helpMessage = QStringLiteral(
    "Использование:\n"
    "  deloplan                  главное окно\n"
    "  deloplan -r [-ar]         напоминание о записях на сегодня и завтра (-ar: даже если их нет)\n"
    "  deloplan -f | -nf         удалить или не удалять при запуске файлы прошедших дней\n"
    "  deloplan --agenda [ДНЕЙ]  напечатать записи на ДНЕЙ дней с сегодняшнего (без числа — 2)\n"
    "  deloplan --find ТЕКСТ     напечатать все дни, в записях которых есть ТЕКСТ\n"
    "  deloplan --help, -h       эта справка\n"
    "  deloplan --version        версия программы\n"
    "Подробнее: man deloplan\n");

// A day file may hold any byte, and a terminal takes some of them for commands (an escape
// sequence recolours it, moves the cursor or retitles the window): control characters are shown
// as `less` shows them, ^[ for escape and ^? for delete, <U+0098> for the C1 controls (byte 0x98
// of Windows-1251 is one). Tabs and line feeds stay what they are.
QString visible(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u'\t' || code == u'\n' || (code >= 0x20 && code < 0x7f) || code > 0x9f)
            shown += character;
        else if (code < 0x20)
            shown += u'^' + QChar(char16_t(code + 0x40));
        else if (code == 0x7f)
            shown += QStringLiteral("^?");
        else
            shown += QStringLiteral("<U+%1>").arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    }
    return shown;
}

void write(FILE *stream, const QString &text)
{
    const QByteArray bytes = visible(text).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void complain(const QString &message)
{
    write(stderr, message + u'\n');
}

// Prints the day, as loaded, when it holds records; false when its file could not be read.
// The days printed so far come before the complaint, as they would on a terminal.
bool printDay(const Day &day, const QList<ComingRecord> &coming = {})
{
    if (day.state() != Day::State::Unreadable) {
        write(stdout, AgendaEntry(day, coming));
        return true;
    }
    std::fflush(stdout);
    complain(unreadableMessage(day));
    return false;
}

int printAgenda(const QStringList &rest)
{
    int days = defaultDays;
    if (!rest.isEmpty()) {
        bool isNumber = false;
        days = rest.first().toInt(&isNumber);
        if (!isNumber || days < 1 || days > mostDays) {
            complain(badDaysMessage(rest.first()));
            return malformed;
        }
    }
    int status = printed;
    const QDate today = QDate::currentDate();
    const QList<StandingRecord> standing = LoadStandingRecords().records();
    for (QDate date = today; date < today.addDays(days); date = date.addDays(1)) {
        Day day(date);
        day.load();
        if (!printDay(day, ComingOn(standing, date, today)))
            status = dayUnreadable;
    }
    return status;
}

int printFound(const QStringList &rest)
{
    if (rest.isEmpty() || rest.first().isEmpty()) {
        complain(noTextMessage);
        return malformed;
    }
    if (rest.first().contains(QChar::ReplacementCharacter)) {
        complain(notUtf8Message);
        return malformed;
    }
    const std::optional<DaySearch> search = DaySearch::of(rest.first());
    if (!search) {
        complain(unstorableMessage.arg(UnstorableInDays(rest.first())));
        return malformed;
    }
    int status = printed;
    for (const FoundDay &day : FindInDays(*search)) {
        if (!printDay(day.day))
            status = dayUnreadable;
    }
    return status;
}

int printText(const QString &text)
{
    write(stdout, text);
    return printed;
}

// What was printed only counts once it has left the buffer: a full disk or a closed standard
// output fails at the flush, and the caller must not take the records for printed.
int withOutputWritten(int status)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    complain(notWrittenMessage);
    return notWritten;
}

} // namespace

QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

std::optional<int> RunTerminalCommand(const QStringList &arguments)
{
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        if (arguments[at] == agendaSwitch)
            return withOutputWritten(printAgenda(arguments.mid(at + 1, 1)));
        if (arguments[at] == findSwitch)
            return withOutputWritten(printFound(arguments.mid(at + 1, 1)));
        if (helpSwitches.contains(arguments[at]))
            return withOutputWritten(printText(helpMessage));
        if (arguments[at] == versionSwitch)
            return withOutputWritten(printText(versionMessage));
    }
    return std::nullopt;
}

int TellTerminalUsage()
{
    complain(usageMessage);
    return malformed;
}
