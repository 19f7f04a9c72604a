#include "tests/support/PlainLabel.h"

#include <QLabel>
#include <QTest>

bool showsTextAsItStands(QLabel *label)
{
    return showsTextAsItStands(label, label->text());
}

bool showsTextAsItStands(QWidget *label, const QString &text)
{
    label->ensurePolished();
    // Rich text drops its tags and a shortcut mark its "&": either way the text is narrower.
    constexpr int rounding = 2;
    return label->sizeHint().width() + rounding >= label->fontMetrics().horizontalAdvance(text);
}

void addTypedNameRows()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("markup") << QStringLiteral("<b>Вася</b>");
    QTest::newRow("an ampersand") << QStringLiteral("A & B");
    QTest::newRow("a would-be shortcut") << QStringLiteral("&Петя&&Маша");
}
