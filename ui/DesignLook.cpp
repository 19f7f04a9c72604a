/*
 * Sets fonts and colours directly on a control, through its own font and palette, and gives a
 * window its dialog frame, fixed size and place.
 */
#include "ui/DesignLook.h"

#include "platform/widgets/Placement.h"

#include <QWidget>

void SetDesignFont(QWidget *control, const DesignFont &font)
{
    QFont shown(font.family);
    shown.setPixelSize(font.pixelSize);
    shown.setBold(font.bold);
    shown.setItalic(font.italic);
    control->setFont(shown);
}

void SetTextColour(QWidget *control, const QColor &colour)
{
    // Changed on a copy of the control's palette, so that colours set earlier, such as a
    // background, stay.
    QPalette colours = control->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, colour);
    control->setPalette(colours);
}

void SetBackground(QWidget *control, const QColor &colour)
{
    QPalette colours = control->palette();
    colours.setColor(QPalette::Window, colour);
    control->setPalette(colours);
    control->setAutoFillBackground(true);
}

void LayOutAsDialog(QWidget *dialog)
{
    // Qt hides a window whose flags change, so this belongs before showing; the size fixed next is
    // whatever the dialog has by then.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    dialog->setFixedSize(dialog->size());
    platform::CentreOnScreen(dialog);
}
