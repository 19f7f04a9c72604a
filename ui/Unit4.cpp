#include "ui/Unit4.h"

#include "greeting/Greeting.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/Timer.h"
#include "records/CommandDate.h"
#include "records/Day.h"
#include "records/Journal.h"
#include "records/StandingFile.h"
#include "records/Unit7.h"
#include "settings/SettingsStore.h"
#include "settings/StoreFile.h"
#include "ui/DesignLook.h"
#include "ui/FitToText.h"
#include "ui/OneReminder.h"
#include "ui/Pictures.h"
#include "ui/SaveSettings.h"
#include "ui/StandingBoxes.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QCloseEvent>
#include <QTimer>

TForm4 *Form4 = nullptr;

// Compared exactly: "-R" or "--r" is no switch.
int ParseSwitch(const QString &argument)
{
    for (int index = 0; index < int(SwitchTable.size()); ++index)
        if (argument == QLatin1String(SwitchTable[index]))
            return index;
    return -1;
}

QList<int> GivenSwitches(const QStringList &arguments)
{
    QList<int> switches;
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            break;
        switches << ParseSwitch(argument);
    }
    return switches;
}

bool AsksForReminder(const QStringList &arguments)
{
    const QList<int> switches = GivenSwitches(arguments);
    return switches.contains(0) || switches.contains(1);
}

namespace {
constexpr int quickStartMs = 50;

const QString pastDaysCaption = QStringLiteral("Записи прошедших дней");

// Yes keeps them: Enter answers the first button, and a hasty Enter must lose nothing.
QString pastDaysQuestion(const PastDays &past)
{
    return QStringLiteral("В папке записей есть записи прошедших дней: %1.\n"
                          "Пока включена настройка «Автоматически убирать старые записи», Делоплан удаляет "
                          "записи прошедших дней при каждом запуске.\n\n"
                          "Сохранить эти записи?\n\n"
                          "Да — сохранить их и больше не удалять старые записи (настройку можно включить снова: "
                          "«Программа» → «Настройка»).\n"
                          "Нет — удалить их сейчас и удалять записи прошедших дней при каждом запуске.")
        .arg(PastDaysWords(past));
}

// False when the day has nothing to remind of: no file, or one that could not be read, which is
// reported, and no conflict copy either (records written on another machine, which the window
// mentions).
bool RemindsOf(const Day &day, const Journal &journal)
{
    if (day.state() == Day::State::Unreadable)
        platform::MessageBox(QStringLiteral("Ошибка чтения файла"), day.fileName(), platform::Buttons::OkCancel);
    return day.state() == Day::State::Records || !journal.copiesOf(day.date()).isEmpty();
}

// The run's one look at the folder: the clean-up's, when it runs, which lists every day, and the
// reminder's conflict copies of today and tomorrow.
Journal StartLook(bool cleaning, QDate today)
{
    return cleaning ? Journal::whole(today) : Journal::ofDates({today, today.addDays(1)}, today);
}
} // namespace

TForm4::TForm4(const QStringList &arguments)
    : Registry(std::make_unique<platform::Registry>(SettingsStoreFile())), Timer1(new platform::Timer(this))
{
    // Set once its controls are polished, the window's kind would polish them all a second time.
    setWindowFlags(Qt::FramelessWindowHint);
    setupUi(this);
    ShowDesignedLook();
    // Title and shadow are as large as their text. Measured as the window shows, their font is
    // loaded while the start timer already counts, as the rest of the drawing is.
    FitToTextWhenShown(this, {Label3, Label1});
    setFixedSize(size());
    connect(Timer1, &platform::Timer::timeout, this, &TForm4::Timer1Timer);
    FormCreate(arguments);
    platform::CentreOnScreen(this);
    show();
}

void TForm4::ShowDesignedLook()
{
    const DesignFont title{QStringLiteral("Bookman Old Style"), 48, true, true};
    SetDesignFont(this, {QStringLiteral("MS Sans Serif"), 11});
    SetBackground(this, QColor(0xC0, 0xC0, 0xC0));
    SetDesignFont(Label3, title); // the shadow, drawn behind the title
    SetTextColour(Label3, QColor(0x00, 0xFF, 0x00));
    SetDesignFont(Label1, title);
    SetTextColour(Label1, QColor(0x00, 0x00, 0x80));
    SetDesignFont(TheVersion, {QStringLiteral("Tahoma"), 12, false, true});
    SetBackground(TheVersion, Qt::white);
}

