#pragma once
// The program's own labels are drawn as QLabel draws: each of a window's is set beside a QLabel
// given the same place, font, colours, alignment and content, and the two are compared pixel by
// pixel and by the size they ask for.
#include <QStringList>

class QWidget;

// The names of `window`'s drawn labels that differ from their QLabel twins; none when all agree.
QStringList LabelsUnlikeTheirTwins(QWidget *window);
