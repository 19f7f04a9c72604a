#include "ui/Unit8.h"

#include "platform/widgets/Placement.h"
#include "platform/widgets/ReaderEvents.h"
#include "ui/FitToText.h"
#include "ui/ItemHeight.h"
#include "ui/RadioGroup.h"
#include "ui/SaveSettings.h"
#include "ui/Unit4.h"

#include <QCloseEvent>

BuiltOnFirstUse<TForm8> Form8;

TForm8::TForm8()
{
    // Set once its controls are polished, the window's kind would polish them all a second time.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    setupUi(this);
    FitToTextWhenShown(this, {Label1, Label5}); // these two are as wide as their text
    setFixedSize(size());
    platform::CentreOnScreen(this);
    SetItemHeight(ComboBox1List, 16);
    SetItemHeight(ComboBox3->view(), 15);
    SetItemIndex(RadioGroup1, 2);
    ComboBox2->setCurrentIndex(0);
    // The name's list is always open under its edit line; choosing from it fills the line. Tab
    // reaches it, so that the keys choose too (Enter), and a screen reader hears each name.
    connect(ComboBox1List, &QListWidget::itemClicked, this, &TForm8::ComboBox1ListClick);
    connect(ComboBox1List, &QListWidget::itemActivated, this, &TForm8::ComboBox1ListClick);
    platform::TellCurrentItemOnFocus(ComboBox1List);
    connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
}

void TForm8::showEvent(QShowEvent *event)
{
    platform::Dialog::showEvent(event);
    FormShow();
}

void TForm8::FormShow()
{
    if (Loaded)
        return;
    Loaded = true;
    const bool newUser = Form4->UserName == TSettingsRecord().UserName || Form4->UserName.isEmpty();
    Label3->setText(newUser ? QStringLiteral("Делоплан приветствует нового пользователя!")
                            : QStringLiteral("Вы и правда сменили имя или пол?"));
    ComboBox1Edit->setText(Form4->UserName);
    SetItemIndex(RadioGroup1, Form4->Sex);
    ComboBox2->setCurrentIndex(Form4->CallForm);
    ComboBox3->setCurrentIndex(Form4->HelloForm);
}

void TForm8::ComboBox1ListClick(QListWidgetItem *item)
{
    ComboBox1Edit->setText(item->text());
}

void TForm8::Button1Click()
{
    Form4->UserName = ComboBox1Edit->text();
    Form4->Sex = ItemIndex(RadioGroup1);
    Form4->CallForm = ComboBox2->currentIndex();
    Form4->HelloForm = ComboBox3->currentIndex();
    StoreSettings();
    close();
}

void TForm8::closeEvent(QCloseEvent *event)
{
    FormClose();
    platform::Dialog::closeEvent(event);
}

void TForm8::FormClose()
{
    Loaded = false;
}
