#pragma once
// Starting other programs and showing files to the operator. Programs are
// started with an argument list and never through a shell, so no text that
// reaches an argument can change what is run. Tests install a
// RecordingLauncher that records the requests instead.
#include "platform/installed.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace platform {

struct LaunchResult {
    bool ok = false;
    QString message; // why it failed, for the operator
};

class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts a program without waiting for it.
    virtual LaunchResult startProgram(const QString &program, const QStringList &arguments,
                                      const QString &workingDirectory) = 0;
    // Shows a Windows-1251 text file: in the configured text editor, or in the built-in viewer.
    virtual LaunchResult showTextFile(const QString &path, bool maximized) = 0;
    // Opens a web page or a local document in the desktop's application for it.
    virtual LaunchResult openUrl(const QUrl &url) = 0;
};

// The launcher in force; the real one unless a test installed another.
Launcher &launcher();
// Installs an implementation (tests); nullptr goes back to the real one.
void installLauncher(std::unique_ptr<Launcher> implementation);

// Shorthands. An empty working directory is the current one.
LaunchResult startProgram(const QString &program, const QStringList &arguments = {},
                          const QString &workingDirectory = {});
LaunchResult showTextFile(const QString &path, bool maximized = false);
// A local file (htm, html, doc, pdf ...) in the desktop's application for its type.
LaunchResult openDocument(const QString &path);
LaunchResult openWebPage(const QUrl &url);

// The text editor that shows text files instead of the built-in viewer: the
// command set here, else the environment variable VORNA_TEXT_EDITOR (split
// like a command line, without a shell); the file's path is added as the last
// argument. An empty list clears the setting.
void setTextEditorCommand(const QStringList &command);
QStringList textEditorCommand();

// The requests a test's code made, in order.
class RecordingLauncher : public Launcher
{
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };
    struct ShownFile {
        QString path;
        bool maximized = false;
    };

    QList<Start> starts;
    QList<ShownFile> shownFiles;
    QList<QUrl> openedUrls;
    // The result every request gets (success unless a test sets a failure).
    LaunchResult result{true, {}};

    LaunchResult startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory) override;
    LaunchResult showTextFile(const QString &path, bool maximized) override;
    LaunchResult openUrl(const QUrl &url) override;
};

using ScopedRecordingLauncher = ScopedInstall<RecordingLauncher, Launcher, &installLauncher>;

} // namespace platform
