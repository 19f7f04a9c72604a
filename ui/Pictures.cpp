#include "ui/Pictures.h"

#include <QIcon>
#include <QImageReader>
#include <QLabel>

QPixmap ReadPicture(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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
        } else if (control->property("icon").value<QIcon>().isNull()) {
            control->setProperty("icon", QIcon(ReadPicture(picture)));
        }
    }
}
