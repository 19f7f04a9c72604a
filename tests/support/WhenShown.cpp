#include "tests/support/WhenShown.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QTest>

namespace {

constexpr int focusWithinMs = 20000; // a wait for what must come, however loaded the machine

QString nameOf(const QWidget *window)
{
    return QStringLiteral("window ") + QString::fromLatin1(window->metaObject()->className());
}

} // namespace

WhenShown::WhenShown(QWidget *window, std::function<void()> steps, Showing showing)
    : WhenShown([guarded = QPointer<QWidget>(window)]() -> QWidget * { return guarded; }, std::move(steps), showing)
{
    m_name = nameOf(window);
}

WhenShown::WhenShown(std::function<QWidget *()> window, std::function<void()> steps, Showing showing)
    : m_window(std::move(window)), m_steps(std::move(steps)), m_showing(showing)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &WhenShown::poll);
    m_timer.start();
}

WhenShown::~WhenShown()
{
    if (m_ran || m_showing == Showing::Possible || !QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    QTest::qFail(qPrintable(QStringLiteral("the %1 was never shown").arg(m_name)), __FILE__, __LINE__);
}

void WhenShown::once(QWidget *window, std::function<void()> steps, Showing showing)
{
    auto *watcher = new WhenShown(window, std::move(steps), showing);
    watcher->setParent(window);
    watcher->m_goesAfterwards = true;
}

void WhenShown::poll()
{
    const QPointer<QWidget> window = m_window();
    if (!window || !window->isVisible() || QApplication::activeModalWidget() != window)
        return;
    m_timer.stop();
    m_ran = true;
    m_name = nameOf(window);
    // The user acts in the window the program has made active: its keys, its shortcuts and the
    // focus a reader is told of all wait for that. Without a window manager (the suites' own
    // display) the activation comes some time after the window is exposed, later on a loaded
    // machine. The window itself must have the focus: QTest::qWaitForWindowActive takes a
    // transient window for active while the window it stands above has the focus.
    const auto focused = [&window] { return window && QGuiApplication::focusWindow() == window->windowHandle(); };
    if (!QTest::qWaitForWindowExposed(window))
        QTest::qFail(qPrintable(QStringLiteral("the %1 was never exposed").arg(m_name)), __FILE__, __LINE__);
    else if (!QTest::qWaitFor(focused, focusWithinMs))
        QTest::qFail(qPrintable(QStringLiteral("the %1 was never made active").arg(m_name)), __FILE__, __LINE__);
    else
        m_steps();
    if (QTest::currentTestFailed() && window && window->isVisible())
        window->hide();
    if (m_goesAfterwards)
        deleteLater();
}
