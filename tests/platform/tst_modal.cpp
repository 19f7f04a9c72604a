#include "platform/Modal.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

class TestModal : public QObject {
    Q_OBJECT
private slots:
    void returnsWhenTheWindowIsHidden();
    void isTransientForTheWindowThatOpenedIt();
};

void TestModal::returnsWhenTheWindowIsHidden()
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
}

void TestModal::isTransientForTheWindowThatOpenedIt()
{
    QWidget opener;
    opener.show();
    QApplication::setActiveWindow(&opener);
    QVERIFY(QTest::qWaitForWindowActive(&opener));
    QDialog dialog;
    QWindow *transientParent = nullptr;
    QTimer::singleShot(50, &dialog, [&] {
        transientParent = dialog.windowHandle()->transientParent();
        dialog.close();
    });
    platform::ShowModal(&dialog);
    QCOMPARE(transientParent, opener.windowHandle());
}

QTEST_MAIN(TestModal)
#include "tst_modal.moc"
