#pragma once
// The day book, "Просмотр записей": the records of any day, to read, correct and search. A month
// calendar shows which days hold records; the chosen day's text is edited in place and written
// back through the same guarded rewrite as the reminder's, so that nothing appended meanwhile is
// lost; a day is saved before the book leaves it or closes. The search runs as one types, off
// the window's thread, over the files and the day shown as it stands; the book watches the data
// folder, so that what another copy, a hand edit or a sync changes shows at once.
#include "platform/files/FolderWatch.h"
#include "records/Journal.h"
#include "records/Day.h"
#include "records/DaySearch.h"
#include "records/StandingFile.h"
#include "ui/Anchored.h"
#include "ui/BackgroundSearch.h"
#include "ui/BuiltOnFirstUse.h"
#include "ui/FoundList.h"
#include "ui_DayBook.h"

#include <QDialog>
#include <QTimer>
#include <optional>

class DayBook : public QDialog, public Ui::DayBook {
    Q_OBJECT
public:
    DayBook();

    // The pause after a key before the search runs: the keys of a word typed at speed come
    // closer than this, and a search already running is dropped by the next key anyway.
    static constexpr int searchPauseMs = 20;

    QDate ShownDate() const { return m_day.date(); }
    // The day the book shows when it next opens; today otherwise.
    void OpenNextOn(QDate date) { m_openingDay = date; }

    // Esc clears the search field it is typed in; elsewhere, or in an empty field, it closes the
    // book as its title bar does, saving the day first.
    void reject() override;

signals:
    // The found days of the text in the search field are listed, the count above them.
    void foundShown();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The day's records under its heading, the calendar on its date. The bold days are read
    // anew when the page turns, or always with Marks::Anew (the files may have changed).
    enum class Marks { WhenPageTurns, Anew };
    void ShowDay(QDate date, Marks marks = Marks::WhenPageTurns);
    void ShowDayText();
    void ShowDayTextInPlace();
    void ShowComing();
    void ShowCopies();
    void ReportJoin(const JoinOutcome &outcome);
    void PlaceDayText();
    void ShowWhetherBlank();
    void MarkDaysWithRecords();
    void LookAtDays();
    // Saves the day when it has changes; false when they could not be saved, so the book stays.
    bool SaveDay();
    void ShowWritten(const QString &typed);
    bool ResolveChangedMeanwhile(const QString &typed);
    bool PutEditAside(const QString &typed);
    // Saves the day shown and shows another `date`; false when the book stays on the day.
    bool GoTo(QDate date);
    void ShowFound(const QModelIndex &entry);
    void FolderChanged();
    void KeepPlace();

    void StartSearch();
    void ShowFoundDays(QList<FoundEntry> entries);
    void ClearFound();
    void HighlightMatches();
    QList<TextMatch> MatchesShown() const;
    void SelectMatch(const TextMatch &match);
    void NextMatch();
    void GoToNextMatch();

    void CalendarSelectionChanged();
    void TodayButtonClick();
    void StandingButtonClick();
    void JoinButtonClick();
    void SaveButtonClick();
    void CloseButtonClick();
    void SearchFieldChange();
    void DayTextChange();

    Day m_day;
    Journal m_journal; // the calendar page and the day shown, as the page was last marked
    QDate m_openingDay;
    AnchoredControls m_anchored;
    std::optional<QRect> m_keptPlace; // as the store holds it
    bool m_fillingArea = false;       // the area is being filled from the file, not typed in

    std::optional<DaySearch> m_sought; // what the field asks for, when a day can hold it
    BackgroundSearch m_search;
    QTimer m_searchPause;               // the short pause after a key before the search runs
    bool m_nextMatchWhenFound = false;  // Enter came before the search had its results

    platform::FolderWatch m_folderWatch; // appends in place, saves and removals alike
    QTimer m_folderPause;               // changes come in bursts: a save renames, an append writes twice
};

// Built the first time the book is opened, above the window that opens it.
extern BuiltOnFirstUse<DayBook> DayBookForm;
