// The About window opened from the main window: its texts, the shadow's cycle that runs only
// while the window shows and goes on where it stopped, the user line, and the e-mail link.
#include "tests/support/PlainLabel.h"
#include "tests/support/WhenShown.h"
#include "tests/ui/QuietProgram.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QDesktopServices>
#include <QTest>
#include <QTimer>

namespace {

const QColor lime(0x00, 0xFF, 0x00);

QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

struct ShadowPlace {
    int top;
    QColor colour;
    bool operator==(const ShadowPlace &) const = default;
};

// One tick of the window's own timer, as its 100 ms would bring it.
ShadowPlace tick()
{
    QMetaObject::invokeMethod(AboutBox->Timer1, "timeout");
    return {AboutBox->ProductName2->y(), textColour(AboutBox->ProductName2)};
}

// From the top 13 going down: 14 … 21 white, then lime up to 12, then white again from 13.
QList<ShadowPlace> designedCycle()
{
    QList<ShadowPlace> cycle;
    for (int top = 14; top <= 21; ++top)
        cycle.append({top, Qt::white});
    for (int top = 20; top >= 12; --top)
        cycle.append({top, lime});
    cycle.append({13, Qt::white});
    return cycle;
}

// `count` places of the designed cycle, beginning after `ticks` ticks from its start.
QList<ShadowPlace> cycleAfter(int ticks, int count)
{
    const QList<ShadowPlace> cycle = designedCycle();
    QList<ShadowPlace> places;
    for (int i = ticks; i < ticks + count; ++i)
        places << cycle[i % cycle.size()];
    return places;
}

// Ticks of the window's timer, its own and the test's: a busy machine may let the window's own
// come before the test's steps, each moving the shadow one place on.
int &ticksSoFar()
{
    static int ticks = 0;
    return ticks;
}

void countTicks()
{
    ticksSoFar() = 0;
    QObject::connect(AboutBox->Timer1, &QTimer::timeout, AboutBox, [] { ++ticksSoFar(); });
}

} // namespace

class MailCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestAboutBox : public MainWindowSuite {
    Q_OBJECT
private slots:
    void showsTheProgramsData()
    {
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(AboutBox->ProductName->text(), QStringLiteral("Делоплан для Windows"));
        QCOMPARE(AboutBox->ProductName2->text(), AboutBox->ProductName->text());
        QCOMPARE(AboutBox->Version->text(), QStringLiteral("Версия 0.3"));
        const QStringList credit = AboutBox->Copyright->text().split(QLatin1Char('\n'));
        QCOMPARE(credit.size(), 2);
        QVERIFY(credit[1].startsWith(QStringLiteral("E-mail: ")));
        QCOMPARE(AboutBox->Comments->text().count(QLatin1Char('\n')), 1);
        QVERIFY(AboutBox->OKButton->isDefault());
    }

    // Sized when the window is first shown, not when it is built at start.
    void namesAndVersionAreAsLargeAsTheirText()
    {
        QList<QSize> sizes, textSizes;
        WhenShown::once(AboutBox, [&] {
            for (const QLabel *label : {AboutBox->ProductName, AboutBox->ProductName2, AboutBox->Version}) {
                sizes << label->size();
                textSizes << label->sizeHint();
            }
            QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        });
        Form1->N6->trigger();
        QCOMPARE(sizes, textSizes);
    }

    void shadowRunsItsCycleWhileShown()
    {
        QCOMPARE(AboutBox->ProductName2->y(), 13);
        QList<ShadowPlace> seen;
        bool runningWhileShown = false;
        int ticksBefore = 0;
        countTicks();
        WhenShown::once(AboutBox, [&] {
            runningWhileShown = AboutBox->Timer1->isActive();
            ticksBefore = ticksSoFar();
            for (int i = 0; i < 2 * 18; ++i)
                seen << tick();
            QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        });
        Form1->N6->trigger();
        QVERIFY(runningWhileShown);
        QVERIFY(!AboutBox->Timer1->isActive());
        QCOMPARE(seen, cycleAfter(ticksBefore, 2 * 18));
    }

    void shadowGoesOnAfterReopening()
    {
        QList<ShadowPlace> seen, expected;
        countTicks();
        for (int opening = 0; opening < 2; ++opening) {
            WhenShown::once(AboutBox, [&] {
                expected += cycleAfter(ticksSoFar(), 6);
                for (int i = 0; i < 6; ++i)
                    seen << tick();
                AboutBox->close();
            });
            Form1->N6->trigger();
        }
        QCOMPARE(seen, expected);
    }

    void userLineFollowsARename()
    {
        QString shown;
        const auto readUserLine = [&] {
            QTRY_VERIFY(!AboutBox->TheUser->text().isEmpty());
            shown = AboutBox->TheUser->text();
            AboutBox->close();
        };
        WhenShown::once(AboutBox, readUserLine);
        Form1->N6->trigger();
        QCOMPARE(shown, QStringLiteral("Пользователь:  Ваше имя"));
        Form4->UserName = QStringLiteral("Пётр Иванович");
        WhenShown::once(AboutBox, [&] {
            QTRY_COMPARE(AboutBox->TheUser->text(), QStringLiteral("Пользователь:  Пётр Иванович"));
            AboutBox->close();
        });
        Form1->N6->trigger();
    }

    void userLineShowsTheNameAsTyped_data()
    {
        addTypedNameRows();
    }
    void userLineShowsTheNameAsTyped()
    {
        QFETCH(QString, user);
        Form4->UserName = user;
        bool asItStands = false;
        WhenShown::once(AboutBox, [&] {
            QTRY_COMPARE(AboutBox->TheUser->text(), QStringLiteral("Пользователь:  ") + user);
            asItStands = showsTextAsItStands(AboutBox->TheUser);
            AboutBox->close();
        });
        Form1->N6->trigger();
        QVERIFY(asItStands);
    }

    void emailLinkOpensMailOnRelease()
    {
        MailCatcher mail;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "open");
        const QString address = AboutBox->Copyright->text().section(QStringLiteral("E-mail: "), 1);
        QColor pressed, released;
        WhenShown::once(AboutBox, [&] {
            QTest::mousePress(AboutBox->Copyright, Qt::LeftButton);
            pressed = textColour(AboutBox->Copyright);
            QVERIFY(mail.opened.isEmpty());
            // let go outside the link: it is followed all the same
            QTest::mouseRelease(AboutBox->Copyright, Qt::LeftButton, {}, QPoint(-20, -20));
            released = textColour(AboutBox->Copyright);
            AboutBox->close();
        });
        Form1->N6->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(pressed, QColor(Qt::blue));
        QCOMPARE(released, AboutBox->palette().color(QPalette::WindowText));
        QCOMPARE(mail.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:") + address)});
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
