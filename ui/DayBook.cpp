#include "ui/DayBook.h"

#include "platform/widgets/CalendarCells.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ReaderEvents.h"
#include "records/Agenda.h"
#include "records/Journal.h"
#include "settings/WindowPlace.h"
#include "ui/DayBoxes.h"
#include "ui/DesignLook.h"
#include "ui/RecordCalendar.h"
#include "ui/SpokenCalendar.h"
#include "ui/StandingList.h"
#include "ui/TypedText.h"
#include "ui/Unit4.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBlock>
#include <algorithm>
#include <utility>

namespace {

const QString unreadableText = QStringLiteral("ОШИБКА при чтении");
const QString nothingFound = QStringLiteral("Ничего не найдено");
const QString foundCount = QStringLiteral("Найдено дней: %1");
// The area as a screen reader names it, with the day it shows, and what it says after a save.
const QString dayTextName = QStringLiteral("Записи дня: %1");
const QString savedSaid = QStringLiteral("Сохранено");
const QString unstorableSought = QStringLiteral("Таких знаков нет в записях: %1");
const QString comingHeading = QStringLiteral("Повторяющиеся, придут в этот день:");
const QString copiesLine = QStringLiteral("Есть копии этого дня с другого компьютера: %1");
const QString joinNotMade = QStringLiteral("Копии не объединены, все файлы остались как были.\n");
const QString copyUnreadable = QStringLiteral("Не удалось прочитать файл «%1»: %2.");
const QString joinedTooLarge = QStringLiteral("Записи дня стали бы больше 16 МБ, а такой файл уже не прочитать.");
const QString dayUnwritten = QStringLiteral("Не удалось записать файл «%1»: %2.");
const QString copyKept = QStringLiteral("Записи копий добавлены к дню, но копию «%1» удалить не удалось: %2.\n"
                                        "Нового в ней ничего нет: её можно удалить.");
const QString errorCaption = QStringLiteral("ОШИБКА!!!");
const QString changedMeanwhile = QStringLiteral(
    "Записи этого дня изменились в файле, пока Вы их правили, поэтому правка не записана.\n\n"
    "Да — добавить к дню те Ваши записи, которых в файле нет.\n"
    "Нет — показать записи из файла, а Вашу правку положить в буфер обмена.\n"
    "Отмена — остаться на этом дне с Вашей правкой.");

// Where the book's place and size are kept, beside the designed settings.
const QString placeValue = QStringLiteral("DAYBOOK");

// What another copy, a hand edit or a sync changes comes in bursts (a save writes, then renames).
constexpr int folderPauseMs = 150;

QColor highlightColour()
{
    return QColor(0x00, 0xFF, 0x00); // lime, as the calendar's headings
}

QString quoted(const QString &characters)
{
    QStringList each;
    for (const char32_t code : characters.toUcs4())
        each << QStringLiteral("«") + QString::fromUcs4(&code, 1) + QStringLiteral("»");
    return each.join(QStringLiteral(", "));
}

// Made on the search's thread, of nothing but the day found.
FoundEntry entryOf(const FoundDay &found)
{
    const QDate date = found.file.date;
    if (found.unreadable)
        return {date, DayHeading(date), unreadableText};
    return {date, DayHeading(date), found.line, found.matchInLine, found.matchLength};
}

} // namespace

BuiltOnFirstUse<DayBook> DayBookForm;

