// The floors the quiet log-on is measured against: what any Qt program pays to put the
// start-up window on the screen and quit 50 ms later, as the program does with nothing to remind.
//   bench_floor bare     a 337 × 120 frameless window, nothing drawn
//   bench_floor splash   the start-up window's look: silver, the title over its lime shadow in
//                        48-pixel bold italic Bookman Old Style, the version and user lines
// Both write "shown <CLOCK_MONOTONIC ns>" on stderr at their first paint, for bench_measure.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

void sayShown()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

class Floor : public QWidget {
public:
    explicit Floor(bool drawSplash) : m_drawSplash(drawSplash)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setFixedSize(337, 120);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_drawSplash)
            drawSplash();
        if (!m_shown) {
            m_shown = true;
            sayShown();
        }
    }

private:
    void drawSplash()
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
        QFont title(QStringLiteral("Bookman Old Style"));
        title.setPixelSize(48);
        title.setBold(true);
        title.setItalic(true);
        painter.setFont(title);
        const QString name = QStringLiteral("Делоплан");
        painter.setPen(QColor(0x00, 0xFF, 0x00));
        painter.drawText(QRect(6, 3, 300, 56), Qt::AlignLeft | Qt::AlignTop, name);
        painter.setPen(QColor(0x00, 0x00, 0x80));
        painter.drawText(QRect(1, 0, 300, 56), Qt::AlignLeft | Qt::AlignTop, name);
        QFont version(QStringLiteral("Liberation Sans"));
        version.setPixelSize(12);
        version.setItalic(true);
        painter.setFont(version);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect versionBox(221, 2, 91, 14);
        painter.fillRect(versionBox, Qt::white);
        painter.drawText(versionBox, Qt::AlignCenter, QStringLiteral("Версия 0.3"));
        QFont user(QStringLiteral("Liberation Sans"));
        user.setPixelSize(11);
        painter.setFont(user);
        painter.drawText(QRect(84, 92, 240, 13), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Пользователь: Ваше имя"));
    }

    bool m_drawSplash;
    bool m_shown = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Floor window(argc > 1 && std::strcmp(argv[1], "splash") == 0);
    window.show();
    QTimer::singleShot(50, &app, &QApplication::quit);
    return app.exec();
}
