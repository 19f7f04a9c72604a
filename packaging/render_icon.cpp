// Draws the program picture at the sizes of the desktop's icon theme, at build time:
//   render_icon PICTURE.svg OUTPUT.png SIZE
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4)
        return 2;
    QSvgRenderer picture(arguments[1]);
    const int size = arguments[3].toInt();
    if (!picture.isValid() || size <= 0)
        return 1;
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    picture.render(&painter);
    painter.end();
    return icon.save(arguments[2]) ? 0 : 1;
}
