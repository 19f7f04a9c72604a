#pragma once
// The About window.
#include "ui_Unit5.h"

#include <QDialog>

class TAboutBox : public QDialog, public Ui::TAboutBox {
    Q_OBJECT
public:
    TAboutBox();
};

extern TAboutBox *AboutBox;
