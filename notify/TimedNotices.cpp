/*
 * Keeps the user told of timed records by repeating one cycle: readDays loads the records, look
 * finds what is due, tells it, saves the state and asks the clock to wake it at the next moment. A
 * change in the watched folders runs both steps after a short pause; a wake of the clock or a
 * put-off runs look alone. The told keys, the put-off records and the moment last watched live in
 * m_state and pass from run to run through the state file. The maps of shown notifications last
 * only as long as the run.
 */
#include "notify/TimedNotices.h"

#include "platform/files/FolderWatch.h"
#include "platform/session/DesktopNotifications.h"
#include "platform/session/SessionProgram.h"
#include "platform/session/WallClock.h"
#include "records/Journal.h"
#include "records/StandingFile.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
// The texts of the notifications.
const QString openAction = QStringLiteral("open");
const QString laterAction = QStringLiteral("later");
const QString doneAction = QStringLiteral("done");
const QString defaultAction = QStringLiteral("default");
// Keys and labels alternate, as desktop notifications expect. The list for missed times below has
// no "later", since it stands for no single record.
const QStringList alertActions{defaultAction, QStringLiteral("Открыть день"), openAction, QStringLiteral("Открыть день"),
                               laterAction,   QStringLiteral("Через 10 минут"), doneAction, QStringLiteral("Готово")};
const QStringList missedActions{defaultAction, QStringLiteral("Открыть день"), openAction, QStringLiteral("Открыть день"),
                                doneAction, QStringLiteral("Готово")};
const QString missedSummary = QStringLiteral("Пока компьютер был выключен, прошло время записей");
const QString moreMissed = QStringLiteral("…и ещё %1");
QString minutesAhead(int minutes)
{
    return QStringLiteral("Через ") + CountedWord(minutes, QStringLiteral("минуту"), QStringLiteral("минуты"),
                                                  QStringLiteral("минут")) + u'.';
}
const QString program = QStringLiteral("Делоплан");
const QString icon = QStringLiteral("deloplan");
const QString launcher = QStringLiteral("deloplan");

// The label of the "later" button names this number in words of its own; change both together.
constexpr int putOffMinutes = 10;
// Each change restarts the timer, so the days are read half a second after the last change of a
// burst.
constexpr int settleMs = 500;
constexpr int missedListed = 10;
// How far back a run looks for times missed while no run watched: past days' files may be gone.
constexpr int missedDays = 31;
// What was told is kept this long beyond its day: a clock set back a day finds it still told.
constexpr int toldKeptDays = 2;

QString summaryOf(const TimedRecord &record)
{
    const QString time = record.time.toString(u"H:mm");
    return record.what.isEmpty() ? time : time + QStringLiteral(" — ") + record.what;
}

// Servers may read the body as markup: the record is shown as written.
QString plainBody(const QString &text)
{
    return text.toHtmlEscaped();
}

void complain(const QString &message)
{
    std::fprintf(stderr, "deloplan-notify: %s\n", message.toLocal8Bit().constData());
}
} // namespace

TimedNotices::TimedNotices(platform::WallClock &clock, platform::DesktopNotifications &notifications,
                           NoticePlaces places, QObject *parent)
    : QObject(parent), m_clock(clock), m_notifications(notifications), m_places(std::move(places))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        readDays();
        look();
    });
    auto *watch = new platform::FolderWatch(this);
    watch->watch(m_places.dataFolder);
    // A user who never started the planner has no settings folder yet: it is made, so that the
    // first settings saved are heard.
    const QString storeFolder = QFileInfo(m_places.storeFile).path();
    // The second watch is tried only when the first failed and the folder could be made.
    if (!watch->watch(storeFolder) && QDir().mkpath(storeFolder))
        watch->watch(storeFolder);
    connect(watch, &platform::FolderWatch::changed, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_clock, &platform::WallClock::woke, this, &TimedNotices::look);
    connect(&m_notifications, &platform::DesktopNotifications::actionInvoked, this, &TimedNotices::onAction);
    connect(&m_notifications, &platform::DesktopNotifications::closed, this, [this](unsigned id) {
        // For the missed list take() gives an empty key, which m_shownRecord does not hold, so
        // only the two maps by id lose an entry.
        m_shownRecord.remove(m_shown.take(id));
        m_shownDay.remove(id);
    });
    connect(&m_notifications, &platform::DesktopNotifications::serverAppeared, this, [this] {
        // The member is emptied before the call, because tellMissed fills it again when the
        // notification still cannot be shown.
        if (!m_missedUntold.isEmpty())
            tellMissed(std::exchange(m_missedUntold, {}));
    });
}

