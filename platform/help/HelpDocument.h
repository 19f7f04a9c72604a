#pragma once
// The help window's document as a screen reader walks it. Qt reads a text browser as a label:
// a reader hears nothing of the arrows, since the browser has no caret to move. Here the keys
// move a caret through the text (drawn as wide as nothing, so the window looks as it did), and
// a reader is given the text as a document: each line, word and character where the caret is.
#include <QTextBrowser>

namespace platform {

class HelpDocument : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpDocument(QWidget *parent);
};

} // namespace platform
