/*
 * An event filter waits for the window's first Show event, sizes the labels to their text and then
 * retires, so that later showings leave their sizes alone.
 */
#include "ui/FitToText.h"

#include <QEvent>
#include <QWidget>

namespace {

class FitOnFirstShow : public QObject {
public:
    FitOnFirstShow(QWidget *window, const QList<QWidget *> &labels) : QObject(window), m_labels(labels)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            for (QWidget *label : m_labels)
                label->adjustSize();
            watched->removeEventFilter(this);
            // Not deleted at once, since this very object is still handling the event.
            deleteLater();
        }
        return false;
    }

private:
    QList<QWidget *> m_labels; // the window's own, alive as long as it is
};

} // namespace

void FitToTextWhenShown(QWidget *window, const QList<QWidget *> &labels)
{
    new FitOnFirstShow(window, labels);
}
