#pragma once
// The reminder window: today's and tomorrow's records under the greeting line. Each text area
// keeps the day it was filled with, so that removing a fragment rewrites only that day's file and
// keeps whatever the window does not show.
#include "records/Day.h"
#include "records/Journal.h"
#include "ui/BuiltOnFirstUse.h"
#include "ui/DrawnLabel.h"
#include "ui_Unit2.h"

#include <QWidget>

class TForm2 : public QWidget, public Ui::TForm2 {
    Q_OBJECT
public:
    enum Which { Today, Tomorrow };

    TForm2();

    // Fills the day's text area and its heading with `day`, as it was loaded, and says whether the
    // journal's look found conflict copies of it.
    void FillDay(Which which, const Day &day, const Journal &journal);

    // The day the window's today area was filled for.
    QDate FilledFor() const { return m_today.day.date(); }

    // The greeting line, the label sized to show it whole.
    void ShowGreeting(const QString &line);

    void MoveFragment(Which which);
    void RemoveFragment(Which which);

signals:
    // The window has closed: the reminder is over.
    void closed();
    // The personal data dialog opened from the greeting has closed: the greeting may be new.
    void personalDataClosed();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct DayArea {
        QPlainTextEdit *memo = nullptr;
        DrawnLabel *heading = nullptr;
        QString designHeading; // the heading of a day that has a file
        DrawnLabel *copies = nullptr; // says the day has conflict copies, not shown in the area
        QMenu *popup = nullptr;   // made when first asked for
        Day day;
        bool hasCopies = false;
    };

    void ShowDesignedLook();
    void LayOutStatusBar();
    DayArea &area(Which which) { return which == Today ? m_today : m_tomorrow; }
    static void ShowDay(const DayArea &area);
    void ShowHeading(Which which);
    static void NameByHeading(const DayArea &area);
    // A record the record dialog appended to the other area's day shows there at once.
    void ShowAppended(Which which, QDate date);
    // After a removal the user goes on reading where they were, the caret where the fragment was.
    static void ShowRemoval(const DayArea &area, int fragmentStart);
    void DeleteSelection(Which which);
    QMenu *Popup(Which which);
    void ShowPopup(Which which, const QPoint &at);

    void N3Click();
    void N4Click();
    void N9Click();
    void N1Click();
    void N5Click();
    void N6Click();
    void N8Click();
    void N10Click();
    void Label3DblClick();
    void BitBtn1Click();
    void FormClose();

    DayArea m_today;
    DayArea m_tomorrow;
};

extern BuiltOnFirstUse<TForm2> Form2;
