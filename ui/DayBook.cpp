#include "ui/DayBook.h"

#include "platform/files/Files.h"
#include "platform/text/ShortDateFormat.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Placement.h"
#include "records/Agenda.h"
#include "records/DayFile.h"
#include "ui/RecordCalendar.h"
#include "ui/TypedText.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBlock>
#include <utility>

namespace {

const QString unreadableText = QStringLiteral("ОШИБКА при чтении");
const QString nothingFound = QStringLiteral("Ничего не найдено");

// The six weeks a month page of the calendar shows: the week of the 1st begins it, unless the
// 1st begins its week, when the week before does.
constexpr int daysShown = 42;

QDate firstDayShown(QDate firstOfMonth, Qt::DayOfWeek firstDayOfWeek)
{
    const int daysBefore = (firstOfMonth.dayOfWeek() - firstDayOfWeek + 7) % 7;
    return firstOfMonth.addDays(-(daysBefore == 0 ? 7 : daysBefore));
}

void ReportWriteFailure()
{
    platform::MessageBox(QStringLiteral("Не удалось записать файл"), QStringLiteral("ОШИБКА!!!"), platform::Buttons::Ok);
}

QString foundLine(const FoundDay &found)
{
    return platform::ShortDateFormat::system().format(found.date) + QStringLiteral(": ")
           + (found.unreadable ? unreadableText : found.line);
}

} // namespace

DayBook::DayBook(QWidget *opener) : QDialog(opener)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    setFixedSize(size());
    platform::CentreOnScreen(this);
    ColourAsRecordCalendar(Calendar);
    connect(DayText->document(), &QTextDocument::modificationChanged, SaveButton, &QWidget::setEnabled);
    connect(Calendar, &QCalendarWidget::selectionChanged, this, &DayBook::CalendarSelectionChanged);
    connect(Calendar, &QCalendarWidget::currentPageChanged, this, &DayBook::MarkDaysWithRecords);
    connect(TodayButton, &QPushButton::clicked, this, &DayBook::TodayButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &DayBook::SaveButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &DayBook::CloseButtonClick);
    connect(SearchField, &QLineEdit::returnPressed, this, &DayBook::SearchFieldReturn);
    connect(FoundDays, &QListWidget::itemClicked, this, &DayBook::ShowFound);
    connect(FoundDays, &QListWidget::itemActivated, this, &DayBook::ShowFound);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &DayBook::SaveButtonClick);
}

void DayBook::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Every opening starts on today, the keys in the calendar.
    ShowDay(QDate::currentDate(), Marks::Anew);
    Calendar->setFocus();
}

void DayBook::ShowDay(QDate date, Marks marks)
{
    const std::pair pageBefore{Calendar->yearShown(), Calendar->monthShown()};
    {
        const QSignalBlocker quiet(Calendar);
        Calendar->setSelectedDate(date);
    }
    // A page the user turns is marked as it turns; one turned here, unheard, is marked now.
    if (marks == Marks::Anew || pageBefore != std::pair{Calendar->yearShown(), Calendar->monthShown()})
        MarkDaysWithRecords();
    m_day = ShownDay(date);
    m_day.load();
    HeadingLabel->setText(DayHeading(date));
    ShowDayText();
}

void DayBook::ShowDayText()
{
    const bool unreadable = m_day.state() == ShownDay::State::Unreadable;
    DayText->setPlainText(unreadable ? unreadableText : m_day.text());
    DayText->setReadOnly(unreadable);
    // Read-only, the text can still be selected and copied.
    if (unreadable)
        DayText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    DayText->document()->setModified(false);
    // Filling the area tells no change of the flag (the style's font, applied when the area is
    // first shown, may have set it unseen), so the button is told here.
    SaveButton->setEnabled(false);
}

