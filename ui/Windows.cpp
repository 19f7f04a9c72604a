/*
 * Builds the controller at the start and takes down every window at the end. Only Form4 is created
 * here, and it outlives the others because their code reads the settings through it.
 */
#include "ui/Windows.h"

#include "ui/DayBook.h"
#include "ui/Pictures.h"
#include "ui/StandingEditor.h"
#include "ui/StandingList.h"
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
#include <utility>

namespace {
// The program picture at the sizes window managers ask a window's icon for.
QIcon programIcon()
{
    QStringList pictures;
    QList<QSize> sizes;
    for (const int size : {16, 32, 64, 128}) {
        // Both lists grow together, so each picture and its size share an index: 16 pairs
        // :/art/program-16.argb with 16 by 16.
        pictures.append(QStringLiteral(":/art/program-%1.argb").arg(size));
        sizes.append(QSize(size, size));
    }
    return IconReadOnFirstUse(pictures, sizes);
}
} // namespace

void CreateWindows(const QStringList &arguments)
{
    QApplication::setWindowIcon(programIcon());
    platform::InstallContextHelp();
    // Form4 is assigned only after the constructor returns, so code run from inside it cannot
    // reach the controller through this pointer.
    Form4 = new TForm4(arguments);
    platform::NameControlsByHints(Form4);
}

void DestroyWindows()
{
    Form8.destroy();
    Form6.destroy();
    AboutBox.destroy();
    StandingEditorForm.destroy();
    StandingListForm.destroy();
    DayBookForm.destroy();
    Form3.destroy();
    Form2.destroy();
    Form1.destroy();
    // Form4 is already null while the destructor runs, and a repeated call deletes only a null
    // pointer here.
    delete std::exchange(Form4, nullptr);
}
