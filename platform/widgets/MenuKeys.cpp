/*
 * Filters the whole application's events and turns two key gestures into opening the menu bar's
 * first menu. Alt needs state across events: its press in the bar's window sets m_altAlone,
 * another key, a click or a focus change clears it, and the release opens the menu only if it
 * still holds.
 */
#include "platform/widgets/MenuKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace platform {

namespace {

class MenuKeys : public QObject {
public:
    explicit MenuKeys(QMenuBar *menuBar) : QObject(menuBar), m_menuBar(menuBar) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
            // A window manager's key (Alt+F4, Alt+Tab) takes the focus or closes a window between
            // Alt's press and its release: that Alt was not pressed alone.
            if (type == QEvent::MouseButtonPress || type == QEvent::FocusOut || type == QEvent::WindowActivate
                || type == QEvent::WindowDeactivate)
                m_altAlone = false;
            return false;
        }
        // Qt sends a key to the QWindow before the widget; there the cast gives null and nothing
        // opens.
        auto *widget = qobject_cast<QWidget *>(object);
        const bool inMenuWindow = widget && widget->window() == m_menuBar->window();
        const auto *key = static_cast<QKeyEvent *>(event);
        if (type == QEvent::KeyPress) {
            // Repeats of a held Alt keep the flag; Alt, F, then Alt's release finds it false.
            if (!key->isAutoRepeat())
                m_altAlone = inMenuWindow && key->key() == Qt::Key_Alt;
            if (inMenuWindow && key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier)
                return openFirstMenu();
            return false;
        }
        if (inMenuWindow && key->key() == Qt::Key_Alt && m_altAlone && !key->isAutoRepeat()) {
            m_altAlone = false;
            return openFirstMenu();
        }
        return false;
    }

private:
    bool openFirstMenu()
    {
        const QList<QAction *> menus = m_menuBar->actions();
        if (menus.isEmpty() || !m_menuBar->isVisible())
            return false;
        m_menuBar->setActiveAction(menus.first());
        return true;
    }

    QMenuBar *m_menuBar;
    bool m_altAlone = false;
};

} // namespace

void InstallMenuKeys(QMenuBar *menuBar)
{
    // The menu bar owns the filter, so deleting the bar ends the filtering.
    qApp->installEventFilter(new MenuKeys(menuBar));
}

} // namespace platform
