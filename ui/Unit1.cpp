/*
 * Runs the window of a normal start: the constructor sets up the menus, tool bar and pop-up menu,
 * and the window then waits for commands. One table ties the actions of each command to one
 * method, which in most cases opens another window with platform::ShowModal. The tool bar is
 * placed by hand over the client area: AlignToolBar stores the edge, and PlaceToolBar works out
 * the rectangle from it, again at every resize. Closing the window also closes the start-up
 * window, Form4.
 */
#include "ui/Unit1.h"

#include "platform/desktop/MinimiseTogether.h"
#include "platform/help/Help.h"
#include "platform/widgets/AccessibleNames.h"
#include "platform/widgets/MenuKeys.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "records/Journal.h"
#include "records/Unit7.h"
#include "ui/DayBook.h"
#include "ui/Pictures.h"
#include "ui/StandingList.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDate>
#include <QLayout>
#include <QMenu>

BuiltOnFirstUse<TForm1> Form1;

namespace {
constexpr int clientWidth = 404;
constexpr int clientHeight = 227; // the status bar lies inside it, as the picture does
} // namespace

TForm1::TForm1() : PopupMenu1(new QMenu(this))
{
    // Creates the actions, menus and tool bar that the later steps use, so it goes first.
    setupUi(this);
    // A top-level window of its own, listed by task bars; no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The menu bar's height is added to the client area's: with a 20-pixel menu the window is 247
    // high.
    setFixedSize(clientWidth, MainMenu1->sizeHint().height() + clientHeight);
    BuildPopupMenu();
    ConnectCommands();
    SizeToolButtons();
    AlignToolBar(0);
    platform::InstallMenuKeys(MainMenu1);
}

void TForm1::BuildPopupMenu()
{
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({N12, N20, N22, N17, N13, N14, N18, N15, N16});
}

// The pop-up items and tool buttons run the very code of the main-menu item with their command.
void TForm1::ConnectCommands()
{
    // An action listed twice here would run its method twice on one click.
    const std::pair<QList<QAction *>, void (TForm1::*)()> commands[] = {
        {{N2, N12, ToolButton1}, &TForm1::N2Click},
        {{N19, N20}, &TForm1::N19Click},
        {{N21, N22}, &TForm1::N21Click},
        {{N10, ToolButton2}, &TForm1::N10Click},
        {{N4}, &TForm1::N4Click},
        {{N9, N15, ToolButton6}, &TForm1::N9Click},
        {{N11, N16, ToolButton5}, &TForm1::N11Click},
        {{N7, N13, ToolButton8}, &TForm1::N7Click},
        {{N6, N14, ToolButton4}, &TForm1::N6Click},
    };
    for (const auto &[actions, handler] : commands)
        for (QAction *action : actions)
            connect(action, &QAction::triggered, this, handler);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
}

// Flat buttons of the designed 23 × 22, whatever the style would give them.
void TForm1::SizeToolButtons()
{
    for (QAction *action : ToolBar1->actions())
        if (!action->isSeparator())
            ToolBar1->widgetForAction(action)->setFixedSize(23, 22);
}

// The bar lies over the edge of the client area, as an aligned control does, so the picture
// keeps its place wherever the bar stands.
void TForm1::AlignToolBar(int position)
{
    // Anything outside 1 to 3 means top: 3 stays 3, while 4 or -1 becomes 0.
    m_toolBarPosition = position >= 1 && position <= 3 ? position : 0;
    const bool upright = m_toolBarPosition == 2 || m_toolBarPosition == 3;
    ToolBar1->setOrientation(upright ? Qt::Vertical : Qt::Horizontal);
    // Placed after the orientation is set, because the size hint read there depends on it.
    PlaceToolBar();
}

void TForm1::PlaceToolBar()
{
    // The style would leave 4 pixels round the buttons; the design's bar is 2-pixel edges.
    ToolBar1->layout()->setContentsMargins(2, 2, 2, 2);
    const QSize area = ClientArea->size();
    const QSize bar = ToolBar1->sizeHint();
    switch (m_toolBarPosition) {
    case 1:
        // In an area 227 high, a bar 26 high starts at 201 and so ends at the lower edge.
        ToolBar1->setGeometry(0, area.height() - bar.height(), area.width(), bar.height());
        break;
    case 2:
        ToolBar1->setGeometry(0, 0, bar.width(), area.height());
        break;
    case 3:
        ToolBar1->setGeometry(area.width() - bar.width(), 0, bar.width(), area.height());
        break;
    default:
        ToolBar1->setGeometry(0, 0, area.width(), bar.height());
        break;
    }
    // The bar shares its space with the picture, so it must be topmost to be seen and clicked.
    ToolBar1->raise();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    PlaceToolBar();
}

void TForm1::showEvent(QShowEvent *event)
{
    LoadPictures(this);
    QMainWindow::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising; centring
    // then would move a window the user had placed.
    if (!event->spontaneous())
        platform::CentreOnScreen(this);
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->popup(event->globalPos());
}

void TForm1::N2Click()
{
    platform::ShowModal(Form3);
}

void TForm1::N19Click()
{
    OpenDayBook(QDate::currentDate());
}

void TForm1::OpenDayBook(QDate date)
{
    DayBookForm->OpenNextOn(date);
    platform::ShowModal(DayBookForm);
}

void TForm1::N21Click()
{
    platform::ShowModal(StandingListForm);
}

void TForm1::N10Click()
{
    // One reading of the date serves both the listing and the clean-up, so midnight passing
    // between them cannot set them on different days.
    const QDate today = QDate::currentDate();
    const bool removed = CleanOldRecords(Journal::whole(today), today);
    platform::MessageBox(removed ? QStringLiteral("Хлам найден и удалён!") : QStringLiteral("Хлама нет"),
                         QStringLiteral("Чистка записей"), platform::Buttons::Ok);
}

void TForm1::N4Click()
{
    // Goes through closeEvent, as the title bar's button does.
    close();
}

void TForm1::N9Click()
{
    platform::ShowModal(Form6);
}

void TForm1::N11Click()
{
    platform::ShowModal(Form8);
}

void TForm1::N7Click()
{
    platform::ShowHelpContents(platform::ApplicationHelpFile());
}

void TForm1::N6Click()
{
    platform::ShowModal(AboutBox);
}

void TForm1::SpeedButton1Click()
{
    platform::MinimizeApplication();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    // Its closeEvent stops the start timer, releases the settings store and emits closed.
    Form4->close();
}
