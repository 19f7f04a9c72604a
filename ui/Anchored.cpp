#include "ui/Anchored.h"

#include <QWidget>

namespace {

// One axis: the designed start and length, with the window grown by `growth`; a control
// anchored to neither edge stays where it was designed.
std::pair<int, int> along(int start, int length, bool nearEdge, bool farEdge, int growth)
{
    if (nearEdge && farEdge)
        return {start, length + growth};
    if (farEdge)
        return {start + growth, length};
    return {start, length};
}

} // namespace

void AnchoredControls::designedAt(const QWidget *window)
{
    m_window = window;
    m_designed = window->size();
}

void AnchoredControls::anchor(QWidget *control, Qt::Edges edges)
{
    m_controls.append({control, control->geometry(), edges});
}

void AnchoredControls::place() const
{
    if (!m_window)
        return;
    const QSize growth = m_window->size() - m_designed;
    for (const Anchored &anchored : m_controls) {
        const Qt::Edges edges = anchored.edges;
        const auto [x, width] = along(anchored.designed.x(), anchored.designed.width(), edges & Qt::LeftEdge,
                                      edges & Qt::RightEdge, growth.width());
        const auto [y, height] = along(anchored.designed.y(), anchored.designed.height(), edges & Qt::TopEdge,
                                       edges & Qt::BottomEdge, growth.height());
        anchored.control->setGeometry(x, y, width, height);
    }
}
