#include "tests/support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

ModalAnswerer::ModalAnswerer(QStringList answers) : m_answers(std::move(answers))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

void ModalAnswerer::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // A test looking around in onBox runs events: the box being answered must not be seen twice.
    m_timer.stop();
    SeenBox seenBox{box->windowTitle(), box->text(), {}};
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *button : buttons)
        seenBox.buttons << button->text();
    m_seen << seenBox;
    if (onBox)
        onBox(seenBox);
    QAbstractButton *toClick = nullptr;
    if (!m_answers.isEmpty()) {
        const QString answer = m_answers.takeFirst();
        for (QAbstractButton *button : buttons)
            if (button->text() == answer)
                toClick = button;
    }
    if (!toClick) {
        ++m_unplanned;
        toClick = box->defaultButton();
        if (!toClick)
            toClick = buttons.first();
    }
    QTest::mouseClick(toClick, Qt::LeftButton);
    m_timer.start();
}

QStringList captionsOf(const QList<SeenBox> &boxes)
{
    QStringList captions;
    for (const SeenBox &box : boxes)
        captions << box.caption;
    return captions;
}
