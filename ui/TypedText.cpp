/*
 * Turns both of Qt's separators, between paragraphs and within one, into CR LF.
 */
#include "ui/TypedText.h"

#include <QPlainTextEdit>

QString TypedText(const QPlainTextEdit *memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}
