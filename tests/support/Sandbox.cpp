/*
 * Gives a test process a temporary home and moves it into the work folder there. The constructor
 * makes the folders first, then points the environment at them, then changes directory; a folder
 * that cannot be made or entered ends the process. The file helpers go by workDir(), not by the
 * current directory, so a change of directory during a test does not mislead them.
 */
#include "tests/support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Without its own home a test would write into the real one: it must not go on at all.
void requireForSandbox(bool done, const char *what)
{
    if (!done)
        qFatal("the test's sandbox: %s", what);
}

} // namespace

Sandbox::Sandbox() : m_previousDir(QDir::currentPath())
{
    requireForSandbox(m_root.isValid(), "cannot make a temporary folder");
    requireForSandbox(QDir(m_root.path()).mkpath(QStringLiteral("work")), "cannot make the working folder");
    // Owner-only access (0700), as the XDG rules ask of a runtime folder.
    requireForSandbox(QDir(m_root.path()).mkdir(QStringLiteral("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
                      "cannot make the runtime folder");
    qputenv("HOME", m_root.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", m_root.filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtimeDir().toLocal8Bit());
    qputenv("DELOPLAN_REGISTRY", storeFile().toLocal8Bit());
    requireForSandbox(QDir::setCurrent(workDir()), "cannot enter the working folder");
}

Sandbox::~Sandbox()
{
    // Members are destroyed after this body, so the process has left the temporary folder before
    // m_root removes it.
    QDir::setCurrent(m_previousDir);
}

QString Sandbox::path(const QString &name) const
{
    return QDir(workDir()).filePath(name);
}

void Sandbox::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    // On failure this returns from write() only; the calling test runs on.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Sandbox::read(const QString &name) const
{
    QFile file(path(name));
    // A missing file reads like an empty one; exists() tells them apart.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool Sandbox::exists(const QString &name) const
{
    return QFileInfo::exists(path(name));
}

QStringList Sandbox::files() const
{
    // QDir::System adds broken links, sockets and pipes to the list.
    return QDir(workDir()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
