#pragma once
// The personal data dialog: name, sex, form of address and greeting style, which together make
// the reminder's greeting line.
#include "ui/BuiltOnFirstUse.h"
#include "ui_Unit8.h"

#include "platform/widgets/Dialog.h"

class TForm8 : public platform::Dialog, public Ui::TForm8 {
    Q_OBJECT
public:
    TForm8();

    bool Loaded = false; // the controls show the personal data of this showing

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void ComboBox1ListClick(QListWidgetItem *item);
    void ComboBox1EditStep(int rows);
    void Button1Click();
    void FormClose();
};

extern BuiltOnFirstUse<TForm8> Form8;