void DayBook::MarkDaysWithRecords()
{
    const QDate first = firstDayShown(QDate(Calendar->yearShown(), Calendar->monthShown(), 1), Calendar->firstDayOfWeek());
    Calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const QDate date : DaysWithRecords(first, first.addDays(daysShown - 1)))
        Calendar->setDateTextFormat(date, bold);
}

bool DayBook::SaveDay()
{
    if (!DayText->document()->isModified())
        return true;
    const QString typed = TypedText(DayText);
    const EncodedRecord record = EncodeRecord(typed);
    if (!record.unstorable.isEmpty()) {
        ReportUnstorable(record.unstorable);
        return false;
    }
    switch (m_day.replaceText(typed)) {
    case DayChange::Written:
        // What was appended meanwhile shows after the edit; otherwise the text stays as typed,
        // the caret where it was.
        if (WithLineFeeds(m_day.text()) != WithLineFeeds(typed))
            ShowDayText();
        DayText->document()->setModified(false);
        MarkDaysWithRecords();
        return true;
    case DayChange::ChangedOnDisk:
        return OfferAsNewRecord(record.bytes);
    case DayChange::WriteFailed:
        ReportWriteFailure();
        return false;
    case DayChange::Unreadable:
        break; // such a day is shown read-only and never changes
    }
    return false;
}

// The file was changed in some other way than by an append: the edit is kept on screen, and may
// go to the day as a record of its own. The book stays on the day, to show what it now holds.
bool DayBook::OfferAsNewRecord(const QByteArray &typed)
{
    if (platform::MessageBox(QStringLiteral("Записи этого дня изменились в файле, пока Вы их правили, поэтому "
                                            "правка не записана.\nДобавить Ваш текст к записям дня новой записью?"),
                             m_day.fileName(), platform::Buttons::YesNo)
        != platform::IdYes)
        return false;
    try {
        AppendRecord(m_day.date(), typed);
    } catch (const platform::FileError &) {
        ReportWriteFailure();
        return false;
    }
    ShowDay(m_day.date(), Marks::Anew);
    return false;
}

bool DayBook::GoTo(QDate date)
{
    // The day shown stays as it is, unsaved changes and all.
    if (date == m_day.date())
        return true;
    if (!SaveDay())
        return false;
    ShowDay(date);
    return true;
}

void DayBook::CalendarSelectionChanged()
{
    if (GoTo(Calendar->selectedDate()))
        return;
    const QSignalBlocker quiet(Calendar);
    Calendar->setSelectedDate(m_day.date());
}

void DayBook::TodayButtonClick()
{
    GoTo(QDate::currentDate());
}

void DayBook::SaveButtonClick()
{
    SaveDay();
}

void DayBook::CloseButtonClick()
{
    close();
}

void DayBook::reject()
{
    close();
}

void DayBook::closeEvent(QCloseEvent *event)
{
    // Not QDialog's own, which would call reject() and so close() again.
    event->setAccepted(SaveDay());
}

void DayBook::SearchFieldReturn()
{
    m_found = FindInDays(SearchField->text());
    FoundDays->clear();
    for (const FoundDay &found : m_found)
        FoundDays->addItem(foundLine(found));
    if (m_found.isEmpty())
        FoundDays->addItem(nothingFound);
}

void DayBook::ShowFound(QListWidgetItem *item)
{
    const int row = FoundDays->row(item);
    if (row < 0 || row >= m_found.size())
        return; // "nothing found" leads nowhere
    const FoundDay &found = m_found[row];
    if (found.date != m_day.date() && !GoTo(found.date))
        return;
    if (found.unreadable || m_day.state() != ShownDay::State::Records)
        return;
    // The file may have changed since the search: the selection stays within the text.
    const int end = DayText->document()->characterCount() - 1;
    QTextCursor selection(DayText->document());
    selection.setPosition(std::min(found.position, end));
    selection.setPosition(std::min(found.position + found.length, end), QTextCursor::KeepAnchor);
    DayText->setTextCursor(selection);
    DayText->setFocus();
}
