/*
 * Finds the HTML document behind a help file name and cuts single topics out of it. The folders
 * and the application's help file name are shared state that has to be set before it is asked for.
 * Documents are looked up and read afresh on each call, so nothing goes stale.
 */
#include "platform/help/Help.h"

#include "platform/help/HelpWindow.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {

// Made on first use, so it does not depend on the order in which other files' globals are
// initialized.
QString &applicationHelpFile()
{
    static QString name;
    return name;
}

QStringList &helpFolders()
{
    static QStringList folders;
    return folders;
}

QString documentName(const QString &helpFile)
{
    // Drops any folder and only the last extension: `docs/guide.v2.hlp` becomes `guide.v2.html`.
    return QFileInfo(helpFile).completeBaseName() + QStringLiteral(".html");
}

QString readDocument(const QString &helpFile)
{
    QFile file(HelpDocumentPath(helpFile));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

void SetHelpFolders(const QStringList &folders)
{
    helpFolders() = folders;
}

void SetApplicationHelpFile(const QString &name)
{
    applicationHelpFile() = name;
}

QString ApplicationHelpFile()
{
    return applicationHelpFile();
}

QString HelpDocumentPath(const QString &helpFile)
{
    const QString wanted = documentName(helpFile);
    for (const QString &folder : helpFolders()) {
        // The folder is listed because a direct open would respect case: `GUIDE.HLP` has to find
        // `guide.html`.
        const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Readable);
        for (const QString &entry : entries)
            if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
                return QDir(folder).filePath(entry);
    }
    return {};
}

// A topic is the document's <div id="context-N"> … </div>; topics hold no nested divs.
QString HelpTopic(const QString &helpFile, int context)
{
    // The lazy match stops at the first closing tag, and the option lets it run across lines. The
    // quote after the number keeps 1 from matching 12.
    const QRegularExpression topic(QStringLiteral("<div id=\"context-%1\">(.*?)</div>").arg(context),
                                   QRegularExpression::DotMatchesEverythingOption);
    // A missing document reads as empty text, which matches nothing and gives an empty topic.
    return topic.match(readDocument(helpFile)).captured(1).trimmed();
}

QString HelpDocumentPathOrReport(const QString &helpFile)
{
    const QString path = HelpDocumentPath(helpFile);
    if (path.isEmpty())
        MessageBox(QStringLiteral("Не найден файл справки «%1».\nСправка недоступна.").arg(helpFile),
                   QStringLiteral("Справка"), Buttons::Ok);
    return path;
}

void ShowHelpContents(const QString &helpFile)
{
    const QString path = HelpDocumentPathOrReport(helpFile);
    if (!path.isEmpty())
        ShowHelpWindow(path);
}

} // namespace platform
