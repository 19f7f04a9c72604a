#include "platform/widgets/DeferredStandardIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <optional>

namespace platform {
namespace {

// The icon `style` gives for `standardIcon`, asked for when something first needs it.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle *style, QStyle::StandardPixmap standardIcon, const QStyleOption *option,
                       const QWidget *widget)
        : m_style(const_cast<QStyle *>(style)), m_standardIcon(standardIcon),
          m_widget(const_cast<QWidget *>(widget))
    {
        if (option)
            m_option = *option;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // As every engine of Qt's paints (the real icon's own paint would fit the rect to its
        // size a second time): the pixmap for the rect's device pixels, drawn into it.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Icons are deferred only at a ratio of 1, where the icon's size is its engine's.
        return real().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // A ratio of 1 passes the size to the real icon's engine as it stands.
        return real().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    QString iconName() override { return real().name(); }
    bool isNull() override { return real().isNull(); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    DeferredIconEngine(const DeferredIconEngine &other) = default;

    const QIcon &real()
    {
        if (!m_real)
            m_real = m_style ? m_style->standardIcon(m_standardIcon, m_option ? &*m_option : nullptr, m_widget)
                             : QIcon();
        return *m_real;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_standardIcon;
    std::optional<QStyleOption> m_option;
    QPointer<QWidget> m_widget;
    std::optional<QIcon> m_real;
};

class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const override
    {
        // Only a plain option is kept whole, and only at a ratio of 1 do the icon's sizes pass
        // through unchanged; otherwise the real icon is read at once.
        if ((option && option->type != QStyleOption::SO_Default) || qApp->devicePixelRatio() > 1.0)
            return QProxyStyle::standardIcon(standardIcon, option, widget);
        return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, option, widget));
    }
};

} // namespace

void InstallDeferredStandardIcons()
{
    // Around the style the application chose (or was told to use), which it hands over.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
}

} // namespace platform
