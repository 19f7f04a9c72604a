#pragma once
// The record dialog: a date, a text, and "Создать" appends the text to that day. The main window
// opens it for a new record, the reminder window to move a fragment; every close resets it.
#include "platform/Dialog.h"
#include "ui_Unit3.h"

class TForm3 : public platform::Dialog, public Ui::TForm3 {
    Q_OBJECT
public:
    TForm3();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BitBtn2Click();
    void BitBtn1Click();
    void FormClose();
    void ColourCalendar();

    QString m_designCaption;
};

extern TForm3 *Form3;
