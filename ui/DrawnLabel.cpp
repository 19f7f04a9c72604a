/*
 * Draws one line of text or a picture through the widget's style, a picture taking precedence over
 * text. Each setter stores its value and asks for a repaint, and those that change the size also
 * tell the layout. Measuring and painting share textFlags(), so that a marked key is measured as
 * it is drawn. The first label made installs the factory through which screen readers learn of
 * these labels.
 */
#include "ui/DrawnLabel.h"

#include "platform/widgets/AccessibleNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

namespace {

class AccessibleDrawnLabel : public QAccessibleWidget {
public:
    // The role is settled when the interface is made, by whether the label has a picture at that
    // moment.
    explicit AccessibleDrawnLabel(DrawnLabel *label)
        : QAccessibleWidget(label, label->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString given = QAccessibleWidget::text(kind);
        // A name set on the widget wins; the label's text stands in only for a missing one.
        if (kind != QAccessible::Name || !given.isEmpty())
            return given;
        const auto *label = static_cast<const DrawnLabel *>(widget());
        return label->marksKeys() ? platform::WithoutMnemonics(label->text()) : label->text();
    }
};

QAccessibleInterface *accessibleDrawnLabel(const QString &className, QObject *object)
{
    if (className == QLatin1String("DrawnLabel") && object->isWidgetType())
        return new AccessibleDrawnLabel(static_cast<DrawnLabel *>(object));
    // Null leaves the object to the other factories and to Qt's own.
    return nullptr;
}

} // namespace

DrawnLabel::DrawnLabel(QWidget *parent) : QWidget(parent)
{
    // A static is initialised once, so the factory is installed once however many labels are made;
    // the comma expression only gives it a value.
    static const bool readerKnowsIt = (QAccessible::installFactory(accessibleDrawnLabel), true);
    Q_UNUSED(readerKnowsIt);
}

void DrawnLabel::setText(const QString &text)
{
    m_text = text;
    updateGeometry();
    update();
}

void DrawnLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void DrawnLabel::setMarksKeys(bool marksKeys)
{
    m_marksKeys = marksKeys;
    updateGeometry();
    update();
}

void DrawnLabel::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    updateGeometry();
    update();
}

// As QLabel measures a line of plain text with no margin, indent or frame: centring is left out,
// as its halving would round the size.
QSize DrawnLabel::sizeHint() const
{
    if (!m_pixmap.isNull())
        return m_pixmap.deviceIndependentSize().toSize();
    const int flags = int(m_alignment & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | textFlags();
    return fontMetrics().boundingRect(0, 0, 2000, 2000, flags, m_text).size();
}

int DrawnLabel::textFlags() const
{
    return m_marksKeys ? Qt::TextShowMnemonic : 0;
}

void DrawnLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // In a right-to-left layout left and right alignment swap, while TextForceLeftToRight below
    // keeps the text's own direction.
    const Qt::Alignment shown = QStyle::visualAlignment(layoutDirection(), m_alignment);
    if (!m_pixmap.isNull())
        style()->drawItemPixmap(&painter, rect(), int(shown), m_pixmap);
    else
        style()->drawItemText(&painter, rect(), int(shown) | Qt::TextForceLeftToRight | textFlags(), palette(), isEnabled(),
                              m_text, foregroundRole());
}