void TForm4::FormCreate(const QStringList &arguments)
{
    // Past days' files found at the first start were written by no run of this program: the
    // store is made holding that they wait for the user's answer, so that no later start, nor one
    // killed while it asks, takes them for the program's own.
    if (HoldsNoSettings(*Registry)) {
        m_firstLook = Journal::whole();
        if (PastDaysToClean(*m_firstLook, QDate::currentDate()).count > 0)
            PastDaysUnasked = true;
    }
    LoadSettings(*this, *Registry, ReportStoreOutcome);
    RemindAnyway = AlwaysRemind;
    CleanAtStart = AutoClean;
    TheUser->setText(QStringLiteral("Пользователь: ") + UserName);
    TheVersion->setText(QStringLiteral("Версия ") + ProgramVersion);
    ReminderMode = false;
    for (const int index : GivenSwitches(arguments))
        ApplySwitch(index);
    DayShownAtStart = arguments.contains(QStringView(DayBookSwitch))
                          ? QDate::currentDate()
                          : DayToOpen(arguments, QDate::currentDate()).value_or(QDate());
    NewRecordAtStart = arguments.contains(QStringView(NewRecordSwitch));
    if (ReminderMode || NoSplash) {
        Timer1->setInterval(quickStartMs);
        Timer1->setEnabled(true);
    }
}

// An argument that is no switch (-1) is ignored.
void TForm4::ApplySwitch(int index)
{
    switch (index) {
    case 0:
    case 1:
        ReminderMode = true;
        break;
    case 2:
    case 3:
        RemindAnyway = true;
        break;
    case 4:
    case 5:
        CleanAtStart = true;
        break;
    case 6:
    case 7:
        CleanAtStart = false;
        break;
    }
}

// Read as the window shows, while the start timer counts, as the fonts are.
void TForm4::showEvent(QShowEvent *event)
{
    LoadPictures(this);
    QWidget::showEvent(event);
}

void TForm4::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    FormPaint();
    if (!m_buildAheadQueued) {
        m_buildAheadQueued = true;
        QTimer::singleShot(0, this, &TForm4::BuildShownWindowAhead);
    }
}

// While the start-up window waits out its timer, the window the run is going to show is built,
// so that it comes up as soon as the timer fires. Without a day file to show the reminder is not
// built: a log-on with nothing to remind of builds no window but this one.
void TForm4::BuildShownWindowAhead()
{
    if (m_runStarted)
        return;
    const QDate today = QDate::currentDate();
    if (!ReminderMode)
        Form1.get();
    else if (RemindAnyway || DayHasFile(today) || DayHasFile(today.addDays(1)))
        Form2.get();
}

void TForm4::FormPaint()
{
    Timer1->setEnabled(true);
}

void TForm4::Timer1Timer()
{
    // Message boxes of the run dispatch timer events and repaints re-enable the timer: the run
    // must still happen only once.
    if (m_runStarted)
        return;
    m_runStarted = true;
    const QDate today = QDate::currentDate();
    // A first start has looked at every day already, for the past days it asks about.
    const Journal journal = m_firstLook ? *std::exchange(m_firstLook, std::nullopt) : StartLook(CleanAtStart, today);
    CleanPastDays(journal, today);
    ReportOccurrenceRun(WriteComingOccurrences(today));
    if (ReminderMode)
        RunReminder(journal);
    else
        RunNormal();
}

// Past days that wait for the user's answer are removed only once it is given; a run that keeps
// them this time (-nf) asks nothing.
void TForm4::CleanPastDays(const Journal &journal, QDate today)
{
    if (CleanAtStart && PastDaysUnasked)
        AskAboutPastDays(journal, today);
    if (CleanAtStart && !PastDaysUnasked)
        CleanOldRecords(journal, today);
}

