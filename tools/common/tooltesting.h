#pragma once
// What the tests of the tools share: a run of a tool without a window, and
// the comparison of a firm directory with its golden files.
#include "tools/common/commandline.h"
#include "tools/common/firmfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTextStream>

namespace tools::testing {

struct BatchRun {
    int code = 0;
    QString out;
    QString err;
};

// The tool without a window, with these arguments after its name.
inline BatchRun runBatch(const tools::ToolDefinition &tool, const QStringList &arguments)
{
    BatchRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = tools::runWithoutWindow(tool, QStringList{tool.name} + arguments, out, err);
    return run;
}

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
        const QString diff = lineDifference(readCp1251Lines(work + u'/' + name),
                                                            readCp1251Lines(expected));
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
        QFile a(original), b(work + u'/' + name);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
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
