#include "platform/launcher.h"
#include "platform/wording.h"

#include "platform/textviewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform {
namespace {

QStringList &configuredEditor()
{
    static QStringList command;
    return command;
}

class DesktopLauncher : public Launcher
{
public:
    LaunchResult startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory) override
    {
        if (program.isEmpty())
            return {false, say(Said::NoProgram)};
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory);
        process.setStandardInputFile(QProcess::nullDevice());
        if (!process.startDetached())
            return {false, say(Said::NotStarted, {program, process.errorString()})};
        return {true, {}};
    }

    LaunchResult showTextFile(const QString &path, bool maximized) override
    {
        const QStringList editor = textEditorCommand();
        if (!editor.isEmpty()) {
            if (!QFileInfo(path).isFile())
                return {false, say(Said::NoFile, {path})};
            return startProgram(editor.front(), editor.mid(1) << QFileInfo(path).absoluteFilePath(), {});
        }
        QString error;
        if (!openTextFileViewer(path, maximized, &error))
            return {false, error};
        return {true, {}};
    }

    LaunchResult openUrl(const QUrl &url) override
    {
        if (!url.isValid() || url.isEmpty())
            return {false, say(Said::BadAddress, {url.toString()})};
        if (!QDesktopServices::openUrl(url))
            return {false, say(Said::NotOpened, {url.toDisplayString()})};
        return {true, {}};
    }
};

Slot<Launcher, DesktopLauncher> &slot()
{
    static Slot<Launcher, DesktopLauncher> launcherSlot;
    return launcherSlot;
}

} // namespace

Launcher &launcher() { return slot().get(); }
void installLauncher(std::unique_ptr<Launcher> implementation) { slot().install(std::move(implementation)); }

LaunchResult startProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    return launcher().startProgram(program, arguments, workingDirectory);
}

LaunchResult showTextFile(const QString &path, bool maximized) { return launcher().showTextFile(path, maximized); }

LaunchResult openDocument(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return {false, say(Said::NoFile, {path})};
    return launcher().openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

LaunchResult openWebPage(const QUrl &url) { return launcher().openUrl(url); }

void setTextEditorCommand(const QStringList &command) { configuredEditor() = command; }

QStringList textEditorCommand()
{
    if (!configuredEditor().isEmpty())
        return configuredEditor();
    return QProcess::splitCommand(qEnvironmentVariable("VORNA_TEXT_EDITOR"));
}

LaunchResult RecordingLauncher::startProgram(const QString &program, const QStringList &arguments,
                                             const QString &workingDirectory)
{
    starts.append({program, arguments, workingDirectory});
    return result;
}

LaunchResult RecordingLauncher::showTextFile(const QString &path, bool maximized)
{
    shownFiles.append({path, maximized});
    return result;
}

LaunchResult RecordingLauncher::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return result;
}

} // namespace platform
