/*
 * Fills the dialog from a record, reads the controls back into a record and hands it over when it
 * is saved. Nearly every change of a control ends in ShowNextTime, which builds the shown record
 * anew, has the rules judge it and writes either its next date or the problem under the controls.
 * The first date lives in two controls, a text field and a calendar, and the handlers carry each
 * change from one to the other without sending it back. Saving asks the same rules as the label,
 * so the two agree on what can be saved.
 */
#include "ui/StandingEditor.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Modal.h"
#include "records/Day.h"
#include "ui/DayBoxes.h"
#include "ui/DesignLook.h"
#include "ui/RecordCalendar.h"
#include "ui/SpokenCalendar.h"

#include <QAbstractItemView>
#include <QKeyEvent>

BuiltOnFirstUse<StandingEditor> StandingEditorForm;

namespace {

const QString caption = QStringLiteral("Повторяющаяся запись");
const QString dateFormat = QStringLiteral("dd.MM.yyyy");

void tell(const QString &text)
{
    platform::MessageBox(text, caption, platform::Buttons::Ok);
}

// "Следующий раз: 25.12.2026, исполнится 60 лет; заранее — 18.12"
QString nextTimeText(const StandingRecord &record, QDate today)
{
    const std::optional<QDate> next = NextOccurrence(record, today);
    if (!next)
        return QStringLiteral("Больше не придёт: последний раз уже прошёл.");
    QString text = QStringLiteral("Следующий раз: ") + next->toString(dateFormat);
    if (const QString age = AgeWords(record, *next); !age.isEmpty())
        text += QStringLiteral(", ") + age;
    if (record.noticeDays > 0) {
        // The notice never lies in the past: with the next time on 25.12 and 7 notice days it is
        // 18.12, but on 20.12 the later of the two dates is today, and the text says so.
        const QDate notice = std::max(today, next->addDays(-record.noticeDays));
        text += QStringLiteral("; заранее — ")
                + (notice == today ? QStringLiteral("сегодня") : notice.toString(QStringLiteral("dd.MM")));
    }
    return text;
}

} // namespace

StandingEditor::StandingEditor()
{
    setupUi(this);
    LayOutAsDialog(this);
    ColourAsRecordCalendar(FirstCalendar);
    NameCalendarForReaders(FirstCalendar);
    // digits typed on the calendar are a date being typed: they go on in the date field
    if (QAbstractItemView *grid = FirstCalendar->findChild<QAbstractItemView *>())
        grid->installEventFilter(this);
    // A change of period emits toggled for the button that goes off as well as for the one that
    // comes on. The slot reads the buttons themselves, so running twice gives the same result.
    for (QRadioButton *period : {YearlyButton, MonthlyButton, DailyButton, WorkdaysButton, WeeklyButton})
        connect(period, &QRadioButton::toggled, this, &StandingEditor::ShowPeriodChoices);
    QList<QCheckBox *> boxes = DayBoxes();
    boxes << CountYearsBox << LastBox;
    for (QCheckBox *box : std::as_const(boxes))
        connect(box, &QCheckBox::toggled, this, &StandingEditor::ShowNextTime);
    connect(LastBox, &QCheckBox::toggled, LastDate, &QWidget::setEnabled);
    connect(LastDate, &QDateEdit::dateChanged, this, &StandingEditor::ShowNextTime);
    connect(TextField, &QLineEdit::textChanged, this, &StandingEditor::ShowNextTime);
    // textEdited comes only from the user's typing, not from setText(), so a date written by the
    // calendar's handler does not come back through FirstDateEdited.
    connect(FirstDate, &QLineEdit::textEdited, this, &StandingEditor::FirstDateEdited);
    connect(FirstCalendar, &QCalendarWidget::selectionChanged, this, &StandingEditor::FirstCalendarSelectionChanged);
    connect(FirstCalendar, &QCalendarWidget::currentPageChanged, this, &StandingEditor::FirstCalendarPageChanged);
    connect(NoticeDays, &QSpinBox::valueChanged, this, &StandingEditor::NoticeDaysValueChanged);
    connect(SaveButton, &QPushButton::clicked, this, &StandingEditor::SaveButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &StandingEditor::CancelButtonClick);
}

