#pragma once
// What the tests of the tools share: the firm fixture of every test folder,
// a run of a tool without a window, the realistic firm of their golden tests
// and the comparison of a firm directory with its golden files.
#include "store/testing/firm.h"
#include "tools/common/commandline.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTextStream>

namespace tools::testing {

using store::testing::Firm;
using store::testing::lineDifference;
using store::testing::readCrlfLines;

// What a run without a window gave.
struct BatchOutcome {
    int code = 0;
    QString out;
    QString err;
};

// The tool without a window, with these arguments after its name.
inline BatchOutcome runBatch(const tools::ToolDefinition &tool, const QStringList &arguments)
{
    BatchOutcome run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = tools::runWithoutWindow(tool, QStringList{tool.name} + arguments, out, err);
    return run;
}

// The same in a firm: its name, then "--dir <firm> --batch" and the arguments.
inline BatchOutcome runBatch(const tools::ToolDefinition &tool, const Firm &firm, const QStringList &arguments)
{
    return runBatch(tool, QStringList{"--dir", firm.work(), "--batch"} + arguments);
}

// The shared realistic firm of the programs' golden tests.
inline QString realisticFirm() { return QStringLiteral(VORNA_TOOL_FIXTURE_DIR "/firm"); }
// The moment the programs run at in their batch and window tests: 15 March 2026, 10:30.
inline QDateTime runMoment() { return QDateTime(QDate(2026, 3, 15), QTime(10, 30)); }

// Compares the firm directory `work`, copied from `fixture` and changed by a
// run, with `golden`: every golden file line by line, every other file of
// the fixture byte by byte; a file the run added that is no golden one must
// lie under `extraPrefix` (empty: none allowed). Returns the first difference, or
// nothing; `compared` gets the golden files' names.
inline QString goldenTreeDifference(const QString &work, const QString &fixture, const QString &golden,
                                    const QString &extraPrefix, QStringList *compared)
{
    QDirIterator goldenFiles(golden, QDir::Files, QDirIterator::Subdirectories);
    while (goldenFiles.hasNext()) {
        const QString expected = goldenFiles.next();
        const QString name = QDir(golden).relativeFilePath(expected);
        const QString diff = lineDifference(readCrlfLines(work + u'/' + name),
                                                            readCrlfLines(expected));
        if (!diff.isEmpty())
            return name + u": " + diff;
        compared->append(name);
    }
    QDirIterator fixtureFiles(fixture, QDir::Files, QDirIterator::Subdirectories);
    while (fixtureFiles.hasNext()) {
        const QString original = fixtureFiles.next();
        const QString name = QDir(fixture).relativeFilePath(original);
        if (compared->contains(name))
            continue;
        const QString now = work + u'/' + name;
        if (!QFileInfo::exists(now) || store::testing::readBytes(now) != store::testing::readBytes(original))
            return name + u": changed";
    }
    QDirIterator all(work, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString name = QDir(work).relativeFilePath(all.next());
        const bool known = compared->contains(name) || QFileInfo::exists(fixture + u'/' + name);
        if (!known && (extraPrefix.isEmpty() || !name.startsWith(extraPrefix)))
            return u"left behind: " + name;
    }
    return {};
}

} // namespace tools::testing
