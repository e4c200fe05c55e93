#pragma once
// The database test: a physical pass that reads every shared data file in
// the shape of its records, a logical pass that checks the value of every
// item and cross-checks the codes the files use against the files that
// define them, two repairs (duplicate client details, lost codes) and the
// log vorna2000test.dat in the working directory.
#include "store/files.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zeltest {

inline const QString kBuildMark = QStringLiteral("20140326");

// The item checks of the logical pass.
// Every character is a blank, a point or a digit, and the digits and the
// one point make a number; an empty or blank text passes.
bool isNumberText(QStringView text);
// The same after one leading minus: document numbers of the second series.
bool isDocumentNumberText(QStringView text);
// "-" at positions 3 and 6, month 0..12, day 0..31, year 0..3000 (so the
// empty date "00-00-0000" passes).
bool isDateText(QStringView text);

// What prints a font name of the print settings on this machine.
struct FontUse {
    bool usable = false;  // an installed fixed-pitch family prints it
    bool asNamed = false; // and it is the family named
    QString family;       // the family that prints it
};
using FontResolver = std::function<FontUse(const QString &name)>;

enum class Outcome {
    Finished, // the test went through; warnings allowed
    Error,    // a logical error (or the configuration) ended the run
    Damaged,  // a file could not be read in the shape of its records
};

struct TestRun {
    Outcome outcome = Outcome::Finished;
    QStringList log;
    QString logWriteError; // empty when vorna2000test.dat was written
};

// Called after every finished step with the number of steps done and the total.
using Progress = std::function<void(int done, int total)>;

// Runs the whole test, repairs what it repairs and writes the log. First it
// finishes or throws away a change of several files that a killed program
// left behind, and the log says which; a commit record that cannot be read
// ends the test as a damaged file.
TestRun runDatabaseTest(const store::Paths &paths, const FontResolver &fonts, const Progress &progress = {});

// The exit code of a run without a window: 0 finished, 1 error, 2 damaged file.
int exitCode(Outcome outcome);

QString logPath(const store::Paths &paths);

} // namespace zeltest
