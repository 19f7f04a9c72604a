#include "ui/Unit2.h"

#include "platform/widgets/AccessibleNames.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "ui/DesignLook.h"
#include "ui/FitToText.h"
#include "ui/Pictures.h"
#include "ui/DayBoxes.h"
#include "ui/Unit3.h"
#include "ui/Unit8.h"

#include <QCloseEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <optional>

BuiltOnFirstUse<TForm2> Form2;

TForm2::TForm2()
{
    setupUi(this);
    ShowDesignedLook();
    // A top-level window of its own, listed by task bars; no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    setFixedSize(size());
    LayOutStatusBar();
    platform::ReadAsWindow(this);
    platform::CentreOnScreen(this);
    m_today.memo = Memo1;
    m_today.heading = Label1;
    m_today.designHeading = Label1->text();
    m_today.copies = TodayCopiesLabel;
    m_tomorrow.memo = Memo2;
    m_tomorrow.heading = Label2;
    m_tomorrow.designHeading = Label2->text();
    m_tomorrow.copies = TomorrowCopiesLabel;
    for (const DayArea *shown : {&m_today, &m_tomorrow})
        NameByHeading(*shown);
    FitToTextWhenShown(this, {Label3});
    Label3->installEventFilter(this);

    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { ShowPopup(Today, at); });
    connect(Memo2, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { ShowPopup(Tomorrow, at); });
    connect(N3, &QAction::triggered, this, &TForm2::N3Click);
    connect(N4, &QAction::triggered, this, &TForm2::N4Click);
    connect(N9, &QAction::triggered, this, &TForm2::N9Click);
    connect(N1, &QAction::triggered, this, &TForm2::N1Click);
    connect(N5, &QAction::triggered, this, &TForm2::N5Click);
    connect(N6, &QAction::triggered, this, &TForm2::N6Click);
    connect(N8, &QAction::triggered, this, &TForm2::N8Click);
    connect(N10, &QAction::triggered, this, &TForm2::N10Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
}

// The window is a plain one, laid out as a main window lays out its central widget and status
// bar: a main window's own code, kept for the tool bars and docks this window never has, came to
// half a megabyte at each reminder.
void TForm2::LayOutStatusBar()
{
    const int barHeight = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - barHeight, width(), barHeight);
    ClientArea->setGeometry(0, 0, width(), height() - barHeight);
}

// The hints of the controls and of the menus' items show in the status bar, as a main window
// shows them.
bool TForm2::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        StatusBar1->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

void TForm2::ShowDesignedLook()
{
    const QColor navy(0x00, 0x00, 0x80);
    const DesignFont heading{QStringLiteral("Times New Roman"), 19, true};
    SetDesignFont(Label3, {QStringLiteral("Times New Roman"), 16, false, true});
    SetTextColour(Label3, navy);
    for (QWidget *control : std::initializer_list<QWidget *>{Label1, Label2, BitBtn1})
        SetDesignFont(control, heading);
    for (QPlainTextEdit *memo : {Memo1, Memo2}) {
        SetDesignFont(memo, {QStringLiteral("Times New Roman"), 16, true});
        SetTextColour(memo, navy);
    }
    for (QWidget *line : std::initializer_list<QWidget *>{TodayCopiesLabel, TomorrowCopiesLabel}) {
        SetDesignFont(line, {QStringLiteral("MS Sans Serif"), 10, false, true});
        SetTextColour(line, QColor(0x80, 0x00, 0x80));
    }
}

void TForm2::FillDay(Which which, const Day &day, const Journal &journal)
{
    DayArea &shown = area(which);
    shown.day = day;
    shown.hasCopies = !journal.copiesOf(day.date()).isEmpty();
    ShowDay(shown);
    ShowHeading(which);
}

void TForm2::ShowDay(const DayArea &area)
{
    area.memo->setPlainText(area.day.state() == Day::State::Unreadable ? QStringLiteral("ОШИБКА при чтении")
                                                                        : area.day.text());
}

void TForm2::ShowHeading(Which which)
{
    DayArea &shown = area(which);
    if (shown.day.state() != Day::State::NoFile)
        shown.heading->setText(shown.designHeading);
    else
        shown.heading->setText(which == Today ? QStringLiteral("На сегодня у Вас записей нет")
                                              : QStringLiteral("На завтра у Вас записей нет"));
    NameByHeading(shown);
    shown.copies->setVisible(shown.day.date().isValid() && shown.hasCopies);
}

// A reader names a text area by the heading above it.
void TForm2::NameByHeading(const DayArea &area)
{
    area.memo->setAccessibleName(area.heading->text());
}

void TForm2::ShowAppended(Which which, QDate date)
{
    DayArea &shown = area(which);
    if (shown.day.fileName().isEmpty() || !shown.day.isFileOf(date))
        return;
    // The file as it is now: what a later removal there compares with and keeps.
    shown.day.load();
    ShowDay(shown);
    ShowHeading(which);
}

void TForm2::ShowRemoval(const DayArea &area, int fragmentStart)
{
    const int scrolled = area.memo->verticalScrollBar()->value();
    ShowDay(area);
    QTextCursor caret = area.memo->textCursor();
    caret.setPosition(fragmentStart);
    area.memo->setTextCursor(caret);
    area.memo->verticalScrollBar()->setValue(scrolled);
}

