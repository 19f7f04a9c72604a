#include "tests/support/PlainLabel.h"

#include <QLabel>

bool showsTextAsItStands(QLabel *label)
{
    label->ensurePolished();
    // Rich text drops its tags and a shortcut mark its "&": either way the text is narrower.
    constexpr int rounding = 2;
    return label->sizeHint().width() + rounding >= label->fontMetrics().horizontalAdvance(label->text());
}
