/*
 * Copies Form4's settings into the controls when the dialog is shown, and back into Form4 when
 * Button1 is clicked. Loaded ties the two ends together: the first show sets it and closing clears
 * it, so the controls are filled once per opening. Button2 and the window's own close button
 * change nothing in Form4, and the edits are replaced at the next opening.
 */
#include "ui/Unit6.h"

#include "ui/RadioGroup.h"
#include "ui/SaveSettings.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"

#include <QCloseEvent>

BuiltOnFirstUse<TForm6> Form6;

namespace {
constexpr QPoint designedPlace(216, 133);
}

TForm6::TForm6()
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    move(designedPlace); // the designed screen position, not centred
    setFixedSize(size());
    SetItemIndex(RadioGroup1, 0);
    connect(CheckBox5, &QCheckBox::toggled, this, &TForm6::CheckBox5Click);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
}

void TForm6::showEvent(QShowEvent *event)
{
    platform::Dialog::showEvent(event);
    FormShow();
}

// Filled anew at each opening, so the dialog always shows the settings as they are.
void TForm6::FormShow()
{
    // A second show without a close in between, as after a hide, must not overwrite edits that are
    // not yet stored.
    if (Loaded)
        return;
    Loaded = true;
    CheckBox1->setChecked(Form4->AlwaysRemind);
    CheckBox2->setChecked(Form4->AutoClean);
    CheckBox3->setChecked(Form4->NoSplash);
    CheckBox4->setChecked(Form4->NoHello);
    CheckBox5->setChecked(Form4->NoToolBar);
    // setChecked emits toggled only when the state changes; if the box already matches the
    // setting, this call alone brings RadioGroup1 into step.
    CheckBox5Click();
    SetItemIndex(RadioGroup1, Form4->ToolBarPos);
    NoticeMinutes->setValue(Form4->NoticeMinutes);
}

void TForm6::CheckBox5Click()
{
    RadioGroup1->setEnabled(!CheckBox5->isChecked());
}

void TForm6::Button1Click()
{
    Form4->AlwaysRemind = CheckBox1->isChecked();
    Form4->AutoClean = CheckBox2->isChecked();
    Form4->NoSplash = CheckBox3->isChecked();
    Form4->NoHello = CheckBox4->isChecked();
    Form4->NoToolBar = CheckBox5->isChecked();
    // Read even while the group is disabled, so switching the tool bar off does not skip its
    // position.
    Form4->ToolBarPos = ItemIndex(RadioGroup1);
    Form4->NoticeMinutes = NoticeMinutes->value();
    Form1->AlignToolBar(Form4->ToolBarPos);
    Form1->ToolBar1->setVisible(!Form4->NoToolBar);
    StoreSettings();
    close();
}

void TForm6::Button2Click()
{
    close();
}

void TForm6::closeEvent(QCloseEvent *event)
{
    FormClose();
    platform::Dialog::closeEvent(event);
}

void TForm6::FormClose()
{
    Loaded = false;
}
