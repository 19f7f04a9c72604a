#include "ui/OneReminder.h"

#include "platform/desktop/WindowGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

// The data folder is the working directory: runs in the same folder share a guard.
QString guardPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QFileInfo(runtime).isAbsolute())
        return {};
    const QByteArray folder = QFileInfo(QDir::currentPath()).canonicalFilePath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return runtime + QStringLiteral("/deloplan-reminder-") + QString::fromLatin1(digest);
}

} // namespace

bool RaiseShownReminder()
{
    return platform::WindowGuard(guardPath()).askHolderToRaise();
}

// The guard lives as long as the window, which is what it guards.
bool HoldReminder(QWidget *reminder, std::function<void()> beforeRaise)
{
    auto *guard = new platform::WindowGuard(guardPath(), reminder);
    if (guard->hold(reminder, std::move(beforeRaise)))
        return true;
    delete guard;
    return false;
}