DayBook::DayBook()
{
    setupUi(this);
    m_anchored.designedAt(this);
    m_anchored.anchor(PastDayLabel, Qt::RightEdge | Qt::TopEdge);
    m_anchored.anchor(FoundDays, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    m_anchored.anchor(StandingButton, Qt::LeftEdge | Qt::BottomEdge);
    m_anchored.anchor(CopiesLabel, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    m_anchored.anchor(JoinButton, Qt::RightEdge | Qt::TopEdge);
    m_anchored.anchor(DayText, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    m_anchored.anchor(ComingLabel, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    m_anchored.anchor(SaveButton, Qt::LeftEdge | Qt::BottomEdge);
    m_anchored.anchor(CloseButton, Qt::RightEdge | Qt::BottomEdge);
    LayOutAsDialog(this);
    // The designed size is the smallest; the area takes what the window grows by.
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    NoRecordsLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    CopiesLabel->hide();
    JoinButton->hide();
    MakeFoundList(FoundDays);
    platform::TellCurrentItemOnFocus(FoundDays);
    ColourAsRecordCalendar(Calendar);
    NameCalendarForReaders(Calendar);
    connect(DayText->document(), &QTextDocument::modificationChanged, SaveButton, &QWidget::setEnabled);
    connect(Calendar, &QCalendarWidget::selectionChanged, this, &DayBook::CalendarSelectionChanged);
    connect(Calendar, &QCalendarWidget::currentPageChanged, this, &DayBook::MarkDaysWithRecords);
    connect(TodayButton, &QPushButton::clicked, this, &DayBook::TodayButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &DayBook::SaveButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &DayBook::CloseButtonClick);
    connect(StandingButton, &QPushButton::clicked, this, &DayBook::StandingButtonClick);
    connect(JoinButton, &QPushButton::clicked, this, &DayBook::JoinButtonClick);
    connect(SearchField, &QLineEdit::textChanged, this, &DayBook::SearchFieldChange);
    connect(SearchField, &QLineEdit::returnPressed, this, &DayBook::NextMatch);
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, this, &DayBook::NextMatch);
    connect(DayText, &QPlainTextEdit::textChanged, this, &DayBook::DayTextChange);
    connect(FoundDays, &QListView::clicked, this, &DayBook::ShowFound);
    connect(FoundDays, &QListView::activated, this, &DayBook::ShowFound);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &DayBook::SaveButtonClick);
    m_searchPause.setSingleShot(true);
    m_searchPause.setInterval(searchPauseMs);
    connect(&m_searchPause, &QTimer::timeout, this, &DayBook::StartSearch);
    connect(&m_search, &BackgroundSearch::finished, this, &DayBook::ShowFoundDays);
    m_folderPause.setSingleShot(true);
    m_folderPause.setInterval(folderPauseMs);
    connect(&m_folderPause, &QTimer::timeout, this, &DayBook::FolderChanged);
    connect(&m_folderWatch, &platform::FolderWatch::changed, &m_folderPause, qOverload<>(&QTimer::start));
}

void DayBook::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_keptPlace = LoadWindowPlace(*Form4->Registry, Form4->ProgramVersion, placeValue);
    // A place on a screen no longer there (another monitor, another resolution) is not taken.
    if (m_keptPlace && QGuiApplication::screenAt(m_keptPlace->center())) {
        move(m_keptPlace->topLeft());
        resize(m_keptPlace->size().expandedTo(minimumSize()));
    }
    m_folderWatch.watch(QDir::currentPath());
    // Every opening starts on today, or on the day it was opened for, the keys in the calendar;
    // what was found when the book last closed is sought again, since the days may have changed.
    ShowDay(m_openingDay.isValid() ? std::exchange(m_openingDay, QDate()) : QDate::currentDate(), Marks::Anew);
    m_nextMatchWhenFound = false;
    StartSearch();
    Calendar->setFocus();
}

void DayBook::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    KeepPlace();
    m_search.stop();
    m_searchPause.stop();
    m_folderPause.stop();
    m_folderWatch.unwatchAll();
}

void DayBook::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_anchored.place();
    PlaceDayText();
}

// A failed write of the place is not worth a box: the book opens at its designed place instead.
void DayBook::KeepPlace()
{
    const QRect place(pos(), size());
    if (place != m_keptPlace && SaveWindowPlace(*Form4->Registry, Form4->ProgramVersion, placeValue, place))
        m_keptPlace = place;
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
    DayText->setAccessibleName(dayTextName.arg(SpokenDate(date)));
    // Its file goes at the next start while the clean-up setting is on: editing it says so.
    PastDayLabel->setVisible(Form4->AutoClean && date < QDate::currentDate());
    ShowDayText();
    ShowCopies();
    ShowComing();
}

