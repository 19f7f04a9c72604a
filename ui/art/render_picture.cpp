// Draws an SVG picture into a PNG file of the given size, at build time, the way Qt's SVG
// engine would draw it at run time:
//   render_picture PICTURE.svg OUTPUT.png WIDTH HEIGHT
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 5)
        return 2;
    QSvgRenderer picture(arguments[1]);
    const QSize size(arguments[3].toInt(), arguments[4].toInt());
    if (!picture.isValid() || size.isEmpty())
        return 1;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter);
    painter.end();
    const QString output = arguments[2];
    return QDir().mkpath(QFileInfo(output).path()) && image.save(output, "PNG") ? 0 : 1;
}
