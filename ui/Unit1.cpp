#include "ui/Unit1.h"

#include "ui/Unit4.h"

#include <QCloseEvent>

TForm1 *Form1 = nullptr;

TForm1::TForm1()
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
}

void TForm1::AlignToolBar(int position)
{
    const Qt::ToolBarArea area = position == 1   ? Qt::BottomToolBarArea
                                 : position == 2 ? Qt::LeftToolBarArea
                                 : position == 3 ? Qt::RightToolBarArea
                                                 : Qt::TopToolBarArea;
    addToolBar(area, ToolBar1);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    Form4->close();
}
