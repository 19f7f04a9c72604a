/*
 * Shows the standing records' file as a list and changes it line by line. ShowRecords reads the
 * file and builds m_shown, whose indexes are the list's rows; the handlers find the chosen line
 * through it. Each change goes through Change, which passes a function over the file's lines to
 * ChangeStandingRecords, reports a failure or else writes the occurrences now due, and the list is
 * then filled again from the file. Since the file may have changed while a dialog was open, the
 * functions find their line by content, not by row. A rule is edited in StandingEditorForm, a line
 * not understood in its own row.
 */
#include "ui/StandingList.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Modal.h"
#include "ui/DesignLook.h"
#include "ui/StandingBoxes.h"
#include "ui/StandingEditor.h"

#include <QColor>
#include <QShowEvent>
#include <algorithm>

BuiltOnFirstUse<StandingList> StandingListForm;

namespace {

const QString caption = QStringLiteral("Повторяющиеся записи");
// A file the program makes starts by saying what it is.
const QString newFileHeading = QStringLiteral("# Повторяющиеся записи Делоплана, по одной в строке (man deloplan)");
const QColor notUnderstoodColour(0xFF, 0x00, 0xFF); // fuchsia on the list's navy

// The same rule, whatever a start wrote of it since.
bool sameRule(StandingRecord first, StandingRecord second)
{
    // Both parameters are copies, so clearing `written` does not touch the caller's records.
    first.written = second.written = QDate();
    return first == second;
}

// Finds a rule by its content, because its raw text may differ once `written` has changed. Gives
// the first match, or -1; lines without a record never match.
qsizetype lineOf(const QList<StandingLine> &lines, const StandingRecord &record)
{
    const auto found = std::find_if(lines.cbegin(), lines.cend(), [&](const StandingLine &line) {
        return line.record && sameRule(*line.record, record);
    });
    return found == lines.cend() ? -1 : found - lines.cbegin();
}

// A line not understood has no record to compare, so only its exact text identifies it.
qsizetype lineOf(const QList<StandingLine> &lines, const QString &raw)
{
    const auto found = std::find_if(lines.cbegin(), lines.cend(), [&](const StandingLine &line) { return line.raw == raw; });
    return found == lines.cend() ? -1 : found - lines.cbegin();
}

QString rowText(const StandingRecord &record, QDate today)
{
    const std::optional<QDate> next = NextOccurrence(record, today);
    return (next ? next->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("больше нет"))
           + QStringLiteral(" — ") + PeriodWords(record) + QStringLiteral(" — ") + record.text;
}

QString summaryOf(const StandingRecords &records)
{
    // A failure takes the place of the summary, ahead of any lines not understood.
    if (!records.failure.isEmpty())
        return records.failure;
    const QList<int> notUnderstood = records.notUnderstood();
    if (notUnderstood.isEmpty())
        return QString();
    return notUnderstood.size() == 1
               ? QStringLiteral("Строка %1 файла непонятна и оставлена как есть; она внизу списка, её можно поправить.")
                     .arg(LineNumbers(notUnderstood))
               : QStringLiteral("Строки %1 файла непонятны и оставлены как есть; они внизу списка, их можно поправить.")
                     .arg(LineNumbers(notUnderstood));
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
    connect(RecordList, &QListWidget::currentRowChanged, this, &StandingList::RecordListCurrentRowChanged);
    // itemChanged also fires for changes made by the program, which is why ShowRecords blocks the
    // list's signals while it fills the rows.
    connect(RecordList, &QListWidget::itemChanged, this, &StandingList::RecordListItemChanged);
}

void StandingList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored;
    // filling the list then would lose the chosen row.
    if (!event->spontaneous()) {
        ShowRecords();
        RecordList->setFocus();
    }
}

// Fills the list from the file as it is now, the row of `chosenRaw` chosen (else the first).
void StandingList::ShowRecords(const QString &chosenRaw)
{
    const StandingRecords records = LoadStandingRecords();
    const QDate today = QDate::currentDate();
    QList<ShownLine> rules, notUnderstood;
    for (const StandingLine &line : records.lines) {
        // A line that has no record and yet is understood goes into neither list, so a row is not
        // a line number of the file.
        if (line.record)
            rules.append({line.raw, line.record, QString()});
        else if (!line.understood())
            notUnderstood.append({line.raw, std::nullopt, line.problem()});
    }
    // Soonest first, rules that will not come again last: next dates of 05.01.2027, none and
    // 18.12.2026 become 18.12.2026, 05.01.2027, none. Equal dates keep the file's order because
    // the sort is stable.
    std::stable_sort(rules.begin(), rules.end(), [today](const ShownLine &a, const ShownLine &b) {
        const std::optional<QDate> nextA = NextOccurrence(*a.record, today), nextB = NextOccurrence(*b.record, today);
        return nextA && (!nextB || *nextA < *nextB);
    });
    // Row i of the list shows m_shown[i]; the rows below must be added in this same order.
    m_shown = rules + notUnderstood;
    m_summary = summaryOf(records);
    const QSignalBlocker quiet(RecordList); // filling it is no mending
    RecordList->clear();
    int chosen = 0;
    for (const ShownLine &line : std::as_const(m_shown)) {
        auto *item = new QListWidgetItem(line.record ? rowText(*line.record, today) : line.raw, RecordList);
        if (!line.record) {
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            item->setForeground(notUnderstoodColour);
            item->setData(Qt::AccessibleDescriptionRole, QStringLiteral("Непонятная строка: %1").arg(line.problem));
        }
        // Where several lines have the same text, the last of them is chosen.
        if (line.raw == chosenRaw)
            chosen = RecordList->count() - 1;
    }
    if (!m_shown.isEmpty())
        RecordList->setCurrentRow(chosen);
    // The list's signals are still blocked here, so the label is brought up to date by a direct
    // call.
    RecordListCurrentRowChanged();
    // A file that could not be read disables all three buttons, so no change starts from it; an
    // empty list leaves only adding.
    for (QPushButton *button : {AddButton, EditButton, RemoveButton})
        button->setEnabled(records.failure.isEmpty() && (button == AddButton || !m_shown.isEmpty()));
}

