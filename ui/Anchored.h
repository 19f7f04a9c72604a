#pragma once
// Controls of a window that may grow, placed as designed at its designed size: each keeps its
// distance to the edges it is anchored to, and one anchored to two
// opposite edges grows with the window, as the original platform's anchors did.
#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

class AnchoredControls {
public:
    // The window's size now is its designed size, and the places its controls are given now
    // (anchor) the designed ones.
    void designedAt(const QWidget *window);

    void anchor(QWidget *control, Qt::Edges edges);

    // Places the anchored controls for the window's size now.
    void place() const;

private:
    struct Anchored {
        QWidget *control;
        QRect designed;
        Qt::Edges edges;
    };
    const QWidget *m_window = nullptr;
    QSize m_designed;
    QList<Anchored> m_controls;
};
