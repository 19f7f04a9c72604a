#pragma once
// The record dialog: a date, a text, and "Создать" appends the text to that day. The main window
// opens it for a new record, the reminder window to move a fragment; every close resets it.
#include "ui/BuiltOnFirstUse.h"
#include "platform/widgets/Dialog.h"
#include "ui_Unit3.h"

class TForm3 : public platform::Dialog, public Ui::TForm3 {
    Q_OBJECT
public:
    TForm3();

    // The month calendar, built in its stand-in's place (Ui::TForm3::MonthCalendar1) when the
    // dialog is first shown or the calendar first asked for.
    class Calendar {
    public:
        explicit Calendar(TForm3 *dialog) : m_dialog(dialog) {}
        QCalendarWidget *operator->() { return get(); }
        operator QCalendarWidget *() { return get(); }
        QCalendarWidget *get();

    private:
        TForm3 *m_dialog;
        QCalendarWidget *m_calendar = nullptr;
    };
    Calendar MonthCalendar1{this};

    void setVisible(bool visible) override;

signals:
    // "Создать" has appended the record to that day's file.
    void recordAppended(QDate date);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BitBtn2Click();
    void BitBtn1Click();
    void FormClose();
    QCalendarWidget *BuildCalendar();

    QString m_designCaption;
    // The date the calendar offers until the dialog first closes: the day the run began.
    QDate m_presetDate;
};

extern BuiltOnFirstUse<TForm3> Form3;
