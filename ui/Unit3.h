#pragma once
// The record dialog: a date, a text, and "Создать" appends the text to that day.
#include "ui_Unit3.h"

#include <QDialog>

class TForm3 : public QDialog, public Ui::TForm3 {
    Q_OBJECT
public:
    TForm3();
};

extern TForm3 *Form3;
