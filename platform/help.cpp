#include "platform/help.h"

#include "platform/textviewer.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {
QString &folderSetting()
{
    static QString folder;
    return folder;
}
} // namespace

void setHelpFolder(const QString &folder) { folderSetting() = folder; }
QString helpFolder() { return folderSetting(); }

QString helpPagePath(int context)
{
    return QDir(helpFolder()).filePath(QStringLiteral("help-%1.html").arg(context));
}

LaunchResult openHelp(int context)
{
    if (helpFolder().isEmpty())
        return {false, QStringLiteral("Не задан каталог справки")};
    const QString page = helpPagePath(context);
    if (!QFileInfo(page).isFile())
        return {false, QStringLiteral("Нет справки по теме %1 (%2)").arg(context).arg(page)};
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
