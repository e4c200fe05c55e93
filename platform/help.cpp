#include "platform/help.h"
#include "platform/wording.h"

#include "platform/textviewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace platform {
namespace {
QString &folderSetting()
{
    static QString folder;
    return folder;
}
} // namespace

void setHelpFolder(const QString &folder) { folderSetting() = folder; }

QString helpFolder()
{
    if (!folderSetting().isEmpty())
        return folderSetting();
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/help");
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vornadesk/help");
    return QDir(beside).exists() || !QDir(installed).exists() ? beside : QDir(installed).absolutePath();
}

int help::toolPage(const QString &programName)
{
    const QStringList tools{QStringLiteral("zeltest"), QStringLiteral("zeltune"), QStringLiteral("zelmaker"),
                            QStringLiteral("zelforw"), QStringLiteral("zelturn"), QStringLiteral("zelcount")};
    const qsizetype at = tools.indexOf(programName);
    return at < 0 ? 0 : kFirstTool + int(at);
}

void addHelpKey(QWidget *window, int context, const std::function<void(const QString &)> &tell)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, [context, tell] {
        const LaunchResult opened = openHelp(context);
        if (!opened.ok && tell)
            tell(opened.message);
    });
}

QString helpPagePath(int context)
{
    return QDir(helpFolder()).filePath(QStringLiteral("help-%1.html").arg(context));
}

LaunchResult openHelp(int context)
{
    if (helpFolder().isEmpty())
        return {false, say(Said::NoHelpFolder)};
    const QString page = helpPagePath(context);
    if (!QFileInfo(page).isFile())
        return {false, say(Said::NoHelpPage, {QString::number(context), page})};
    // Where the desktop cannot show the page (no browser), the built-in
    // viewer does.
    if (openDocument(page).ok)
        return {true, {}};
    QString error;
    if (!showHelpPage(page, &error))
        return {false, error};
    return {true, {}};
}

} // namespace platform
