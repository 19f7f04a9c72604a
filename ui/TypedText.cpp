#include "ui/TypedText.h"

#include "platform/widgets/MessageBox.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace {

// Each character with its code, since some of them (marks, invisible spaces) cannot be seen.
QString listed(const QString &characters)
{
    QStringList entries;
    for (const char32_t code : characters.toUcs4())
        entries << QStringLiteral("«%1» (U+%2)")
                       .arg(QString::fromUcs4(&code, 1), QString::number(code, 16).toUpper().rightJustified(4, u'0'));
    return entries.join(QStringLiteral(", "));
}

} // namespace

QString TypedText(const QPlainTextEdit *memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void ReportUnstorable(const QString &characters)
{
    platform::MessageBox(QStringLiteral("Эти знаки нельзя сохранить в записи: %1.\nЗапись не сделана: "
                                        "уберите или замените их.")
                             .arg(listed(characters)),
                         QStringLiteral("ОШИБКА!!!"), platform::Buttons::Ok);
}
