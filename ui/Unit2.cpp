#include "ui/Unit2.h"

#include "ui/Unit4.h"

#include <QCloseEvent>

TForm2 *Form2 = nullptr;

TForm2::TForm2()
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowContextHelpButtonHint);
    setFixedSize(size());
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

void TForm2::BitBtn1Click()
{
    close();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TForm2::FormClose()
{
    Form4->close();
}