void TimedNotices::start()
{
    m_state = ReadToldState(m_places.stateFile);
    // The conversion keeps the instant and changes only the zone. Left in another zone, it would
    // be taken by look() for a zone change, which keeps the clock reading and moves the instant.
    m_lastLook = m_state.watched.toTimeZone(m_clock.zone());
    // The days are read first: look() works on m_records, and it clears m_firstLook, which
    // readDays needs to reach back to past days.
    readDays();
    look();
}

void TimedNotices::stop()
{
    // The next run counts as missed only times after this moment.
    m_state.watched = m_clock.now();
    save();
}

void TimedNotices::readDays()
{
    TSettingsRecord settings;
    if (!PeekSettingsIn(settings, m_places.storeFile))
        complain(QStringLiteral("настройки не прочитаны, напоминаю только в само время записей"));
    const QDate today = m_clock.now().date();
    QDate first = today;
    // Only the first reading goes back before today. With today 17.12, a run last watched on 01.09
    // starts from 16.11, and a watched date in the future, after a clock set back, starts from
    // today.
    if (m_firstLook && m_state.watched.isValid())
        first = std::clamp(m_state.watched.toTimeZone(m_clock.zone()).date(), today.addDays(-missedDays), today);
    // A standing record at a time of day is told without a start of the planner that day: its
    // occurrence is written here, as a start writes it.
    const OccurrenceRun written = WriteComingOccurrences(today, Occurrences::AtATime);
    if (!written.failure.isEmpty())
        complain(QStringLiteral("повторяющиеся записи не записаны в дни: %1").arg(written.failure));
    m_records.clear();
    Journal::whole(today).forEachDay(first, QDate(), [&](const DayAsShown &day) {
        if (day.day.state() == Day::State::Unreadable)
            complain(QStringLiteral("файл %1 не прочитан").arg(day.day.fileName()));
        if (!day.unreadableCopy.isEmpty())
            complain(QStringLiteral("файл %1 не прочитан").arg(day.unreadableCopy));
        m_records << day.timed();
        return true;
    });
    m_noticeMinutes = settings.NoticeMinutes;
}

void TimedNotices::look()
{
    const QDateTime now = m_clock.now();
    // The times are the day's in the zone as it is now: a zone set moves them, and the wall
    // clock read at the last look is taken as read in the new zone, so that a zone set is the
    // jump of the wall clock a change of clock is.
    m_alerts = AlertsOf(m_records, m_noticeMinutes, now.timeZone());
    // Example: last look at 12:00, then the zone moves two hours ahead and the clock shows 14:01.
    // The last look becomes 12:00 in the new zone, so a known 13:00 alert lies between the two and
    // is told.
    if (m_lastLook.isValid() && m_lastLook.timeZone() != now.timeZone())
        m_lastLook = QDateTime(m_lastLook.date(), m_lastLook.time(), now.timeZone());
    const Look found = LookAt(m_alerts, {.now = now,
                                         .lastLook = m_lastLook,
                                         .firstLook = m_firstLook,
                                         .known = m_known,
                                         .told = m_state.told,
                                         .putOff = m_state.putOff});
    // From here the fields describe this look, for the next one to compare with; LookAt above
    // needed their old values.
    m_firstLook = false;
    m_lastLook = now;
    m_known.clear();
    for (const Alert &alert : m_alerts)
        m_known.insert(alert.key);
    // Overtaken notices are marked as told without being shown, so a clock set back does not bring
    // them up again.
    for (const Alert &alert : found.passed)
        m_state.told.insert(alert.key);
    if (!found.missed.isEmpty())
        tellMissed(found.missed);
    for (const Alert &alert : found.tell)
        tell(alert, alert.kind == AlertKind::Notice ? minutesAhead(int(alert.moment.secsTo(TimeOf(alert)) / 60)) : QString());
    for (const PutOff &off : found.putOffDue) {
        // Taken out before telling, or the next look would find it due again. When the record has
        // since been changed or removed, atTimeOf finds nothing and the put-off is dropped.
        m_state.putOff.removeAll(off);
        if (const Alert *alert = atTimeOf(off.key))
            tell(*alert);
    }
    m_state.watched = now;
    m_state.forgetBefore(now.date().addDays(-toldKeptDays));
    // Saved after the telling above, which adds to the told keys. The wake comes last and replaces
    // the wait with the moment this look found.
    save();
    m_clock.wakeAt(found.next);
}

