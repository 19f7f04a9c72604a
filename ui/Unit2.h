#pragma once
// The reminder window: today's and tomorrow's records under the greeting line. Each text area
// belongs to the date it was filled for and remembers the bytes it was filled from, so that
// removing a fragment rewrites only that day's file and keeps whatever the window does not show.
#include "ui_Unit2.h"

#include <QByteArray>
#include <QDate>
#include <QMainWindow>

class TForm2 : public QMainWindow, public Ui::TForm2 {
    Q_OBJECT
public:
    enum Day { Today, Tomorrow };

    TForm2();

    // Fills the day's text area from the day file of `date`, which the caller found to exist or
    // not. False when the day has nothing to remind of: no file, or one that cannot be read,
    // which is reported.
    bool FillDay(Day which, QDate date, bool exists);

    // The greeting line, the label sized to show it whole.
    void ShowGreeting(const QString &line);

    void MoveFragment(Day which);
    void RemoveFragment(Day which);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct DayArea {
        QPlainTextEdit *memo = nullptr;
        QLabel *heading = nullptr;
        QDate date;
        QByteArray loadedBytes; // the file as it was read or last written; empty without a file
        bool readable = true;   // false: the file could not be read, and the area never writes
    };

    DayArea &area(Day which) { return which == Today ? m_today : m_tomorrow; }
    // Shows the day's file as it is now; false when it cannot be read.
    bool LoadArea(DayArea &day, bool exists);
    void DeleteSelection(Day which);
    void ShowPopup(QMenu *popup, QPlainTextEdit *memo, const QPoint &at);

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

    QMenu *TodayPopup;
    QMenu *TomorrowPopup;
    DayArea m_today;
    DayArea m_tomorrow;
};

extern TForm2 *Form2;
