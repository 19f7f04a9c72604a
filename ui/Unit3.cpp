#include "ui/Unit3.h"

#include "platform/files/Files.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Placement.h"
#include "records/DayFile.h"
#include "ui/Pictures.h"
#include "ui/Unit4.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTextCharFormat>
#include <utility>

BuiltOnFirstUse<TForm3> Form3;

namespace {

// The record as typed: the text area's own line breaks become the CR LF of a day file.
// toRawText, unlike toPlainText, keeps a no-break space as it was typed.
QString recordText(const QPlainTextEdit *memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

// Each character with its code, since some of them (marks, invisible spaces) cannot be seen.
QString listed(const QString &characters)
{
    QStringList entries;
    for (const char32_t code : characters.toUcs4())
        entries << QStringLiteral("«%1» (U+%2)")
                       .arg(QString::fromUcs4(&code, 1), QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    return entries.join(QStringLiteral(", "));
}

} // namespace

TForm3::TForm3()
{
    setupUi(this);
    // A dialog, kept above the window that opened it, yet with minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    platform::CentreOnScreen(this);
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
    ColourCalendar(calendar);
    calendar->setSelectedDate(m_presetDate);
    return calendar;
}

void TForm3::ColourCalendar(QCalendarWidget *calendar)
{
    auto *grid = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    // The header views' least section sizes, taken from the font, would push the last column and
    // row out of the designed size; the cells may be as small as the numbers.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    QPalette colours = grid->palette();
    colours.setColor(QPalette::Base, Qt::white);
    // The calendar draws the days of the neighbouring months in the disabled text colour.
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0xFF, 0x00, 0xFF));
    grid->setPalette(colours);
    QTextCharFormat days;
    days.setForeground(palette().color(QPalette::WindowText));
    calendar->setWeekdayTextFormat(Qt::Saturday, days);
    calendar->setWeekdayTextFormat(Qt::Sunday, days);
    QTextCharFormat header = calendar->headerTextFormat();
    header.setBackground(Qt::white);
    header.setForeground(palette().color(QPalette::WindowText));
    calendar->setHeaderTextFormat(header);
}

void TForm3::BitBtn2Click()
{
    const QDate date = MonthCalendar1->selectedDate();
    const EncodedRecord record = EncodeRecord(recordText(Memo1));
    if (!record.unstorable.isEmpty()) {
        platform::MessageBox(QStringLiteral("Эти знаки нельзя сохранить в записи: %1.\nЗапись не сделана: "
                                            "уберите или замените их.")
                                 .arg(listed(record.unstorable)),
                             QStringLiteral("ОШИБКА!!!"), platform::Buttons::Ok);
        return;
    }
    if (DayFileName(date) == DayFileName(QDate::currentDate())
        && platform::MessageBox(QStringLiteral("Вы выбрали дату сегодяшнего дня\nДелоплан может не успеть Вам "
                                               "напомнить\nВсё равно записать?"),
                                QStringLiteral("ПРЕДУПРЕЖДЕНИЕ!!!"), platform::Buttons::YesNo)
               != platform::IdYes)
        return;
    try {
        AppendRecord(date, record.bytes);
        emit recordAppended(date);
    } catch (const platform::FileError &) {
        platform::MessageBox(QStringLiteral("Не удалось записать файл"), QStringLiteral("ОШИБКА!!!"),
                             platform::Buttons::Ok);
    }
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
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    Memo1->setPlainText(QString());
    setWindowTitle(m_designCaption);
}
