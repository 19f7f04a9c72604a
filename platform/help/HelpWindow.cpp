#include "platform/help/HelpWindow.h"

#include "platform/help/HelpDocument.h"
#include "platform/widgets/Opener.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QUrl>

namespace platform {

namespace {

class HelpPopup : public QLabel {
public:
    HelpPopup(const QString &topic, QWidget *owner) : QLabel(owner, Qt::Popup | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("HelpPopup"));
        setAttribute(Qt::WA_DeleteOnClose);
        setTextFormat(Qt::RichText);
        setText(topic);
        setWordWrap(true);
        setMargin(6);
        setFixedWidth(320);
        setStyleSheet(QStringLiteral("QLabel { background-color: #FFFFE1; color: #000000; border: 1px solid #000000; }"));
        adjustSize();
    }

protected:
    void mousePressEvent(QMouseEvent *) override { close(); }
    void keyPressEvent(QKeyEvent *) override { close(); }
};

QPointer<HelpDocument> &openHelpWindow()
{
    static QPointer<HelpDocument> window;
    return window;
}

// Centred on the screen of the window it is opened from, and no larger than that screen's free
// area: left to the window manager, a window opened from a low window hangs off the screen.
void placeOnItsScreen(QWidget *window, const QWidget *opener)
{
    const QScreen *screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    // The frame is the window manager's: a title bar and borders of about this size.
    const QSize frame(8, 32);
    const QSize size = QSize(560, 480).boundedTo(free.size() - frame);
    window->resize(size);
    window->move(free.center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace

void ShowHelpWindow(const QString &path)
{
    delete openHelpWindow();
    auto *window = new HelpDocument(OpeningWindow());
    window->setWindowFlags(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setOpenExternalLinks(true);
    window->setSource(QUrl::fromLocalFile(path));
    window->setWindowTitle(window->documentTitle());
    placeOnItsScreen(window, window->parentWidget());
    openHelpWindow() = window;
    window->show();
    window->raise();
    window->activateWindow();
}

void ShowHelpPopup(const QString &topic, const QPoint &position, QWidget *control)
{
    auto *popup = new HelpPopup(topic, control->window());
    popup->move(position);
    popup->show();
}

} // namespace platform
