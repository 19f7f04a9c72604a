#pragma once
// The main window of normal mode.
#include "ui_Unit1.h"

#include <QMainWindow>

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    TForm1();

    // Lays the tool bar along the edge `position` names: 1 bottom, 2 left, 3 right, else top.
    void AlignToolBar(int position);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormClose();
};

extern TForm1 *Form1;
