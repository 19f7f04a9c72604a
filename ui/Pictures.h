#pragma once
// The windows' pictures are PNG files drawn at build time. They are read here, as PNG and
// nothing else: given a file to guess, Qt first asks every image plugin (the SVG one among them)
// whether it reads it, which loads them all. So a window names each picture in its .ui file in
// the dynamic property "picture" (a resource path) of the label, button or command that shows
// it, and the pictures of a window are read when it is first shown: a log-on with nothing to
// remind of reads only the start-up window's.
#include <QPixmap>

class QWidget;

// The PNG picture at `path`.
QPixmap ReadPicture(const QString &path);

// Gives every label, button and command of `window` that names a picture and shows none yet
// its picture.
void LoadPictures(QWidget *window);
