#include "platform/desktop/MinimiseTogether.h"
#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

// Runs the steps one after another from the event loop, each once the previous has run and
// the events it caused have been dispatched.
void runSteps(QObject *context, QList<std::function<void()>> steps)
{
    if (steps.isEmpty())
        return;
    QTimer::singleShot(20, context, [context, steps]() mutable {
        steps.takeFirst()();
        runSteps(context, steps);
    });
}

// The platform's window changes its state and tells the widget, as a window manager's minimise
// does; the widget's own showMinimized() is the program's doing.
void minimiseAsTheWindowManager(QWidget *window)
{
    window->windowHandle()->showMinimized();
}

void restoreAsTheWindowManager(QWidget *window)
{
    window->windowHandle()->showNormal();
}

} // namespace

class TestModal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void returnsWhenTheWindowIsClosed();
    void isTransientForTheWindowThatOpenedIt();
    void aMinimiseDoesNotEndIt();
    void minimisesAndRestoresTheApplicationAsOne();
    void theOpenerHasTheFocusAgain();

private:
    QWidget *showOpener();
    std::unique_ptr<QWidget> m_opener;
};

void TestModal::initTestCase()
{
    platform::InstallMinimiseTogether();
}

void TestModal::init()
{
    m_opener.reset();
}

QWidget *TestModal::showOpener()
{
    m_opener = std::make_unique<QWidget>();
    m_opener->show();
    QApplication::setActiveWindow(m_opener.get());
    if (!QTest::qWaitForWindowActive(m_opener.get()))
        return nullptr;
    return m_opener.get();
}

void TestModal::returnsWhenTheWindowIsClosed()
{
    QDialog dialog;
    bool modalWhileShown = false;
    QTimer::singleShot(50, &dialog, [&] {
        modalWhileShown = dialog.isVisible() && dialog.windowModality() == Qt::ApplicationModal;
        dialog.close();
    });
    platform::ShowModal(&dialog);
    QVERIFY(modalWhileShown);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
}

void TestModal::isTransientForTheWindowThatOpenedIt()
{
    QWidget *opener = showOpener();
    QVERIFY(opener);
    QDialog dialog;
    QWindow *transientParent = nullptr;
    QTimer::singleShot(50, &dialog, [&] {
        transientParent = dialog.windowHandle()->transientParent();
        dialog.close();
    });
    platform::ShowModal(&dialog);
    QCOMPARE(transientParent, opener->windowHandle());
}

// A window manager's minimise hides the window, spontaneously: the caller must wait on until
// the window is closed.
void TestModal::aMinimiseDoesNotEndIt()
{
    QDialog dialog;
    bool returned = false;
    bool stillWaitingWhileMinimised = false;
    bool modalAfterRestore = false;
    runSteps(&dialog, {
                          [&] { minimiseAsTheWindowManager(&dialog); },
                          [&] { stillWaitingWhileMinimised = !returned && dialog.isMinimized(); },
                          [&] { restoreAsTheWindowManager(&dialog); },
                          [&] { modalAfterRestore = QApplication::activeModalWidget() == &dialog; },
                          [&] { dialog.close(); },
                      });
    platform::ShowModal(&dialog);
    returned = true;
    QVERIFY(stillWaitingWhileMinimised);
    QVERIFY(modalAfterRestore);
    QVERIFY(!dialog.isVisible());
}

void TestModal::minimisesAndRestoresTheApplicationAsOne()
{
    QWidget *opener = showOpener();
    QVERIFY(opener);
    QDialog dialog;
    bool openerMinimised = false;
    bool openerRestored = false;
    bool dialogRestoredOnTop = false;
    runSteps(&dialog, {
                          [&] { minimiseAsTheWindowManager(&dialog); },
                          [&] { openerMinimised = opener->isMinimized(); },
                          [&] { restoreAsTheWindowManager(opener); }, // as from a task bar
                          [&] {
                              openerRestored = !opener->isMinimized();
                              dialogRestoredOnTop = !dialog.isMinimized() && QApplication::activeWindow() == &dialog;
                          },
                          [&] { dialog.close(); },
                      });
    platform::ShowModal(&dialog);
    QVERIFY(openerMinimised);
    QVERIFY(openerRestored);
    QVERIFY(dialogRestoredOnTop);
}

void TestModal::theOpenerHasTheFocusAgain()
{
    QWidget *opener = showOpener();
    QVERIFY(opener);
    QWidget elsewhere; // takes the focus the moment the dialog goes, as a window manager may
    QDialog dialog;
    bool dialogActive = false;
    runSteps(&dialog, {
                          [&] { dialogActive = QApplication::activeWindow() == &dialog; },
                          [&] {
                              dialog.close();
                              elsewhere.show();
                              QApplication::setActiveWindow(&elsewhere);
                          },
                      });
    platform::ShowModal(&dialog);
    QVERIFY(dialogActive);
    QTRY_COMPARE(QApplication::activeWindow(), opener);
}

QTEST_MAIN(TestModal)
#include "tst_modal.moc"
