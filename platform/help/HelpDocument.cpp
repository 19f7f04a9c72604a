/*
 * Puts a keyboard caret into a text browser and answers a screen reader's questions about its
 * text. Qt calls the installed factory when it needs an accessible interface, and the factory
 * wraps a HelpDocument in one that holds no text or caret of its own: each answer is worked out
 * from the widget's current cursor, document and layout. Offsets used to place a cursor are first
 * clamped to the text. The factory has to be installed before Qt first asks about such a widget.
 */
#include "platform/help/HelpDocument.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace platform {

namespace {

class HelpDocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpDocumentAccessible(HelpDocument *document) : QAccessibleWidget(document, QAccessible::Document) {}

    // With two base classes the text interface lies at its own address inside the object, so the
    // cast to that base must come before the pointer becomes void.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    using QAccessibleWidget::text;

    // The document's positions are those of its plain text, a block's end one "\n".
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: in "ab\ncd", offsets 3 and 5 give "cd".
        return plainText().mid(startOffset, endOffset - startOffset);
    }
    // Each call builds the whole plain text again, so its cost grows with the document.
    int characterCount() const override { return int(plainText().size()); }

    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        // textCursor() returns a copy, so a move takes effect when the cursor is set back. Moving
        // without KeepAnchor also drops the selection.
        QTextCursor cursor = browser()->textCursor();
        cursor.setPosition(bounded(position));
        browser()->setTextCursor(cursor);
    }

    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const QTextCursor cursor = browser()->textCursor();
        // A text cursor holds one selection, so an index other than 0, or no selection, gives the
        // empty range 0 to 0.
        const bool any = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = any ? cursor.selectionStart() : 0;
        *endOffset = any ? cursor.selectionEnd() : 0;
    }
    // Adding replaces what was selected, since there is room for one selection.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        QTextCursor cursor = browser()->textCursor();
        cursor.clearSelection();
        browser()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor cursor = browser()->textCursor();
        // The first move sets the anchor and the second drags the caret away from it, so the order
        // matters: 3 and 8 select 3 to 8 with the caret at 8.
        cursor.setPosition(bounded(startOffset));
        cursor.setPosition(bounded(endOffset), QTextCursor::KeepAnchor);
        browser()->setTextCursor(cursor);
    }

    // Lines as the window wraps them, which the caret's Up and Down follow; a paragraph's last
    // line ends before its line break, as Qt's own text areas tell it.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        if (boundaryType != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
        const QTextBlock block = browser()->document()->findBlock(bounded(offset));
        // A block's length counts its separator, which is left out here: a block at 100 of length
        // 61 ends at 160.
        const int blockEnd = std::min(block.position() + block.length() - 1, characterCount());
        // The layout counts from the start of its block, so the block's position is subtracted
        // here and added again below. Without a valid line the whole block is given as one line.
        const QTextLine line = block.layout() ? block.layout()->lineForTextPosition(bounded(offset) - block.position())
                                              : QTextLine();
        // Take the block at 100 that ends at 160, wrapped after 35 characters: offset 110 gives
        // 100 to 135 from the line's own length, and offset 140, on the last line, gives 135 to
        // 160.
        const bool lastLine = !line.isValid() || line.lineNumber() == block.layout()->lineCount() - 1;
        *startOffset = block.position() + (line.isValid() ? line.textStart() : 0);
        *endOffset = lastLine ? blockEnd : block.position() + line.textStart() + line.textLength();
        return text(*startOffset, *endOffset);
    }

    QRect characterRect(int offset) const override
    {
        // A separate cursor on the document measures the place without moving the user's caret.
        QTextCursor cursor(browser()->document());
        cursor.setPosition(bounded(offset));
        const QRect caret = browser()->cursorRect(cursor);
        // The caret is set to zero width in the constructor, so the width is raised to 1 to keep
        // the rectangle from being empty.
        return QRect(browser()->viewport()->mapToGlobal(caret.topLeft()), QSize(std::max(caret.width(), 1), caret.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return browser()->cursorForPosition(browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(bounded(startIndex));
        // The caret's top is relative to the viewport, so adding it to the scroll value brings
        // that line to the top: at 200, a top of 150 scrolls to 350 and one of -50 to 150. The
        // scroll bar keeps the value in its range.
        browser()->verticalScrollBar()->setValue(browser()->verticalScrollBar()->value()
                                                 + browser()->cursorRect(cursor).top());
    }
    // No attributes are told, the whole text one run of them (a run of none at each offset
    // made Orca drop a line's last letter).
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    HelpDocument *browser() const { return static_cast<HelpDocument *>(widget()); }
    QString plainText() const { return browser()->document()->toPlainText(); }
    // The character count itself is allowed, as the caret may stand after the last character.
    int bounded(int position) const { return std::clamp(position, 0, characterCount()); }
};

// Returning null leaves the object to Qt's other factories. The name check is what makes the
// static casts here and in browser() valid.
QAccessibleInterface *helpDocumentReader(const QString &className, QObject *object)
{
    if (className != QLatin1String(HelpDocument::staticMetaObject.className()))
        return nullptr;
    return new HelpDocumentAccessible(static_cast<HelpDocument *>(object));
}

// Before main(), so before any document is made: with a reader on, Qt may make a widget's reader
// as the widget is made.
const bool readerInstalled = [] {
    QAccessible::installFactory(helpDocumentReader);
    return true;
}();

} // namespace

HelpDocument::HelpDocument(QWidget *parent) : QTextBrowser(parent)
{
    Q_UNUSED(readerInstalled);
    // The flag is added to those the browser already has, so that its links keep working.
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    setCursorWidth(0);
}

} // namespace platform
