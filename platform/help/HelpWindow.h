#pragma once
// The program's own windows for help: the help window with a whole document, and the small
// pop-up with one topic.
#include <QPoint>
#include <QString>

class QWidget;

namespace platform {

// HelpDocumentPath, telling the user when the document is missing.
QString HelpDocumentPathOrReport(const QString &helpFile);

// Opens the document at `path` in the help window, replacing a help window already open.
void ShowHelpWindow(const QString &path);

// Shows `topic` (rich text) with its top-left corner at `position`, over `control`'s window,
// until the next click or key.
void ShowHelpPopup(const QString &topic, const QPoint &position, QWidget *control);

} // namespace platform