// The day's conflict copies, while there are any, above its area, with the command to join them.
void DayBook::ShowCopies()
{
    const qsizetype copies = m_journal.copiesOf(m_day.date()).size();
    CopiesLabel->setText(copiesLine.arg(copies));
    CopiesLabel->setVisible(copies > 0);
    JoinButton->setVisible(copies > 0);
    PlaceDayText();
}

// The standing records to come on the day, under its own, read-only; the text area gives them
// its lower part.
void DayBook::ShowComing()
{
    QStringList lines;
    for (const ComingRecord &record : ComingOn(m_journal.standing().records(), m_day.date(), QDate::currentDate()))
        lines << QStringLiteral("• ") + record.text + QStringLiteral(" (") + record.period + u')';
    ComingLabel->setText(lines.isEmpty() ? QString() : comingHeading + u'\n' + lines.join(u'\n'));
    ComingLabel->setVisible(!lines.isEmpty());
    PlaceDayText();
}

// The area takes the room the line of copies above it and the coming records below it leave.
void DayBook::PlaceDayText()
{
    const QRect text = DayText->geometry();
    const int top = CopiesLabel->isHidden() ? CopiesLabel->y() : CopiesLabel->geometry().bottom() + 3;
    const int bottom = ComingLabel->isHidden() ? ComingLabel->geometry().bottom() : ComingLabel->y() - 4;
    DayText->setGeometry(text.x(), top, text.width(), bottom - top + 1);
    NoRecordsLabel->move(NoRecordsLabel->x(), top + 4);
}

// A day without records says so in the area's place, until something is typed.
void DayBook::ShowWhetherBlank()
{
    const QString shown = DayText->toPlainText();
    NoRecordsLabel->setVisible(m_day.state() != Day::State::Unreadable
                               && std::all_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isSpace(); }));
    // A screen reader hears from the area's description what the eye sees over it.
    platform::Describe(DayText, NoRecordsLabel->isVisibleTo(this) ? NoRecordsLabel->text() : DayText->toolTip());
}

void DayBook::ShowDayText()
{
    const bool unreadable = m_day.state() == Day::State::Unreadable;
    m_fillingArea = true;
    DayText->setPlainText(unreadable ? unreadableText : m_day.text());
    m_fillingArea = false;
    DayText->setReadOnly(unreadable);
    // Read-only, the text can still be selected and copied.
    if (unreadable)
        DayText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    DayText->document()->setModified(false);
    // Filling the area tells no change of the flag (the style's font, applied when the area is
    // first shown, may have set it unseen), so the button is told here.
    SaveButton->setEnabled(false);
    ShowWhetherBlank();
    HighlightMatches();
}

// One look at the folder for the page and the day shown, whatever page the user turned to.
void DayBook::LookAtDays()
{
    const QDate first = FirstDayShown(Calendar);
    QList<QDate> dates{m_day.date()};
    for (QDate date = first; date < first.addDays(DaysShown); date = date.addDays(1))
        dates << date;
    m_journal = Journal::ofDates(dates);
}

void DayBook::MarkDaysWithRecords()
{
    const QDate first = FirstDayShown(Calendar);
    Calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QDate today = QDate::currentDate();
    LookAtDays();
    for (const QDate date : m_journal.datesWithRecords(first, first.addDays(DaysShown - 1)))
        Calendar->setDateTextFormat(date, bold);
    const QList<StandingRecord> standing = m_journal.standing().records();
    for (QDate date = first; date < first.addDays(DaysShown); date = date.addDays(1)) {
        if (ComingOn(standing, date, today).isEmpty())
            continue;
        QTextCharFormat coming = Calendar->dateTextFormat(date);
        coming.setFontUnderline(true);
        Calendar->setDateTextFormat(date, coming);
    }
}

