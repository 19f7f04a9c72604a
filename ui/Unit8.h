#pragma once
// The personal data dialog: name, sex, form of address and greeting style.
#include "ui_Unit8.h"

#include <QDialog>

class TForm8 : public QDialog, public Ui::TForm8 {
    Q_OBJECT
public:
    TForm8();
};

extern TForm8 *Form8;
