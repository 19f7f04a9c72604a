#pragma once
// A test's own home: HOME, the XDG folders (the private runtime folder too) and the store file
// point into a temporary folder,
// and the working directory is an empty folder inside it, so nothing touches the real home
// and a clean-up only ever sees the fixture.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    QString home() const { return m_root.path(); }
    QString workDir() const { return m_root.filePath(QStringLiteral("work")); }
    QString storeFile() const { return m_root.filePath(QStringLiteral("user.reg")); }
    QString runtimeDir() const { return m_root.filePath(QStringLiteral("runtime")); }

    // In the working directory.
    QString path(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;
    QStringList files() const; // names in the working directory, sorted, hidden ones left out

private:
    QTemporaryDir m_root;
    QString m_previousDir;
};
