#include "ui/Unit8.h"

#include "platform/widgets/Placement.h"
#include "ui/FitToText.h"
#include "ui/ItemHeight.h"
#include "ui/RadioGroup.h"
#include "ui/SaveSettings.h"
#include "ui/Unit4.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>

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
    // The name's list is always open under its edit line, as a simple combo box's: a click on a
    // name fills the line, and Up and Down in the line walk the list (a reader hears the list's
    // current name as it moves).
    connect(ComboBox1List, &QListWidget::itemClicked, this, &TForm8::ComboBox1ListClick);
    ComboBox1Edit->installEventFilter(this);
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

bool TForm8::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ComboBox1Edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            ComboBox1EditStep(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return platform::Dialog::eventFilter(watched, event);
}

// From the name the line shows (before the first one when it is none of the list's), `rows` on.
void TForm8::ComboBox1EditStep(int rows)
{
    const QList<QListWidgetItem *> shown = ComboBox1List->findItems(ComboBox1Edit->text(), Qt::MatchExactly);
    const int from = shown.isEmpty() ? (rows > 0 ? -1 : ComboBox1List->count()) : ComboBox1List->row(shown.first());
    const int row = std::clamp(from + rows, 0, ComboBox1List->count() - 1);
    ComboBox1List->setCurrentRow(row);
    ComboBox1Edit->setText(ComboBox1List->item(row)->text());
    ComboBox1Edit->selectAll();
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
