#include "ui/StandingEditor.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Modal.h"
#include "records/Day.h"
#include "ui/DayBoxes.h"
#include "ui/DesignLook.h"
#include "ui/RecordCalendar.h"

BuiltOnFirstUse<StandingEditor> StandingEditorForm;

namespace {

const QString caption = QStringLiteral("Повторяющаяся запись");

void tell(const QString &text)
{
    platform::MessageBox(text, caption, platform::Buttons::Ok);
}

} // namespace

StandingEditor::StandingEditor()
{
    setupUi(this);
    LayOutAsDialog(this);
    ColourAsRecordCalendar(FirstCalendar);
    for (QRadioButton *period : {YearlyButton, MonthlyButton, WeeklyButton})
        connect(period, &QRadioButton::toggled, this, &StandingEditor::ShowPeriodChoices);
    connect(LastBox, &QCheckBox::toggled, LastDate, &QWidget::setEnabled);
    connect(SaveButton, &QPushButton::clicked, this, &StandingEditor::SaveButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &StandingEditor::CancelButtonClick);
}

QList<QCheckBox *> StandingEditor::DayBoxes() const
{
    return {Day1, Day2, Day3, Day4, Day5, Day6, Day7};
}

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
    FirstCalendar->setSelectedDate(record.first.isValid() ? record.first : QDate::currentDate());
    YearlyButton->setChecked(record.period == Period::Yearly);
    MonthlyButton->setChecked(record.period == Period::Monthly);
    WeeklyButton->setChecked(record.period == Period::Weekly);
    const QList<QCheckBox *> days = DayBoxes();
    for (int day = 1; day <= 7; ++day)
        days[day - 1]->setChecked(record.weekdays.contains(day));
    CountYearsBox->setChecked(record.countYears);
    NoticeDays->setValue(record.noticeDays);
    LastBox->setChecked(record.last.isValid());
    LastDate->setDate(record.last.isValid() ? record.last
                                            : std::max(QDate::currentDate(), FirstCalendar->selectedDate()).addYears(1));
    LastDate->setEnabled(record.last.isValid());
    ShowPeriodChoices();
    TextField->setFocus();
}

void StandingEditor::ShowPeriodChoices()
{
    for (QCheckBox *day : DayBoxes())
        day->setEnabled(WeeklyButton->isChecked());
    CountYearsBox->setEnabled(YearlyButton->isChecked());
}

// The record as the controls show it, or nothing, said why, when it cannot be one.
std::optional<StandingRecord> StandingEditor::TypedRecord()
{
    StandingRecord record = m_editing;
    record.text = TextField->text().trimmed();
    if (record.text.isEmpty()) {
        tell(QStringLiteral("Напишите текст записи: что напоминать."));
        return std::nullopt;
    }
    if (const QString unstorable = UnstorableInDays(record.text); !unstorable.isEmpty()) {
        ReportUnwritten({DayChange::Refused, unstorable}, platform::Buttons::Ok);
        return std::nullopt;
    }
    record.first = FirstCalendar->selectedDate();
    record.period = YearlyButton->isChecked() ? Period::Yearly : MonthlyButton->isChecked() ? Period::Monthly : Period::Weekly;
    record.weekdays.clear();
    if (record.period == Period::Weekly) {
        const QList<QCheckBox *> days = DayBoxes();
        for (int day = 1; day <= 7; ++day)
            if (days[day - 1]->isChecked())
                record.weekdays << day;
        if (record.weekdays.isEmpty()) {
            tell(QStringLiteral("Отметьте хотя бы один день недели."));
            return std::nullopt;
        }
    }
    record.countYears = record.period == Period::Yearly && CountYearsBox->isChecked();
    record.noticeDays = NoticeDays->value();
    record.last = LastBox->isChecked() ? LastDate->date() : QDate();
    if (record.last.isValid() && record.last < record.first) {
        tell(QStringLiteral("Последний раз не может быть раньше первого."));
        return std::nullopt;
    }
    return record;
}

void StandingEditor::SaveButtonClick()
{
    m_saved = TypedRecord();
    if (m_saved)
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
