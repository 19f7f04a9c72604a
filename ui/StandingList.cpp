#include "ui/StandingList.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Modal.h"
#include "ui/DesignLook.h"
#include "ui/StandingBoxes.h"
#include "ui/StandingEditor.h"

#include <QShowEvent>
#include <algorithm>

BuiltOnFirstUse<StandingList> StandingListForm;

namespace {

const QString caption = QStringLiteral("Повторяющиеся записи");
// A file the program makes starts by saying what it is.
const QString newFileHeading = QStringLiteral("# Повторяющиеся записи Делоплана, по одной в строке (man deloplan)");

// The same rule, whatever a start wrote of it since.
bool sameRule(StandingRecord first, StandingRecord second)
{
    first.written = second.written = QDate();
    return first == second;
}

qsizetype lineOf(const QList<StandingLine> &lines, const StandingRecord &record)
{
    const auto found = std::find_if(lines.cbegin(), lines.cend(), [&](const StandingLine &line) {
        return line.record && sameRule(*line.record, record);
    });
    return found == lines.cend() ? -1 : found - lines.cbegin();
}

QString rowText(const StandingRecord &record, QDate today)
{
    const std::optional<QDate> next = NextOccurrence(record, today);
    return (next ? next->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("больше нет"))
           + QStringLiteral(" — ") + PeriodWords(record) + QStringLiteral(" — ") + record.text;
}

} // namespace

StandingList::StandingList()
{
    setupUi(this);
    LayOutAsDialog(this);
    connect(AddButton, &QPushButton::clicked, this, &StandingList::AddButtonClick);
    connect(EditButton, &QPushButton::clicked, this, &StandingList::EditButtonClick);
    connect(RemoveButton, &QPushButton::clicked, this, &StandingList::RemoveButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &StandingList::CloseButtonClick);
    connect(RecordList, &QListWidget::itemActivated, this, &StandingList::EditButtonClick);
}

void StandingList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        ShowRecords();
        RecordList->setFocus();
    }
}

void StandingList::ShowRecords()
{
    const StandingRecords records = LoadStandingRecords();
    const QDate today = QDate::currentDate();
    m_shown = records.records();
    std::stable_sort(m_shown.begin(), m_shown.end(), [today](const StandingRecord &a, const StandingRecord &b) {
        const std::optional<QDate> nextA = NextOccurrence(a, today), nextB = NextOccurrence(b, today);
        return nextA && (!nextB || *nextA < *nextB);
    });
    RecordList->clear();
    for (const StandingRecord &record : std::as_const(m_shown))
        RecordList->addItem(rowText(record, today));
    if (!m_shown.isEmpty())
        RecordList->setCurrentRow(0);
    const QList<int> notUnderstood = records.notUnderstood();
    ProblemLabel->setText(!records.failure.isEmpty() ? records.failure
                          : notUnderstood.isEmpty()  ? QString()
                          : notUnderstood.size() == 1
                              ? QStringLiteral("Строка %1 файла непонятна и оставлена как есть.").arg(LineNumbers(notUnderstood))
                              : QStringLiteral("Строки %1 файла непонятны и оставлены как есть.").arg(LineNumbers(notUnderstood)));
    for (QPushButton *button : {AddButton, EditButton, RemoveButton})
        button->setEnabled(records.failure.isEmpty() && (button == AddButton || !m_shown.isEmpty()));
}

std::optional<StandingRecord> StandingList::ChosenRecord() const
{
    const int row = RecordList->currentRow();
    if (row < 0 || row >= m_shown.size())
        return std::nullopt;
    return m_shown[row];
}

void StandingList::Change(const std::function<bool(QList<StandingLine> &)> &change)
{
    const QString failure = ChangeStandingRecords(change);
    if (!failure.isEmpty())
        platform::MessageBox(QStringLiteral("Не удалось: %1.").arg(failure), caption, platform::Buttons::Ok);
    else // a rule added or changed comes into the days it is due on now, not at the next start
        ReportOccurrenceRun(WriteComingOccurrences(QDate::currentDate()));
    ShowRecords();
}

void StandingList::AddButtonClick()
{
    const std::optional<StandingRecord> added = StandingEditorForm->Edit(StandingRecord());
    if (!added)
        return;
    Change([&](QList<StandingLine> &lines) {
        if (lines.isEmpty())
            lines.append({newFileHeading, std::nullopt});
        lines.append({StandingRecordLine(*added), *added});
        return true;
    });
}

void StandingList::EditButtonClick()
{
    const std::optional<StandingRecord> chosen = ChosenRecord();
    if (!chosen)
        return;
    const std::optional<StandingRecord> edited = StandingEditorForm->Edit(*chosen);
    if (!edited)
        return;
    Change([&](QList<StandingLine> &lines) {
        const qsizetype at = lineOf(lines, *chosen);
        StandingRecord record = *edited;
        if (at >= 0)
            record.written = lines[at].record->written; // what a start wrote meanwhile
        const StandingLine line{StandingRecordLine(record), record};
        if (at >= 0)
            lines[at] = line;
        else
            lines.append(line); // removed meanwhile: the edit is not lost
        return true;
    });
}

void StandingList::RemoveButtonClick()
{
    const std::optional<StandingRecord> chosen = ChosenRecord();
    if (!chosen)
        return;
    if (platform::MessageBox(QStringLiteral("Удалить повторяющуюся запись «%1»?\nТо, что уже записано в дни, останется.")
                                 .arg(chosen->text),
                             caption, platform::Buttons::YesNo)
        != platform::IdYes)
        return;
    Change([&](QList<StandingLine> &lines) {
        const qsizetype at = lineOf(lines, *chosen);
        if (at >= 0)
            lines.removeAt(at);
        return at >= 0;
    });
}

void StandingList::CloseButtonClick()
{
    close();
}