// The order is the meaning: the box at index i stands for weekday i + 1, and both ShowRecord and
// ShownRecord count on it.
QList<QCheckBox *> StandingEditor::DayBoxes() const
{
    return {Day1, Day2, Day3, Day4, Day5, Day6, Day7};
}

// SaveButtonClick fills m_saved while ShowModal runs. The dialog is used again for the next
// record, so m_saved is emptied first, or closing without saving could return an earlier record.
std::optional<StandingRecord> StandingEditor::Edit(const StandingRecord &record)
{
    m_editing = record;
    m_saved.reset();
    ShowRecord(record);
    platform::ShowModal(this);
    return m_saved;
}

void StandingEditor::ShowRecord(const StandingRecord &record)
{
    TextField->setText(record.text);
    // A new record has no valid first date yet and starts from today.
    const QDate first = record.first.isValid() ? record.first : QDate::currentDate();
    FirstDate->setText(first.toString(dateFormat));
    FirstCalendar->setSelectedDate(first);
    const bool weekly = record.period == Period::Weekly;
    YearlyButton->setChecked(record.period == Period::Yearly);
    MonthlyButton->setChecked(record.period == Period::Monthly);
    DailyButton->setChecked(weekly && record.weekdays == EveryDayNumbers);
    WorkdaysButton->setChecked(weekly && record.weekdays == WorkdayNumbers);
    WeeklyButton->setChecked(weekly && !DailyButton->isChecked() && !WorkdaysButton->isChecked());
    const QList<QCheckBox *> days = DayBoxes();
    for (int day = 1; day <= 7; ++day)
        days[day - 1]->setChecked(WeeklyButton->isChecked() && record.weekdays.contains(day));
    CountYearsBox->setChecked(record.countYears);
    NoticeDays->setValue(record.noticeDays);
    // setValue() emits nothing when the number is the one already shown, so the suffix is set by a
    // direct call.
    NoticeDaysValueChanged(record.noticeDays);
    LastBox->setChecked(record.last.isValid());
    // Without a last date the field still gets a proposal, a year after the later of today and the
    // first date: a first date of 25.12.2026, still to come, proposes 25.12.2027. It counts only
    // once LastBox is ticked.
    LastDate->setDate(record.last.isValid() ? record.last : std::max(QDate::currentDate(), first).addYears(1));
    // Set here as well as by the toggled connection, which stays silent when the box keeps its
    // state.
    LastDate->setEnabled(record.last.isValid());
    ShowPeriodChoices();
    TextField->setFocus();
}

void StandingEditor::ShowPeriodChoices()
{
    // The boxes are only disabled and keep their ticks; ShownRecord ignores the ticks of a period
    // that is not chosen.
    for (QCheckBox *day : DayBoxes())
        day->setEnabled(WeeklyButton->isChecked());
    CountYearsBox->setEnabled(YearlyButton->isChecked());
    ShowNextTime();
}

// The record as the controls show it, whether or not it can be one.
StandingRecord StandingEditor::ShownRecord() const
{
    // Starting from the record being edited keeps what no control shows, such as `written`.
    StandingRecord record = m_editing;
    record.text = TextField->text().trimmed();
    // Text that is no date becomes an invalid date here, and the reason is lost; ProblemOfShown
    // therefore judges the text itself first.
    record.first = StandingDateOf(FirstDate->text()).value_or(QDate());
    record.period = YearlyButton->isChecked() ? Period::Yearly : MonthlyButton->isChecked() ? Period::Monthly : Period::Weekly;
    // The copy brought the old weekdays along. Yearly and monthly records leave the list empty;
    // with the weekly button, ticks on Day1 and Day3 give 1, 3.
    record.weekdays.clear();
    if (DailyButton->isChecked())
        record.weekdays = EveryDayNumbers;
    else if (WorkdaysButton->isChecked())
        record.weekdays = WorkdayNumbers;
    else if (WeeklyButton->isChecked()) {
        const QList<QCheckBox *> days = DayBoxes();
        for (int day = 1; day <= 7; ++day)
            if (days[day - 1]->isChecked())
                record.weekdays << day;
    }
    record.countYears = record.period == Period::Yearly && CountYearsBox->isChecked();
    record.noticeDays = NoticeDays->value();
    record.last = LastBox->isChecked() ? LastDate->date() : QDate();
    return record;
}

