#pragma once
// The database optimizer: rewrites the shared data files in bulk. It marks
// every document up to a date as settled, replaces the document history by
// one stock-balance receipt per warehouse, and renumbers the codes of goods,
// clients and settlement bases so that they run from 1 without gaps.
//
// Everything that can be checked is checked before the first file changes;
// then every file to be rewritten is copied into vorna/zeltune-backup/ (the
// copy of the previous run is replaced), so that an interrupted run can be
// undone by copying those files back. Every rewrite is atomic.
#include "store/files.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace zeltune {

// The supplier and the basis of the balance receipts.
struct Balance {
    qint64 supplier = 0;
    qint64 basis = 0;
};

struct Operations {
    int settleUntil = 0; // yyyymmdd of the last settled day; 0: not marked
    std::optional<Balance> balance;
    bool renumber = false;
    bool any() const { return settleUntil > 0 || balance.has_value() || renumber; }
};

// The date of the settlement as the whole number yyyymmdd.
int settlementKey(int day, int month, int year);

// One figure of what was done: the operation, the file it changed, what it
// counts and how many (the renumbering counts three things of no one file).
struct Step {
    QString operation;
    QString file;
    QString counted;
    std::optional<qint64> count;
};

struct Result {
    enum class State {
        NothingMarked, // no operation: nothing changed
        Done,
        Refused, // a check failed before any file changed
        Failed,  // a file operation failed on the way; the copies are in the backup
    };
    State state = State::NothingMarked;
    QString title;      // of the message box ("Ошибка!")
    QString message;    // why it stopped
    QStringList report; // what was done, for the batch run
    QVector<Step> steps; // the same as figures, for its table
};

// Runs the marked operations in their order: stock balance, settlement,
// renumbering. `today` dates the balance receipts.
Result runOptimizer(const store::Paths &paths, const Operations &operations, QDate today);

QString backupDir(const store::Paths &paths);

// The exit code of a run without a window: 0 done (or nothing marked),
// 1 refused with nothing changed, 3 failed after files changed.
int exitCode(const Result &result);

} // namespace zeltune
