#pragma once
// The day book, "Просмотр записей": the records of any day, to read, correct and search. A month
// calendar shows which days hold records; the chosen day's text is edited in place and written
// back through the same guarded rewrite as the reminder's, so that nothing appended meanwhile is
// lost; a day is saved before the book leaves it or closes.
#include "records/Day.h"
#include "records/DaySearch.h"
#include "records/StandingFile.h"
#include "ui/BuiltOnFirstUse.h"
#include "ui_DayBook.h"

#include <QDialog>

class DayBook : public QDialog, public Ui::DayBook {
    Q_OBJECT
public:
    DayBook();

    QDate ShownDate() const { return m_day.date(); }
    // The day the book shows when it next opens; today otherwise.
    void OpenNextOn(QDate date) { m_openingDay = date; }

    // Esc closes the book as its title bar does: saving the day first.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The day's records under its heading, the calendar on its date. The bold days are read
    // anew when the page turns, or always with Marks::Anew (the files may have changed).
    enum class Marks { WhenPageTurns, Anew };
    void ShowDay(QDate date, Marks marks = Marks::WhenPageTurns);
    void ShowDayText();
    void ShowComing();
    void MarkDaysWithRecords();
    // Saves the day when it has changes; false when they could not be saved, so the book stays.
    bool SaveDay();
    void ShowWritten(const QString &typed);
    bool ResolveChangedMeanwhile(const QString &typed);
    bool PutEditAside(const QString &typed);
    // Saves the day shown and shows another `date`; false when the book stays on the day.
    bool GoTo(QDate date);
    void ShowFound(QListWidgetItem *item);

    void CalendarSelectionChanged();
    void TodayButtonClick();
    void StandingButtonClick();
    void SaveButtonClick();
    void CloseButtonClick();
    void SearchFieldReturn();

    Day m_day;
    QList<StandingRecord> m_standing; // as the calendar page was last marked
    QList<FoundDay> m_found;
    QDate m_openingDay;
};

// Built the first time the book is opened, above the window that opens it.
extern BuiltOnFirstUse<DayBook> DayBookForm;
