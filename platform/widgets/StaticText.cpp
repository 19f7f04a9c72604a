/*
 * Measures and paints a label's text itself, with the same mnemonic flag and margins in both, so
 * that the size asked for fits what is drawn.
 */
#include "platform/widgets/StaticText.h"

#include <QPainter>

namespace platform {

QSize StaticText::sizeHint() const
{
    const QMargins margins = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    return fontMetrics().size(Qt::TextShowMnemonic, text()).grownBy(margins);
}

QSize StaticText::minimumSizeHint() const
{
    return sizeHint();
}

void StaticText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // An enabled text keeps its Active colour even while its window is inactive.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect().marginsRemoved({margin(), margin(), margin(), margin()}),
                     int(alignment()) | Qt::TextShowMnemonic, text());
}

} // namespace platform