void TimedNotices::tell(const Alert &alert, const QString &lead)
{
    // Marked before showing, whatever comes of it: if there is no id, the reminder window takes
    // over and the alert is not tried again.
    m_state.told.insert(alert.key);
    const QString recordKey = RecordKey(alert.record);
    std::optional<unsigned> id;
    // Without a server that offers actions, id stays empty and leads to the same fallback as a
    // failed show. A notification still open for this record, such as its notice, is replaced by
    // the new one; with none open the value is 0, which asks for a new one.
    if (m_notifications.offersActions())
        id = m_notifications.show({.summary = summaryOf(alert.record),
                                   .body = plainBody(lead.isEmpty() ? alert.record.record : lead + u'\n' + alert.record.record),
                                   .icon = icon,
                                   .desktopEntry = launcher,
                                   .actions = alertActions,
                                   .critical = true,
                                   .replaces = m_shownRecord.value(recordKey)});
    if (!id) {
        showReminder();
        return;
    }
    m_shown.insert(*id, recordKey);
    m_shownRecord.insert(recordKey, *id);
    m_shownDay.insert(*id, alert.record.date);
}

// The list must not be empty, as its first day is read at the end; both callers check. With 12
// missed, ten are listed and the last line says "…и ещё 2".
void TimedNotices::tellMissed(const QList<Alert> &missed)
{
    QStringList lines;
    for (const Alert &alert : missed.first(std::min<qsizetype>(missed.size(), missedListed)))
        lines << alert.record.date.toString(u"dd.MM.yyyy") + u' ' + summaryOf(alert.record);
    if (missed.size() > missedListed)
        lines << moreMissed.arg(missed.size() - missedListed);
    for (const Alert &alert : missed)
        m_state.told.insert(alert.key);
    const std::optional<unsigned> id = m_notifications.show({.summary = missedSummary,
                                                              .body = plainBody(lines.join(u'\n')),
                                                              .icon = icon,
                                                              .desktopEntry = launcher,
                                                              .actions = missedActions,
                                                              .critical = true});
    if (!id) {
        // The keys are already told, so later looks do not list these again; the list waits here
        // until a server appears.
        m_missedUntold = missed;
        return;
    }
    m_shown.insert(*id, QString());
    // The alerts come sorted by moment, so the open button leads to the earliest missed day.
    m_shownDay.insert(*id, missed.constFirst().record.date);
}

void TimedNotices::showReminder()
{
    if (!platform::StartSessionProgram(m_places.program, {QStringLiteral("-r")}, m_places.dataFolder))
        complain(QStringLiteral("напоминание не запущено: %1").arg(m_places.program));
}

void TimedNotices::onAction(unsigned id, const QString &key)
{
    if (!m_shown.contains(id))
        return; // another program's notification
    const QString recordKey = m_shown.value(id);
    if (key == openAction || key == defaultAction) {
        const QStringList arguments{QStringLiteral("--day"), m_shownDay.value(id).toString(Qt::ISODate)};
        if (!platform::StartSessionProgram(m_places.program, arguments, m_places.dataFolder))
            complain(QStringLiteral("день не открыт: %1 не запущен").arg(m_places.program));
    } else if (key == laterAction && !recordKey.isEmpty()) {
        m_state.putOff << PutOff{recordKey, m_clock.now().addSecs(60 * putOffMinutes)};
        // Pressed at 15:32, the record comes back at 15:42. The look is needed to save the put-off
        // and to set the wake, which may have been for a later moment.
        look();
    }
    if (key == laterAction || key == doneAction)
        m_notifications.close(id);
}

void TimedNotices::save()
{
    // A failed write is only reported; the service goes on with the state in memory.
    if (!WriteToldState(m_places.stateFile, m_state))
        complain(QStringLiteral("нельзя записать %1: показанное время может быть показано ещё раз").arg(m_places.stateFile));
}

// The pointer is into m_alerts and holds until the next look rebuilds that list. Only the alert at
// the time itself matches, so a put-off record is told without the notice's lead.
const Alert *TimedNotices::atTimeOf(const QString &recordKey) const
{
    for (const Alert &alert : m_alerts)
        if (alert.kind == AlertKind::AtTime && RecordKey(alert.record) == recordKey)
            return &alert;
    return nullptr;
}
