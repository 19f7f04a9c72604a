#include "platform/help/HelpWindow.h"

#include "platform/widgets/Opener.h"

#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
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

QPointer<QTextBrowser> &openHelpWindow()
{
    static QPointer<QTextBrowser> window;
    return window;
}

} // namespace

void ShowHelpWindow(const QString &path)
{
    delete openHelpWindow();
    auto *window = new QTextBrowser(OpeningWindow());
    window->setWindowFlags(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setOpenExternalLinks(true);
    window->setSource(QUrl::fromLocalFile(path));
    window->setWindowTitle(window->documentTitle());
    window->resize(560, 480);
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