// A screen reader says a window's description as the window comes up: so the greeting is heard
// first, before the focus goes to today's records; as it shows, "&" marking the next character.
void TForm2::ShowGreeting(const QString &line)
{
    Label3->setText(line);
    Label3->adjustSize();
    setAccessibleDescription(platform::WithoutMnemonics(line));
}

// The pop-up menus are put together from the designed items the first time one is asked for: a
// reminder that is only read pays for no menu.
QMenu *TForm2::Popup(Which which)
{
    DayArea &shown = area(which);
    if (!shown.popup) {
        shown.popup = new QMenu(this);
        shown.popup->setObjectName(which == Today ? QStringLiteral("TodayPopup") : QStringLiteral("TomorrowPopup"));
        shown.popup->addActions(which == Today ? QList<QAction *>{N3, N4, N2, N9, N1}
                                               : QList<QAction *>{N5, N6, N7, N8, N10});
    }
    return shown.popup;
}

void TForm2::ShowPopup(Which which, const QPoint &at)
{
    // A scroll area reports the place of a context-menu request in its viewport.
    Popup(which)->popup(area(which).memo->viewport()->mapToGlobal(at));
}

void TForm2::MoveFragment(Which which)
{
    QString fragment = area(which).memo->textCursor().selectedText();
    if (fragment.isEmpty())
        platform::MessageBox(QStringLiteral("Сначала нужно было выделить требуемый текст"),
                             QStringLiteral("Неправильная команда"), platform::Buttons::Ok);
    Form3->setWindowTitle(QStringLiteral("Перенос записи на другой день"));
    Form3->Memo1->setPlainText(fragment.replace(QChar::ParagraphSeparator, u'\n'));
    std::optional<QDate> appendedTo;
    const QMetaObject::Connection noteAppend =
        connect(Form3, &TForm3::recordAppended, this, [&appendedTo](QDate date) { appendedTo = date; });
    platform::ShowModal(Form3);
    disconnect(noteAppend);
    if (appendedTo)
        ShowAppended(which == Today ? Tomorrow : Today, *appendedTo);
    if (platform::MessageBox(QStringLiteral("УДАЛИТЬ этот фрагмент из старой записи?"), QStringLiteral("ЗАПРОС"),
                             platform::Buttons::YesNo)
        == platform::IdYes)
        DeleteSelection(which);
}

void TForm2::RemoveFragment(Which which)
{
    if (platform::MessageBox(QStringLiteral("ХОТИТЕ УДАЛИТЬ этот фрагмент из записи?"),
                             QStringLiteral("ЗАПРОС НА УДАЛЕНИЕ"), platform::Buttons::YesNo)
        == platform::IdYes)
        DeleteSelection(which);
}

void TForm2::DeleteSelection(Which which)
{
    DayArea &shown = area(which);
    const QTextCursor selection = shown.memo->textCursor();
    const DayOutcome outcome = shown.day.removeShownRange(selection.selectionStart(), selection.selectionEnd());
    switch (outcome.change) {
    case DayChange::Written:
        ShowRemoval(shown, selection.selectionStart());
        break;
    case DayChange::ChangedOnDisk:
        platform::MessageBox(QStringLiteral("Файл изменился после того, как был прочитан, или больше не "
                                            "читается.\nФрагмент не удалён; показано то, что в файле сейчас."),
                             shown.day.fileName(), platform::Buttons::Ok);
        ShowDay(shown);
        break;
    case DayChange::Unreadable:
        platform::MessageBox(QStringLiteral("Записи этого дня не удалось прочитать из файла, поэтому "
                                            "изменить их нельзя."),
                             shown.day.fileName(), platform::Buttons::Ok);
        break;
    case DayChange::WriteFailed:
    case DayChange::TooLarge:
    case DayChange::Refused:
        // The file stays whole, so the area goes on showing it, the fragment still selected.
        ReportUnwritten(outcome, platform::Buttons::OkCancel);
        break;
    }
}

void TForm2::N3Click()
{
    Memo1->copy();
}

void TForm2::N4Click()
{
    Memo1->selectAll();
}

void TForm2::N9Click()
{
    MoveFragment(Today);
}

void TForm2::N1Click()
{
    RemoveFragment(Today);
}

void TForm2::N5Click()
{
    Memo2->copy();
}

void TForm2::N6Click()
{
    Memo2->selectAll();
}

void TForm2::N8Click()
{
    MoveFragment(Tomorrow);
}

void TForm2::N10Click()
{
    RemoveFragment(Tomorrow);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label3 && event->type() == QEvent::MouseButtonDblClick) {
        Label3DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::Label3DblClick()
{
    platform::ShowModal(Form8);
    emit personalDataClosed();
}

void TForm2::BitBtn1Click()
{
    close();
}

void TForm2::showEvent(QShowEvent *event)
{
    LoadPictures(this);
    QWidget::showEvent(event);
}

void TForm2::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TForm2::FormClose()
{
    emit closed();
}
