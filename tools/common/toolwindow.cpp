#include "tools/common/toolwindow.h"

#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/launcher.h"
#include "store/changeset.h"
#include "store/error.h"
#include "tools/common/toolicons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QAbstractItemView>
#include <QListWidget>
#include <QWidget>
#include <memory>

namespace tools {

void showOutputFile(const QString &path)
{
    platform::showTextFile(path, true);
}

void addHelpKey(QWidget *window, const QString &programName)
{
    platform::addHelpKey(window, platform::help::toolPage(programName),
                         [window](const QString &why) { warnFailure(why, window); });
}

void warnFailure(const QString &message, QWidget *parent)
{
    platform::Message box;
    box.title = QStringLiteral("Внимание !");
    box.text = message;
    box.icon = platform::Icon::Warning;
    platform::ask(box, parent);
}

QStringList listTexts(const QAbstractItemView *list)
{
    QStringList texts;
    const QAbstractItemModel *model = list->model();
    for (int i = 0; model && i < model->rowCount(); ++i)
        texts << model->data(model->index(i, 0)).toString();
    return texts;
}

QWidget *openToolWindow(const std::function<QWidget *(const store::Paths &)> &openWindow, const store::Paths &paths)
{
    try {
        store::recoverInterruptedChange(paths);
        return openWindow(paths);
    } catch (const store::StoreError &error) {
        warnFailure(error.message(), nullptr);
        return nullptr;
    }
}

int runTool(int argc, char **argv, const ToolDefinition &tool,
            const std::function<QWidget *(const store::Paths &)> &openWindow)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const Command command = parseCommand(tool, parser, arguments);
    if (command.mode != Mode::Window) {
        // Scripts and nightly jobs need no display.
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runWithoutWindow(tool, arguments, out, err);
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(toolIcon(tool.name));
    std::unique_ptr<QWidget> window(openToolWindow(openWindow, command.paths));
    if (!window)
        return kExitFailed;
    addHelpKey(window.get(), tool.name);
    return app.exec();
}

} // namespace tools
