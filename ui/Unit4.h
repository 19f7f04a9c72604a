#pragma once
// The start-up window and the program's controller: it holds the settings, reads the switches,
// and on its start timer runs the program once, in reminder or in normal mode.
#include "platform/store/Registry.h"
#include "records/Day.h"
#include "records/Journal.h"
#include "settings/SettingsRecord.h"
#include "ui_Unit4.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>

// The command-line switches, by the index ParseSwitch gives: 0 and 1 choose reminder mode, 2 and
// 3 remind even without records, 4 and 5 remove past days' files at this start, 6 and 7 keep them.
inline constexpr std::array<const char *, 8> SwitchTable{"-r", "/r", "/ar", "-ar", "/f", "-f", "/nf", "-nf"};

// Beyond the designed switches, in normal mode: the record dialog, or the day book on today,
// straight away over the main window (the launcher's actions start them so).
inline constexpr char16_t NewRecordSwitch[] = u"--new-record";
inline constexpr char16_t DayBookSwitch[] = u"--day-book";

// Set in the environment of a run that nobody started by hand (the daily timer's): such a run
// asks nothing that may wait for the user, and what it would ask waits for the next start.
inline constexpr char UnattendedVariable[] = "DELOPLAN_UNATTENDED";

// The index of the argument in SwitchTable, or -1 when it is no switch.
int ParseSwitch(const QString &argument);

// The SwitchTable indices of the arguments, in order, up to the first empty argument, which ends
// the list; -1 for an argument that is no switch.
QList<int> GivenSwitches(const QStringList &arguments);

// True when the switches choose reminder mode.
bool AsksForReminder(const QStringList &arguments);

namespace platform {
class Timer;
}

class TForm4 : public QWidget, public TSettingsRecord, public Ui::TForm4 {
    Q_OBJECT
public:
    // `arguments` are the command-line arguments after the program name.
    explicit TForm4(const QStringList &arguments);

    bool ReminderMode = false;
    bool TodayFound = false;
    bool TomorrowFound = false;
    QString TodayFile;
    QString TomorrowFile;
    std::unique_ptr<platform::Registry> Registry;
    bool RemindAnyway = false; // this run's copy of AlwaysRemind, as the switches leave it
    bool CleanAtStart = false; // this run's copy of AutoClean, as the switches leave it
    // The day the run began: the record dialog offers it until it first closes, even when it is
    // first opened past midnight.
    QDate StartDate = QDate::currentDate();
    // The day the day book opens on over the main window (--day, --day-book), or none.
    QDate DayShownAtStart;
    bool NewRecordAtStart = false; // --new-record

    platform::Timer *Timer1;

    // The reminder's greeting line, composed from the settings as they stand.
    QString Greeting() const;

signals:
    // The controller has closed: the program is over.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowDesignedLook();
    void FormCreate(const QStringList &arguments);
    void FormPaint();
    void Timer1Timer();
    void FormClose();

    void ApplySwitch(int index);
    void CleanPastDays(const Journal &journal, QDate today);
    void AskAboutPastDays(const Journal &journal, QDate today);
    void BuildShownWindowAhead();
    std::pair<Day, Day> ReadReminderDays(const Journal &journal);
    void RefillStaleReminder();
    void GiveWay();
    void RunReminder(const Journal &journal);
    void RunNormal();

    bool m_runStarted = false;
    bool m_buildAheadQueued = false;
    std::optional<Journal> m_firstLook; // a first start's look at every day, until the run takes it
};

extern TForm4 *Form4;