// The answer is the setting: keep them and stop removing, or remove them now and at every start.
// A run nobody may be watching keeps them, and the question waits for the next start.
void TForm4::AskAboutPastDays(const Journal &journal, QDate today)
{
    const PastDays past = PastDaysToClean(journal, today);
    if (past.count > 0) {
        if (qEnvironmentVariableIsSet(UnattendedVariable))
            return;
        const bool keep = platform::MessageBox(pastDaysQuestion(past), pastDaysCaption, platform::Buttons::YesNo)
                          == platform::IdYes;
        AutoClean = CleanAtStart = !keep;
    }
    PastDaysUnasked = false;
    StoreSettings();
}

// Both days' files are looked for first; today's read-failure box comes before tomorrow's file
// is read, and a file that came meanwhile is not read.
std::pair<Day, Day> TForm4::ReadReminderDays(const Journal &journal)
{
    const QDate today = QDate::currentDate();
    std::pair<Day, Day> days{Day(today), Day(today.addDays(1))};
    auto &[todayRecords, tomorrowRecords] = days;
    TodayFile = todayRecords.fileName();
    TomorrowFile = tomorrowRecords.fileName();
    const bool todayExists = todayRecords.hasFile();
    const bool tomorrowExists = tomorrowRecords.hasFile();
    if (todayExists)
        todayRecords.load();
    TodayFound = RemindsOf(todayRecords, journal);
    if (tomorrowExists)
        tomorrowRecords.load();
    TomorrowFound = RemindsOf(tomorrowRecords, journal);
    return days;
}

// A reminder still shown from an earlier day (the machine slept overnight), raised by the next
// run, shows today and tomorrow first.
void TForm4::RefillStaleReminder()
{
    const QDate today = QDate::currentDate();
    if (Form2->FilledFor() >= today)
        return;
    ReportOccurrenceRun(WriteComingOccurrences(today));
    const Journal journal = StartLook(false, today);
    const auto [todayRecords, tomorrowRecords] = ReadReminderDays(journal);
    Form2->FillDay(TForm2::Today, todayRecords, journal);
    Form2->FillDay(TForm2::Tomorrow, tomorrowRecords, journal);
}

// The start-up window's part is over once the run's own window comes: hidden, it also gives back
// its native window and the pixels kept for it (the size of the window, some 160 KB), which a
// hidden window holds to the end of the run.
void TForm4::GiveWay()
{
    hide();
    destroy();
}

void TForm4::RunReminder(const Journal &journal)
{
    const auto [todayRecords, tomorrowRecords] = ReadReminderDays(journal);
    // Nothing to remind of: the reminder window is not even built.
    if (!TodayFound && !TomorrowFound && !RemindAnyway) {
        close();
        return;
    }
    // Another run's reminder, shown meanwhile, has been raised in place of this one.
    if (!HoldReminder(Form2, [this] { RefillStaleReminder(); })) {
        close();
        return;
    }
    connect(Form2, &TForm2::closed, this, &QWidget::close);
    connect(Form2, &TForm2::personalDataClosed, this, [this] {
        if (!NoHello)
            Form2->ShowGreeting(Greeting());
    });
    Form2->FillDay(TForm2::Today, todayRecords, journal);
    Form2->FillDay(TForm2::Tomorrow, tomorrowRecords, journal);
    Form2->ShowGreeting(NoHello ? QString() : Greeting());
    GiveWay();
    Timer1->setEnabled(false);
    platform::ShowModal(Form2);
}

QString TForm4::Greeting() const
{
    return ComposeGreeting({.HelloForm = HelloForm, .Sex = Sex, .CallForm = CallForm, .UserName = UserName});
}

void TForm4::RunNormal()
{
    GiveWay();
    Timer1->setEnabled(false);
    Form1->AlignToolBar(ToolBarPos);
    if (NoToolBar)
        Form1->ToolBar1->setVisible(false);
    if (DayShownAtStart.isValid())
        QTimer::singleShot(0, Form1, [this] { Form1->OpenDayBook(DayShownAtStart); });
    else if (NewRecordAtStart)
        QTimer::singleShot(0, Form1, [] { Form1->N2->trigger(); });
    platform::ShowModal(Form1);
}

void TForm4::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TForm4::FormClose()
{
    Timer1->setEnabled(false);
    Registry.reset();
    emit closed();
}
