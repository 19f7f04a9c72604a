#pragma once
// Answers the program's message boxes as a user would: watches for the active modal message
// box, notes what it said, and clicks the button with the next planned answer's text.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

struct SeenBox {
    QString caption;
    QString text;
    QStringList buttons;
};

// The captions of the boxes, in the order they were shown.
QStringList captionsOf(const QList<SeenBox> &boxes);

class ModalAnswerer : public QObject {
public:
    // `answers` are button texts, used in order; once they run out, a box is answered with its
    // default button and counted as unplanned.
    explicit ModalAnswerer(QStringList answers = {});

    const QList<SeenBox> &seen() const { return m_seen; }
    int unplanned() const { return m_unplanned; }

    // Runs before the answer is clicked, while the box is open; lets a test look around.
    std::function<void(const SeenBox &)> onBox;

private:
    void poll();

    QStringList m_answers;
    QList<SeenBox> m_seen;
    int m_unplanned = 0;
    QTimer m_timer;
};
