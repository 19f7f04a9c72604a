#pragma once
// The settings dialog: reminding without records, the clean-up, the short start-up, the
// greeting, and the main window's tool bar.
#include "ui/BuiltOnFirstUse.h"
#include "ui_Unit6.h"

#include "platform/widgets/Dialog.h"

class TForm6 : public platform::Dialog, public Ui::TForm6 {
    Q_OBJECT
public:
    TForm6();

    bool Loaded = false; // the controls show the settings of this showing

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void CheckBox5Click();
    void Button1Click();
    void Button2Click();
    void FormClose();
};

extern BuiltOnFirstUse<TForm6> Form6;
