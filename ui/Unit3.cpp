/*
 * Collects a date and a text and appends the text to that day's file. BitBtn2Click checks the
 * text, asks for confirmation when the date is today's, then writes; a refusal or failure at any
 * step leaves the dialog open with its contents. The calendar is built late, through
 * Calendar::get, and closing runs FormClose, which clears the dialog for its next use.
 */
#include "ui/Unit3.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Placement.h"
#include "records/Day.h"
#include "ui/DayBoxes.h"
#include "ui/Pictures.h"
#include "ui/RecordCalendar.h"
#include "ui/SpokenCalendar.h"
#include "ui/TypedText.h"
#include "ui/Unit4.h"

#include <QCloseEvent>
#include <utility>

BuiltOnFirstUse<TForm3> Form3;

TForm3::TForm3()
{
    setupUi(this);
    // A dialog, kept above the window that opened it, yet with minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    platform::CentreOnScreen(this);
    // Kept because TForm2::MoveFragment puts its own title here, which FormClose undoes.
    m_designCaption = windowTitle();
    m_presetDate = Form4->StartDate;
    Memo1->setPlainText(QString());
    connect(BitBtn2, &QToolButton::clicked, this, &TForm3::BitBtn2Click);
    connect(BitBtn1, &QToolButton::clicked, this, &TForm3::BitBtn1Click);
}

QCalendarWidget *TForm3::Calendar::get()
{
    if (!m_calendar)
        m_calendar = m_dialog->BuildCalendar();
    return m_calendar;
}

QCalendarWidget *TForm3::BuildCalendar()
{
    QCalendarWidget *calendar = std::exchange(Ui::TForm3::MonthCalendar1, nullptr)->BuildCalendar();
    ColourAsRecordCalendar(calendar);
    NameCalendarForReaders(calendar);
    calendar->setSelectedDate(m_presetDate);
    return calendar;
}

void TForm3::BitBtn2Click()
{
    const QDate date = MonthCalendar1->selectedDate();
    const QString typed = TypedText(Memo1);
    // Checked before the date, so that no one is asked about a text that cannot be stored.
    if (const QString unstorable = UnstorableInDays(typed); !unstorable.isEmpty()) {
        ReportUnwritten({DayChange::Refused, unstorable}, platform::Buttons::Ok);
        return;
    }
    if (SameDayFile(date, QDate::currentDate())
        && platform::MessageBox(QStringLiteral("Вы выбрали дату сегодяшнего дня\nДелоплан может не успеть Вам "
                                               "напомнить\nВсё равно записать?"),
                                QStringLiteral("ПРЕДУПРЕЖДЕНИЕ!!!"), platform::Buttons::YesNo)
               != platform::IdYes)
        return;
    // A record that could not be written stays in the dialog, to be tried again or let go.
    if (ReportUnwritten(Day(date).append(typed), platform::Buttons::Ok))
        return;
    // Sent before closing, while a listener connected just for the length of ShowModal is still
    // there.
    emit recordAppended(date);
    close();
}

void TForm3::BitBtn1Click()
{
    close();
}

void TForm3::setVisible(bool visible)
{
    // Before the dialog shows its controls, so that the calendar is shown with them.
    if (visible)
        MonthCalendar1.get();
    platform::Dialog::setVisible(visible);
}

void TForm3::showEvent(QShowEvent *event)
{
    LoadPictures(this);
    platform::Dialog::showEvent(event);
}

void TForm3::closeEvent(QCloseEvent *event)
{
    FormClose();
    platform::Dialog::closeEvent(event);
}

void TForm3::FormClose()
{
    // From the first close on, today replaces the preset date.
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    Memo1->setPlainText(QString());
    setWindowTitle(m_designCaption);
}
