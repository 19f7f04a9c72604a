#pragma once
// Files by absolute path, as bytes: store fixtures and what a test finds afterwards.
#include <QByteArray>
#include <QString>

QByteArray readFileBytes(const QString &path); // empty when the file cannot be read
void writeFileBytes(const QString &path, const QByteArray &bytes);

// Text as Windows' registry editor exports it: UTF-16LE after a byte-order mark.
QByteArray utf16WithBom(const QString &text);
