#include "ui/Windows.h"

#include "ui/Pictures.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"

#include "platform/help/Help.h"
#include "platform/widgets/AccessibleNames.h"

#include <QApplication>
#include <QIcon>

namespace {
// The program picture at the sizes window managers ask a window's icon for.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64, 128})
        icon.addPixmap(ReadPicture(QStringLiteral(":/art/program-%1.png").arg(size)));
    return icon;
}

template <typename Window>
void destroy(Window *&window)
{
    delete window;
    window = nullptr;
}
} // namespace

void CreateWindows(const QStringList &arguments)
{
    QApplication::setWindowIcon(programIcon());
    platform::InstallContextHelp();
    Form4 = new TForm4(arguments);
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    AboutBox = new TAboutBox;
    Form6 = new TForm6;
    Form8 = new TForm8;
    for (QWidget *window : QList<QWidget *>{Form4, Form1, Form2, Form3, AboutBox, Form6, Form8})
        platform::NameControlsByHints(window);
}

void DestroyWindows()
{
    destroy(Form8);
    destroy(Form6);
    destroy(AboutBox);
    destroy(Form3);
    destroy(Form2);
    destroy(Form1);
    destroy(Form4);
}
