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
constexpr int malformed = 2;
constexpr int defaultDays = 2;
constexpr int mostDays = 366;

const QString agendaSwitch = QStringLiteral("--agenda");
const QString findSwitch = QStringLiteral("--find");

QString unreadableMessage(const Day &day)
{
    return QStringLiteral("ОШИБКА при чтении файла «%1»: %2.").arg(day.fileName(), day.failure());
}

QString badDaysMessage(const QString &days)
{
    return QStringLiteral("Число дней после --agenda должно быть от 1 до %1, а не «%2».").arg(mostDays).arg(days);
}

const QString noTextMessage = QStringLiteral("После --find нужен текст, который искать.");
const QString notUtf8Message = QStringLiteral("Текст после --find — не текст UTF-8.");
const QString unstorableMessage = QStringLiteral("Такого текста нет ни в одном дне: знаков «%1» в записях "
                                                 "не бывает.");
const QString usageMessage = QStringLiteral("Использование: deloplan --agenda [ДНЕЙ] или deloplan --find ТЕКСТ");

void write(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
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
    const std::optional<QList<FoundDay>> found = FindInDays(rest.first());
    if (!found) {
        complain(unstorableMessage.arg(UnstorableInDays(rest.first())));
        return malformed;
    }
    int status = printed;
    for (const FoundDay &day : *found) {
        if (!printDay(day.day))
            status = dayUnreadable;
    }
    return status;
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
            return printAgenda(arguments.mid(at + 1, 1));
        if (arguments[at] == findSwitch)
            return printFound(arguments.mid(at + 1, 1));
    }
    return std::nullopt;
}

int TellTerminalUsage()
{
    complain(usageMessage);
    return malformed;
}
