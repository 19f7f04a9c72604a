// Draws an SVG picture into a file of the given size, at build time, the way Qt's SVG engine
// would draw it at run time:
//   render_picture PICTURE.svg OUTPUT.png|OUTPUT.argb WIDTH HEIGHT
// A .png is for other programs (the desktop's icons). A .argb is for the program's own windows:
// its pixels as they are drawn, premultiplied ARGB32 in the machine's order, after the width and
// the height as 32-bit numbers; the program shows them from its own pages (ui/Pictures.cpp).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

bool writePixels(const QImage &image, const QString &output)
{
    const quint32 size[2] = {quint32(image.width()), quint32(image.height())};
    QFile file(output);
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char *>(size), sizeof size) == qint64(sizeof size)
        && file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) == image.sizeInBytes();
}

} // namespace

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
    if (!QDir().mkpath(QFileInfo(output).path()))
        return 1;
    if (!output.endsWith(QLatin1String(".argb")))
        return image.save(output, "PNG") ? 0 : 1;
    return writePixels(image, output) ? 0 : 1;
}
