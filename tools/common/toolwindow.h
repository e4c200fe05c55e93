#pragma once
// The window side of a report program: its main(), showing the output file
// and telling the operator of a failure. (The busy pointer of a long run is
// platform::BusyPointer.)
#include "tools/common/commandline.h"

#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace tools {

// Shows a finished output file (report.doc, kruvo.doc) to the operator,
// maximized, as the programs always did; a failure to show it is ignored,
// the file is written all the same.
void showOutputFile(const QString &path);

// A warning box titled "Внимание !": a refused request, or a failed file
// operation in the store's own words.
void warnFailure(const QString &message, QWidget *parent);
// F1 in a tool's window opens the tool's help page; one that cannot be
// opened is told as a failure is.
void addHelpKey(QWidget *window, const QString &programName);

// The texts of a list's rows, in order.
QStringList listTexts(const QAbstractItemView *list);

// Makes a program's window, after finishing or throwing away an interrupted
// change of the firm; a data file it cannot read (the window's lists read
// files) is told in a warning box and gives no window.
QWidget *openToolWindow(const std::function<QWidget *(const store::Paths &)> &openWindow, const store::Paths &paths);

// main() of a report program: without a window for --batch, --help and a
// wrong command line; otherwise openWindow makes the program's window (the
// program ends when its last window closes).
int runTool(int argc, char **argv, const ToolDefinition &tool,
            const std::function<QWidget *(const store::Paths &)> &openWindow);

} // namespace tools
