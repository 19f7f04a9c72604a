#include "ui/Unit5.h"

#include "platform/desktop/ShellOpen.h"
#include "platform/widgets/Placement.h"
#include "ui/AboutTexts.h"
#include "ui/FitToText.h"
#include "ui/Pictures.h"
#include "ui/Unit4.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

BuiltOnFirstUse<TAboutBox> AboutBox;

namespace {
constexpr int shadowTickMs = 100;
constexpr int shadowLowestTop = 20; // beyond it the shadow turns and goes up
constexpr int shadowHighestTop = 13; // above it the shadow turns and goes down

void SetFontColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QString contactAddress()
{
    return QString::fromUtf16(AboutContactEmail);
}
} // namespace

TAboutBox::TAboutBox() : Timer1(new QTimer(this))
{
    // Set once its controls are polished, the window's kind would polish them all a second time.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setupUi(this);
    setFixedSize(size());
    platform::CentreOnScreen(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(shadowTickMs);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    Copyright->installEventFilter(this);

    ProductName->setText(QStringLiteral("Делоплан для Windows"));
    ProductName2->setText(ProductName->text());
    Version->setText(QStringLiteral("Версия ") + Form4->ProgramVersion);
    FitToTextWhenShown(this, {ProductName, ProductName2, Version});
    Copyright->setText(QString::fromUtf16(AboutCreditLine) + QStringLiteral("\nE-mail: ") + contactAddress());
    Comments->setText(QString::fromUtf16(AboutWebSiteLine));
    SetFontColour(ProductName2, Qt::white);
    ShadowStep = 1;
}

void TAboutBox::showEvent(QShowEvent *event)
{
    LoadPictures(this);
    platform::Dialog::showEvent(event);
    FormShow();
}

void TAboutBox::hideEvent(QHideEvent *event)
{
    FormHide();
    platform::Dialog::hideEvent(event);
}

void TAboutBox::paintEvent(QPaintEvent *event)
{
    FormPaint();
    platform::Dialog::paintEvent(event);
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Copyright && event->type() == QEvent::MouseButtonPress)
        CopyrightMouseDown();
    else if (watched == Copyright && event->type() == QEvent::MouseButtonRelease)
        CopyrightMouseUp();
    return platform::Dialog::eventFilter(watched, event);
}

void TAboutBox::FormShow()
{
    Timer1->start();
}

void TAboutBox::FormHide()
{
    Timer1->stop();
}

// A label given the text it already shows does not repaint, so this does not paint forever.
void TAboutBox::FormPaint()
{
    TheUser->setText(QStringLiteral("Пользователь:  ") + Form4->UserName);
}

void TAboutBox::Timer1Timer()
{
    if (ProductName2->y() > shadowLowestTop) {
        ShadowStep = -1;
        SetFontColour(ProductName2, QColor(0x00, 0xFF, 0x00));
    }
    if (ProductName2->y() < shadowHighestTop) {
        ShadowStep = 1;
        SetFontColour(ProductName2, Qt::white);
    }
    ProductName2->move(ProductName2->x(), ProductName2->y() + ShadowStep);
}

void TAboutBox::CopyrightMouseDown()
{
    SetFontColour(Copyright, Qt::blue);
}

// The link goes wherever the pointer is let go; a shell that cannot open it is not reported.
void TAboutBox::CopyrightMouseUp()
{
    SetFontColour(Copyright, palette().color(QPalette::WindowText));
    platform::ShellOpen(QStringLiteral("mailto:") + contactAddress());
}

void TAboutBox::OKButtonClick()
{
    close();
}
