#include "ui/DayBook.h"

#include "platform/text/ShortDateFormat.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Modal.h"
#include "records/Agenda.h"
#include "ui/DayBoxes.h"
#include "ui/DesignLook.h"
#include "ui/RecordCalendar.h"
#include "ui/StandingList.h"
#include "ui/TypedText.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBlock>
#include <utility>

namespace {

const QString unreadableText = QStringLiteral("ОШИБКА при чтении");
const QString nothingFound = QStringLiteral("Ничего не найдено");
const QString comingHeading = QStringLiteral("Повторяющиеся, придут в этот день:");
const QString changedMeanwhile = QStringLiteral(
    "Записи этого дня изменились в файле, пока Вы их правили, поэтому правка не записана.\n\n"
    "Да — добавить к дню те Ваши записи, которых в файле нет.\n"
    "Нет — показать записи из файла, а Вашу правку положить в буфер обмена.\n"
    "Отмена — остаться на этом дне с Вашей правкой.");

// The six weeks a month page of the calendar shows: the week of the 1st begins it, unless the
// 1st begins its week, when the week before does.
constexpr int daysShown = 42;

QDate firstDayShown(QDate firstOfMonth, Qt::DayOfWeek firstDayOfWeek)
{
    const int daysBefore = (firstOfMonth.dayOfWeek() - firstDayOfWeek + 7) % 7;
    return firstOfMonth.addDays(-(daysBefore == 0 ? 7 : daysBefore));
}

QString foundLine(const FoundDay &found)
{
    return platform::ShortDateFormat::system().format(found.day.date()) + QStringLiteral(": ")
           + (found.day.state() == Day::State::Unreadable ? unreadableText : found.line);
}

} // namespace

BuiltOnFirstUse<DayBook> DayBookForm;

DayBook::DayBook()
{
    setupUi(this);
    LayOutAsDialog(this);
    ColourAsRecordCalendar(Calendar);
    connect(DayText->document(), &QTextDocument::modificationChanged, SaveButton, &QWidget::setEnabled);
    connect(Calendar, &QCalendarWidget::selectionChanged, this, &DayBook::CalendarSelectionChanged);
    connect(Calendar, &QCalendarWidget::currentPageChanged, this, &DayBook::MarkDaysWithRecords);
    connect(TodayButton, &QPushButton::clicked, this, &DayBook::TodayButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &DayBook::SaveButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &DayBook::CloseButtonClick);
    connect(StandingButton, &QPushButton::clicked, this, &DayBook::StandingButtonClick);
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
    // Every opening starts on today, or on the day it was opened for, the keys in the calendar.
    ShowDay(m_openingDay.isValid() ? std::exchange(m_openingDay, QDate()) : QDate::currentDate(), Marks::Anew);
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
    m_day = Day(date);
    m_day.load();
    HeadingLabel->setText(DayHeading(date));
    ShowDayText();
    ShowComing();
}

// The standing records to come on the day, under its own, read-only; the text area gives them
// its lower part.
void DayBook::ShowComing()
{
    QStringList lines;
    for (const ComingRecord &record : ComingOn(m_standing, m_day.date(), QDate::currentDate()))
        lines << QStringLiteral("• ") + record.text + QStringLiteral(" (") + record.period + u')';
    ComingLabel->setText(lines.isEmpty() ? QString() : comingHeading + u'\n' + lines.join(u'\n'));
    ComingLabel->setVisible(!lines.isEmpty());
    const QRect text = DayText->geometry();
    DayText->setGeometry(text.x(), text.y(), text.width(),
                         (lines.isEmpty() ? ComingLabel->geometry().bottom() : ComingLabel->y() - 4) - text.y() + 1);
}

void DayBook::ShowDayText()
{
    const bool unreadable = m_day.state() == Day::State::Unreadable;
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
    m_standing = LoadStandingRecords().records();
    const QDate today = QDate::currentDate();
    for (QDate date = first; date < first.addDays(daysShown); date = date.addDays(1)) {
        if (ComingOn(m_standing, date, today).isEmpty())
            continue;
        QTextCharFormat coming = Calendar->dateTextFormat(date);
        coming.setFontUnderline(true);
        Calendar->setDateTextFormat(date, coming);
    }
}

bool DayBook::SaveDay()
{
    if (!DayText->document()->isModified())
        return true;
    const QString typed = TypedText(DayText);
    const DayOutcome outcome = m_day.replaceText(typed);
    switch (outcome.change) {
    case DayChange::Written:
        ShowWritten(typed);
        return true;
    case DayChange::ChangedOnDisk:
        return ResolveChangedMeanwhile(typed);
    case DayChange::Unreadable:
        return false; // such a day is shown read-only and never changes
    case DayChange::Refused:
    case DayChange::TooLarge:
    case DayChange::WriteFailed:
        ReportUnwritten(outcome, platform::Buttons::Ok, true);
        return false;
    }
    return false;
}

// What the file holds now shows: what was appended meanwhile after the edit, the ending a
// record gets; the caret and the scrolling stay where they were.
void DayBook::ShowWritten(const QString &typed)
{
    if (!m_day.shows(typed)) {
        const int caret = DayText->textCursor().position();
        const int scrolled = DayText->verticalScrollBar()->value();
        ShowDayText();
        QTextCursor cursor = DayText->textCursor();
        cursor.setPosition(std::min(caret, DayText->document()->characterCount() - 1));
        DayText->setTextCursor(cursor);
        DayText->verticalScrollBar()->setValue(scrolled);
    }
    DayText->document()->setModified(false);
    MarkDaysWithRecords();
}

// The edit goes to the clipboard and the day shows what its file holds; the book stays, for the
// user to see it before going on.
bool DayBook::PutEditAside(const QString &typed)
{
    QGuiApplication::clipboard()->setText(QString(typed).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_day.load();
    ShowDayText();
    MarkDaysWithRecords();
    return false;
}

// The file was changed in some other way than by an append: nothing of the file or of the edit
// is lost, and every answer leads on. True when the book may leave the day.
bool DayBook::ResolveChangedMeanwhile(const QString &typed)
{
    switch (platform::MessageBox(changedMeanwhile, m_day.fileName(), platform::Buttons::YesNoCancel)) {
    case platform::IdYes: {
        const DayOutcome outcome = m_day.appendNewRecordsOf(typed);
        if (ReportUnwritten(outcome, platform::Buttons::Ok, true))
            return false;
        if (outcome.change != DayChange::Written)
            return PutEditAside(typed); // the file no longer reads
        ShowDayText();
        MarkDaysWithRecords();
        return true;
    }
    case platform::IdNo:
        return PutEditAside(typed);
    default:
        return false;
    }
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

void DayBook::StandingButtonClick()
{
    platform::ShowModal(StandingListForm);
    MarkDaysWithRecords();
    ShowComing();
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
    m_found = FindInDays(SearchField->text()).value_or(QList<FoundDay>());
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
    if (found.day.date() != m_day.date() && !GoTo(found.day.date()))
        return;
    if (found.day.state() == Day::State::Unreadable || m_day.state() != Day::State::Records)
        return;
    // The file may have changed since the search: the selection stays within the text.
    const int end = DayText->document()->characterCount() - 1;
    QTextCursor selection(DayText->document());
    selection.setPosition(std::min(found.position, end));
    selection.setPosition(std::min(found.position + found.length, end), QTextCursor::KeepAnchor);
    DayText->setTextCursor(selection);
    DayText->setFocus();
}
