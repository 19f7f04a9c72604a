#include "tests/support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace {

QString describe(const SeenBox &box)
{
    return QStringLiteral("«%1»: %2 [%3]").arg(box.caption, box.text, box.buttons.join(u'|'));
}

// The answer that changes least: Cancel or No where the box has one, else its only OK.
QAbstractButton *mildestButton(QMessageBox *box)
{
    return box->escapeButton() ? box->escapeButton() : box->buttons().last();
}

} // namespace

ModalAnswerer::ModalAnswerer(QStringList answers) : m_answers(std::move(answers))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

ModalAnswerer::~ModalAnswerer()
{
    if (!m_answers.isEmpty() && !QTest::currentTestFailed() && QTest::currentTestFunction())
        QTest::qFail(qPrintable(QStringLiteral("no message box came for the planned answers %1")
                                    .arg(m_answers.join(u'|'))),
                     __FILE__, __LINE__);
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
        if (!toClick)
            QTest::qFail(qPrintable(QStringLiteral("no button %1 in the message box %2").arg(answer, describe(seenBox))),
                         __FILE__, __LINE__);
    } else {
        QTest::qFail(qPrintable(QStringLiteral("unplanned message box %1").arg(describe(seenBox))), __FILE__,
                     __LINE__);
    }
    // Answered all the same, so that the test comes to its end instead of waiting on the box.
    QTest::mouseClick(toClick ? toClick : mildestButton(box), Qt::LeftButton);
    m_timer.start();
}

QStringList captionsOf(const QList<SeenBox> &boxes)
{
    QStringList captions;
    for (const SeenBox &box : boxes)
        captions << box.caption;
    return captions;
}
