/*
 * Builds a temporary QLabel for each DrawnLabel at any depth under a window and collects the names
 * of those whose size hint or rendered image differs.
 */
#include "tests/ui/LabelTwins.h"

#include "ui/DrawnLabel.h"

#include <QImage>
#include <QLabel>

QStringList LabelsUnlikeTheirTwins(QWidget *window)
{
    QStringList unlike;
    for (DrawnLabel *drawn : window->findChildren<DrawnLabel *>()) {
        // It has the same parent, so what it inherits is the same, and it is gone again before the
        // next label's turn.
        QLabel twin(drawn->parentWidget());
        twin.setGeometry(drawn->geometry());
        twin.setFont(drawn->font());
        twin.setPalette(drawn->palette());
        twin.setAutoFillBackground(drawn->autoFillBackground());
        twin.setAlignment(drawn->alignment());
        if (drawn->pixmap().isNull())
            twin.setText(drawn->text());
        else
            twin.setPixmap(drawn->pixmap());
        // A QLabel underlines the character "&" marks only when it is some control's label.
        if (drawn->marksKeys())
            twin.setBuddy(window);
        // A differing label without an object name still counts, as an empty entry.
        if (drawn->sizeHint() != twin.sizeHint() || drawn->grab().toImage() != twin.grab().toImage())
            unlike << drawn->objectName();
    }
    return unlike;
}