// Why the shown record cannot be saved, as the rules judge it; empty when it can.
QString StandingEditor::ProblemOfShown() const
{
    if (const QString problem = StandingDateProblem(FirstDate->text()); !problem.isEmpty())
        return problem;
    return StandingRecordProblem(ShownRecord());
}

void StandingEditor::ShowNextTime()
{
    const QString problem = ProblemOfShown();
    NextLabel->setText(problem.isEmpty() ? nextTimeText(ShownRecord(), QDate::currentDate())
                                         : QStringLiteral("Пока не сохранить: %1.").arg(problem));
}

void StandingEditor::FirstDateEdited()
{
    // While the text is not yet a date the calendar stays where it was, and only the label below
    // tells of the problem.
    if (const std::optional<QDate> typed = StandingDateOf(FirstDate->text())) {
        const QSignalBlocker quiet(FirstCalendar); // the text typed stays as typed
        FirstCalendar->setSelectedDate(*typed);
    }
    ShowNextTime();
}

void StandingEditor::FirstCalendarSelectionChanged()
{
    // setText() emits no textEdited, so this does not loop back to the calendar, and the label has
    // to be refreshed by hand.
    FirstDate->setText(FirstCalendar->selectedDate().toString(dateFormat));
    ShowNextTime();
}

// A year typed into the calendar's bar, or a month paged to, is the first date's: the day goes
// along, so that what is saved is what the calendar shows.
void StandingEditor::FirstCalendarPageChanged(int year, int month)
{
    const QDate selected = FirstCalendar->selectedDate();
    // The day is cut to the length of the new month: from 31 January, paging to February 2027
    // selects the 28th. The selection change then writes the date into the text field. A selected
    // day already in the shown month is left alone.
    if (selected.year() != year || selected.month() != month)
        FirstCalendar->setSelectedDate(QDate(year, month, std::min(selected.day(), QDate(year, month, 1).daysInMonth())));
}

void StandingEditor::NoticeDaysValueChanged(int days)
{
    // The spin box shows the number itself, so as many leading characters as the number has digits
    // are cut from the counted words: one for 7, two for 14.
    NoticeDays->setSuffix(CountedWord(days, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней"))
                              .sliced(QString::number(days).size()));
    ShowNextTime();
}

bool StandingEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // The digit replaces the whole text of the date field and the cursor ends up behind it, so
        // the next digits follow on there. setText() does not count as typing, hence the direct
        // call of FirstDateEdited. Returning true keeps the key from the grid.
        if (typed.size() == 1 && typed[0].isDigit()) {
            FirstDate->setFocus(Qt::OtherFocusReason);
            FirstDate->setText(typed);
            FirstDateEdited();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StandingEditor::SaveButtonClick()
{
    const StandingRecord record = ShownRecord();
    // Text the days cannot hold is refused first, with its own box. Either refusal leaves the
    // editor open with everything as typed.
    if (const QString unstorable = UnstorableInDays(record.text); !unstorable.isEmpty()) {
        ReportUnwritten({DayChange::Refused, unstorable}, platform::Buttons::Ok);
        return;
    }
    if (const QString problem = ProblemOfShown(); !problem.isEmpty()) {
        tell(QStringLiteral("Так сохранить нельзя: %1.").arg(problem));
        return;
    }
    // Set before accept(), because Edit returns m_saved as soon as the modal run ends.
    m_saved = record;
    accept();
}

void StandingEditor::CancelButtonClick()
{
    reject();
}

// Esc, "Отмена" and the title bar's close alike: nothing saved.
void StandingEditor::reject()
{
    m_saved.reset();
    QDialog::reject();
}
