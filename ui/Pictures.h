#pragma once
// The windows' pictures are drawn at build time into their pixels (render_picture's .argb
// files) and kept uncompressed among the program's resources: a picture is shown from the
// program's own pages, with no image decoder loaded and no decoded copy made, and no image
// plugin is asked what a file is (which would load them all, the SVG one among them). A window
// names each picture in its .ui file in the dynamic property "picture" (a resource path) of the
// label, button or command that shows it, and the pictures of a window are read when it is first
// shown: a log-on with nothing to remind of reads only the start-up window's.
#include <QIcon>
#include <QPixmap>

class QWidget;

// The picture at the resource `path`; a null pixmap for anything else.
QPixmap ReadPicture(const QString &path);

// An icon of the pictures at `paths`, whose sizes are `sizes`, that reads them the first time it
// is drawn: the program's window icon, which a display without a window manager (offscreen)
// never asks for.
QIcon IconReadOnFirstUse(const QStringList &paths, const QList<QSize> &sizes);

// Gives every label, button and command of `window` that names a picture and shows none yet
// its picture.
void LoadPictures(QWidget *window);
