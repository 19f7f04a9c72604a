#pragma once
// The reminder window: today's and tomorrow's records under the greeting line.
#include "ui_Unit2.h"

#include <QMainWindow>

class TForm2 : public QMainWindow, public Ui::TForm2 {
    Q_OBJECT
public:
    TForm2();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BitBtn1Click();
    void FormClose();
};

extern TForm2 *Form2;
