#include "ui/Pictures.h"

#include "ui/DrawnLabel.h"

#include <QIconEngine>
#include <QLabel>
#include <QResource>
#include <cstring>
#include <optional>

namespace {

// The pixels after the width and the height, in a resource kept uncompressed; a null image for a
// resource that is not such a picture. The image reads the program's pages, where the rows are
// 32-bit aligned as an image needs them (every picture's size is a whole number of pixels, and
// the resources start aligned).
QImage pictureImage(const QString &path)
{
    const QResource resource(path);
    constexpr qint64 header = 2 * sizeof(quint32);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < header)
        return {};
    quint32 size[2];
    std::memcpy(size, resource.data(), sizeof size);
    const uchar *pixels = resource.data() + header;
    const qint64 bytes = qint64(size[0]) * size[1] * 4;
    if (resource.size() != header + bytes)
        return {};
    const QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return QImage(pixels, int(size[0]), int(size[1]), qsizetype(size[0]) * 4, format);
    QImage copy{int(size[0]), int(size[1]), format}; // a compiler that packs the resources tighter
    std::memcpy(copy.bits(), pixels, bytes);
    return copy;
}

// Knows its sizes from the start and reads its pictures when one is first asked for.
class ReadOnFirstUse : public QIconEngine {
public:
    ReadOnFirstUse(const QStringList &paths, const QList<QSize> &sizes) : m_paths(paths), m_sizes(sizes) {}

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return m_sizes; }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return read().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return read().pixmap(size, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        read().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QIconEngine *clone() const override { return new ReadOnFirstUse(*this); }

private:
    const QIcon &read()
    {
        if (!m_icon) {
            m_icon.emplace();
            for (const QString &path : m_paths)
                m_icon->addPixmap(ReadPicture(path));
        }
        return *m_icon;
    }

    QStringList m_paths;
    QList<QSize> m_sizes;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon IconReadOnFirstUse(const QStringList &paths, const QList<QSize> &sizes)
{
    return QIcon(new ReadOnFirstUse(paths, sizes));
}

// The pixmap shares the image's pixels: a picture's pages are read when it is drawn (an icon
// nobody asks for, never), not scanned here for whether it has transparent pixels.
QPixmap ReadPicture(const QString &path)
{
    return QPixmap::fromImage(pictureImage(path), Qt::NoOpaqueDetection);
}

void LoadPictures(QWidget *window)
{
    for (QObject *control : window->findChildren<QObject *>()) {
        const QString picture = control->property("picture").toString();
        if (picture.isEmpty())
            continue;
        if (auto *label = qobject_cast<QLabel *>(control)) {
            if (label->pixmap().isNull())
                label->setPixmap(ReadPicture(picture));
        } else if (auto *drawn = qobject_cast<DrawnLabel *>(control)) {
            if (drawn->pixmap().isNull())
                drawn->setPixmap(ReadPicture(picture));
        } else if (control->property("icon").value<QIcon>().isNull()) {
            control->setProperty("icon", QIcon(ReadPicture(picture)));
        }
    }
}