// The folder changed: the bold days are read again, and the day shown with them. An untouched
// day shows its file; an edited one is saved, which keeps what was appended meanwhile and offers
// the changed-meanwhile choices for any other change.
void DayBook::FolderChanged()
{
    if (!isVisible())
        return;
    if (QApplication::activeModalWidget() != this) {
        m_folderPause.start(); // a box or a dialog above the book is answered first
        return;
    }
    MarkDaysWithRecords();
    ShowCopies();
    if (!m_searchPause.isActive() && !SearchField->text().isEmpty())
        m_searchPause.start();
    if (!m_day.changedOnDisk())
        return;
    if (DayText->document()->isModified()) {
        SaveDay();
        return;
    }
    m_day.load();
    ShowDayTextInPlace();
}

// The day's text shown again with the caret and the scrolling where they were.
void DayBook::ShowDayTextInPlace()
{
    const int caret = DayText->textCursor().position();
    const int scrolled = DayText->verticalScrollBar()->value();
    ShowDayText();
    QTextCursor cursor = DayText->textCursor();
    cursor.setPosition(std::min(caret, DayText->document()->characterCount() - 1));
    DayText->setTextCursor(cursor);
    DayText->verticalScrollBar()->setValue(scrolled);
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
        // The eye sees the button grey; a reader hears it.
        platform::SayOf(DayText, savedSaid);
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
    if (!m_day.shows(typed))
        ShowDayTextInPlace();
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

// The edit is saved first, so that the join meets the file as the user sees it; the day shows
// what its file then holds, copies' records after its own.
void DayBook::JoinButtonClick()
{
    if (!SaveDay())
        return;
    ReportJoin(m_journal.joinCopies(m_day.date()));
    m_day.load();
    ShowDayTextInPlace();
    MarkDaysWithRecords();
    ShowCopies();
}

void DayBook::ReportJoin(const JoinOutcome &outcome)
{
    QString text;
    switch (outcome.result) {
    case JoinOutcome::Result::Joined:
        return;
    case JoinOutcome::Result::Unreadable:
        text = joinNotMade + copyUnreadable.arg(outcome.file, outcome.reason);
        break;
    case JoinOutcome::Result::TooLarge:
        text = joinNotMade + joinedTooLarge;
        break;
    case JoinOutcome::Result::WriteFailed:
        text = joinNotMade + dayUnwritten.arg(outcome.file, outcome.reason);
        break;
    case JoinOutcome::Result::CopyKept:
        text = copyKept.arg(outcome.file, outcome.reason);
        break;
    }
    platform::MessageBox(text, errorCaption, platform::Buttons::Ok);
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
    if (SearchField->hasFocus() && !SearchField->text().isEmpty()) {
        SearchField->clear();
        return;
    }
    close();
}

void DayBook::closeEvent(QCloseEvent *event)
{
    // Not QDialog's own, which would call reject() and so close() again.
    event->setAccepted(SaveDay());
}

void DayBook::SearchFieldChange()
{
    // The search running is for text no longer asked: it goes, and the next waits for a pause.
    m_search.stop();
    m_searchPause.start();
}

void DayBook::DayTextChange()
{
    if (m_fillingArea)
        return;
    ShowWhetherBlank();
    HighlightMatches();
    // The day shown is searched as it stands, unsaved: its entry follows the typing.
    if (m_sought && !m_sought->isEmpty())
        m_searchPause.start();
}

void DayBook::StartSearch()
{
    m_searchPause.stop();
    m_sought = DaySearch::of(SearchField->text());
    HighlightMatches();
    if (m_sought && !m_sought->isEmpty()) {
        m_search.start(*m_sought, entryOf);
        return;
    }
    // Nothing to seek, or a text no day can hold, which is said rather than found nowhere.
    m_search.stop();
    ClearFound();
    if (!m_sought)
        FoundCountLabel->setText(unstorableSought.arg(quoted(UnstorableInDays(SearchField->text()))));
    emit foundShown();
}

void DayBook::ClearFound()
{
    FillFoundList(FoundDays, {});
    FoundCountLabel->clear();
    platform::Describe(SearchField, SearchField->toolTip());
    m_nextMatchWhenFound = false;
}

// The files' matches, with the day shown as it stands in the area when it has unsaved changes.
void DayBook::ShowFoundDays(QList<FoundEntry> entries)
{
    const bool edited = DayText->document()->isModified();
    if (edited)
        entries.removeIf([this](const FoundEntry &entry) { return entry.date == m_day.date(); });
    if (edited) {
        if (const QList<TextMatch> matches = MatchesShown(); !matches.isEmpty()) {
            const QTextBlock block = DayText->document()->findBlock(matches.first().position);
            const int inLine = matches.first().position - block.position();
            entries << FoundEntry{m_day.date(), DayHeading(m_day.date()), block.text(), inLine,
                                  std::min(matches.first().length, int(block.text().size()) - inLine)};
        }
    }
    const qsizetype count = entries.size();
    FillFoundList(FoundDays, InReadingOrder(std::move(entries), QDate::currentDate()));
    FoundCountLabel->setText(count == 0 ? nothingFound : foundCount.arg(count));
    // The count is what a reader in the field hears of the search, as it comes and at each
    // Enter, and with the field when the focus comes back to it.
    platform::Describe(SearchField, FoundCountLabel->text());
    const bool entered = std::exchange(m_nextMatchWhenFound, false);
    if (entered || SearchField->hasFocus())
        platform::SayOf(SearchField, FoundCountLabel->text());
    if (entered)
        GoToNextMatch();
    emit foundShown();
}

QList<TextMatch> DayBook::MatchesShown() const
{
    if (!m_sought || m_day.state() == Day::State::Unreadable)
        return {};
    return m_sought->matchesInArea(DayText->toPlainText());
}

// Every match in the day shown stands out, whichever one is selected.
void DayBook::HighlightMatches()
{
    QList<QTextEdit::ExtraSelection> marks;
    for (const TextMatch &match : MatchesShown()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(DayText->document());
        mark.cursor.setPosition(match.position);
        mark.cursor.setPosition(match.position + match.length, QTextCursor::KeepAnchor);
        mark.format.setBackground(highlightColour());
        marks << mark;
    }
    DayText->setExtraSelections(marks);
}

void DayBook::SelectMatch(const TextMatch &match)
{
    QTextCursor selection(DayText->document());
    selection.setPosition(match.position);
    selection.setPosition(match.position + match.length, QTextCursor::KeepAnchor);
    DayText->setTextCursor(selection);
    DayText->ensureCursorVisible();
}

// Enter and F3: the next match in the day shown after the selection, else the first of the next
// found day, round to the first again.
void DayBook::NextMatch()
{
    if (m_searchPause.isActive() || m_search.isRunning()) {
        m_nextMatchWhenFound = true; // once the results are in
        if (m_searchPause.isActive())
            StartSearch();
        return;
    }
    if (!FoundCountLabel->text().isEmpty())
        platform::SayOf(SearchField, FoundCountLabel->text());
    GoToNextMatch();
}

void DayBook::GoToNextMatch()
{
    const int after = DayText->textCursor().selectionEnd();
    for (const TextMatch &match : MatchesShown()) {
        if (match.position >= after) {
            SelectMatch(match);
            return;
        }
    }
    const int count = FoundCount(FoundDays);
    if (count == 0)
        return;
    int row = 0;
    for (int at = 0; at < count; ++at) {
        if (FoundDate(FoundDays, at) == m_day.date())
            row = (at + 1) % count;
    }
    if (FoundDate(FoundDays, row) != m_day.date() && !GoTo(FoundDate(FoundDays, row)))
        return;
    FoundDays->setCurrentIndex(FoundDays->model()->index(row, 0));
    if (const QList<TextMatch> matches = MatchesShown(); !matches.isEmpty())
        SelectMatch(matches.first());
}

void DayBook::ShowFound(const QModelIndex &entry)
{
    const QDate date = FoundDate(FoundDays, entry.row());
    if (!date.isValid() || !GoTo(date))
        return;
    // The file may have changed since the search: the day's matches are those it shows now.
    if (const QList<TextMatch> matches = MatchesShown(); !matches.isEmpty())
        SelectMatch(matches.first());
    DayText->setFocus();
}
