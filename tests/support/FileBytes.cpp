/*
 * Reads and writes whole files for tests: a write that fails marks the running test as failed, a
 * read that fails does not.
 */
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QTest>

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray utf16WithBom(const QString &text)
{
    // size() counts 16-bit units, so "Ab" gives 2 + 4 = 6 bytes.
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}
