#pragma once
// The command line every report program takes:
//   <program> [/<firm>/<flag>] [--dir PATH] [--batch <options of the program>] [--help]
// The first argument of the form /<firm>/<flag> is how the main program
// starts its tools; it is accepted and ignored. --dir names the firm
// directory (the current one by default). --batch does the work without a
// window and reports on the standard streams.
#include "sheets/table.h"
#include "store/files.h"
#include "store/namedlist.h"

#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace tools {

// Exit codes of a run without a window.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // the work could not be done (files, nothing found)
inline constexpr int kExitUsage = 64; // the command line is wrong (apart from every code a tool gives its work)

// What a program's batch run gets: the firm directory, its parsed options
// and the two streams.
struct BatchRun {
    store::Paths paths;
    const QCommandLineParser &options;
    QTextStream &out;
    QTextStream &err;
};

// A report program as the command line sees it.
struct ToolDefinition {
    QString name;
    QString description;
    // Adds the program's own options (the ones of --batch).
    std::function<void(QCommandLineParser &)> addOptions;
    // Does the work; returns the exit code. Store errors are caught by the caller.
    std::function<int(BatchRun &)> runBatch;
    // Before the work reads the firm, the caller finishes or throws away a
    // change of several files that a killed program left behind
    // (store::recoverInterruptedChange); a program that does it as part of
    // its own work (the database test, which logs what it found) says so.
    bool recoversItself = false;
};

enum class Mode { Window, Batch, Help, Error };

struct Command {
    Mode mode = Mode::Window;
    store::Paths paths;
    QString message; // the error of Mode::Error
};

// Parses the arguments (the program name first, as QCoreApplication gives them).
Command parseCommand(const ToolDefinition &tool, QCommandLineParser &parser, const QStringList &arguments);

// The help text: usage, description and every option.
QString helpText(const ToolDefinition &tool);

// Finishes or throws away an interrupted change of the firm before a tool
// reads it (nothing for a tool that recovers itself). Throws StoreError.
void recoverFirm(const ToolDefinition &tool, const store::Paths &paths);

// Runs everything but the window: the help, a usage error or the batch work.
// For a command that asks for the window it does nothing and returns -1.
int runWithoutWindow(const ToolDefinition &tool, const QStringList &arguments, QTextStream &out, QTextStream &err);

// The option --table FILE of a batch run: the report as a table too
// (.xlsx or .csv by the name's extension).
void addTableOption(QCommandLineParser &parser);
// The file --table names, made absolute from the current folder; empty
// without the option.
QString tableFile(const BatchRun &run);
// Writes the table where --table names; nothing without the option.
// Throws StoreError.
void writeTableOption(const BatchRun &run, const sheets::Table &table);

// Helpers of the programs' batch options.
// A date typed dd-mm-yyyy; an invalid QDate when it is none.
QDate parseWindowDate(QStringView text);
// A positive whole code, or 0 when the text is none.
qint64 parseCode(QStringView text);

} // namespace tools