// The pointer leads into m_shown and holds only until ShowRecords replaces that list, so callers
// copy what they need before going on. Null when no row is chosen.
const StandingList::ShownLine *StandingList::ChosenLine() const
{
    const int row = RecordList->currentRow();
    return row < 0 || row >= m_shown.size() ? nullptr : &m_shown[row];
}

// A line not understood says why when it is chosen; otherwise the label sums the file up.
void StandingList::RecordListCurrentRowChanged()
{
    const ShownLine *chosen = ChosenLine();
    ProblemLabel->setText(chosen && !chosen->record
                              ? QStringLiteral("Непонятно: %1. Поправьте строку здесь: F2 или «Изменить», затем Enter.")
                                    .arg(chosen->problem)
                              : m_summary);
}

void StandingList::Change(const std::function<bool(QList<StandingLine> &)> &change)
{
    const QString failure = ChangeStandingRecords(change);
    if (!failure.isEmpty())
        platform::MessageBox(QStringLiteral("Не удалось: %1.").arg(failure), caption, platform::Buttons::Ok);
    else // a rule added or changed comes into the days it is due on now, not at the next start
        ReportOccurrenceRun(WriteComingOccurrences(QDate::currentDate()));
}

void StandingList::AddButtonClick()
{
    const std::optional<StandingRecord> added = StandingEditorForm->Edit(StandingRecord());
    if (!added)
        return;
    const StandingLine line{StandingRecordLine(*added), *added};
    Change([&](QList<StandingLine> &lines) {
        // A file without any lines gets its heading first, so the new rule becomes its second
        // line.
        if (lines.isEmpty())
            lines.append({newFileHeading, std::nullopt});
        lines.append(line);
        return true;
    });
    ShowRecords(line.raw);
}

void StandingList::EditButtonClick()
{
    const ShownLine *chosen = ChosenLine();
    if (!chosen)
        return;
    if (!chosen->record) {
        // The row's own editor takes over from here, and its result arrives in
        // RecordListItemChanged.
        RecordList->editItem(RecordList->currentItem());
        return;
    }
    // A copy, as it must outlive the editor's modal run and still find the old rule in the file
    // afterwards.
    const StandingRecord before = *chosen->record;
    const std::optional<StandingRecord> edited = StandingEditorForm->Edit(before);
    if (!edited)
        return;
    // Not const: the function below may rebuild the raw text, and ShowRecords needs the final text
    // to choose the row again.
    StandingLine line{StandingRecordLine(*edited), *edited};
    Change([&](QList<StandingLine> &lines) {
        const qsizetype at = lineOf(lines, before);
        if (at >= 0) {
            // The editor worked on the record as it was when opened. Keeping its older `written`
            // would undo what was noted in the file since, so the current value is taken over and
            // the raw text made again to match.
            line.record->written = lines[at].record->written; // what a start wrote meanwhile
            line.raw = StandingRecordLine(*line.record);
            lines[at] = line;
        } else {
            lines.append(line); // removed meanwhile: the edit is not lost
        }
        return true;
    });
    ShowRecords(line.raw);
}

// A line not understood, typed anew in its row: it replaces the line as it stood, and says
// again why when it is still not understood.
void StandingList::RecordListItemChanged(QListWidgetItem *item)
{
    const int row = RecordList->row(item);
    // Only lines not understood are mended in the row; for a rule the text is a description, not
    // the line in the file.
    if (row < 0 || row >= m_shown.size() || m_shown[row].record)
        return;
    MendLine(m_shown[row].raw, item->text().trimmed());
}

void StandingList::MendLine(const QString &raw, const QString &mended)
{
    // Text left as it was changes nothing, so the file is not touched and the list not filled
    // again.
    if (mended == raw)
        return;
    Change([&](QList<StandingLine> &lines) {
        const qsizetype at = lineOf(lines, raw);
        if (at < 0)
            return false; // mended or removed meanwhile
        // The new text is stored whether or not it parses; if it does not, the next filling shows
        // it among the lines not understood again.
        lines[at] = {mended, ParseStandingRecord(mended)};
        return true;
    });
    // the queued edit closes first: the list is filled again once the editor has let go
    QMetaObject::invokeMethod(this, [this, mended] { ShowRecords(mended); }, Qt::QueuedConnection);
}

void StandingList::RemoveButtonClick()
{
    const ShownLine *chosen = ChosenLine();
    if (!chosen)
        return;
    // Copied because the question waits for the user, and a filling of the list in the meantime
    // would leave the pointer dangling.
    const ShownLine removed = *chosen;
    const QString question =
        removed.record ? QStringLiteral("Удалить повторяющуюся запись «%1»?\nТо, что уже записано в дни, останется.")
                             .arg(removed.record->text)
                       : QStringLiteral("Удалить из файла непонятную строку «%1»?").arg(removed.raw);
    if (platform::MessageBox(question, caption, platform::Buttons::YesNo) != platform::IdYes)
        return;
    Change([&](QList<StandingLine> &lines) {
        // A rule is found even if its `written` changed while the question was open; a line
        // already gone gives -1, and the function returns false.
        const qsizetype at = removed.record ? lineOf(lines, *removed.record) : lineOf(lines, removed.raw);
        if (at >= 0)
            lines.removeAt(at);
        return at >= 0;
    });
    ShowRecords();
}

void StandingList::CloseButtonClick()
{
    close();
}
