#pragma once
// Answers the program's message boxes as a user would: watches for the active modal message
// box, notes what it said, and clicks the button with the next planned answer's text. A box the
// test did not plan for, or a planned answer no box asked for, fails the test: nothing is
// answered behind the test's back.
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
    // `answers` are button texts, one per box the test expects, used in order.
    explicit ModalAnswerer(QStringList answers = {});
    ~ModalAnswerer() override;

    const QList<SeenBox> &seen() const { return m_seen; }

    // Runs before the answer is clicked, while the box is open; lets a test look around.
    std::function<void(const SeenBox &)> onBox;

private:
    void poll();

    QStringList m_answers;
    QList<SeenBox> m_seen;
    QTimer m_timer;
};
