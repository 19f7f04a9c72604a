#pragma once
// The settings dialog.
#include "ui_Unit6.h"

#include <QDialog>

class TForm6 : public QDialog, public Ui::TForm6 {
    Q_OBJECT
public:
    TForm6();
};

extern TForm6 *Form6;
