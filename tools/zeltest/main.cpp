// zeltest: the database test, in its window or, with --batch, without one.
#include "tools/common/toolicons.h"
#include "tools/common/toolwindow.h"
#include "tools/zeltest/Form1.h"
#include "tools/zeltest/batch.h"
#include "tools/zeltest/systemfonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const tools::ToolDefinition tool = zeltest::zeltestTool(&zeltest::systemFontUse);
    QCommandLineParser parser;
    const tools::Command command = tools::parseCommand(tool, parser, arguments);
    if (command.mode == tools::Mode::Window) {
        QApplication app(argc, argv);
        QApplication::setWindowIcon(tools::toolIcon(tool.name));
        zeltest::Form1 form(command.paths, &zeltest::systemFontUse);
        tools::addHelpKey(&form, tool.name);
        form.show();
        return app.exec();
    }
    // The font check of the print settings asks the font database, which
    // needs a GUI application, though no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return tools::runWithoutWindow(tool, arguments, out, err);
}
