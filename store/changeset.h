#pragma once
// A change of several files that happens as a whole or not at all: a
// posting, a code replacement, the optimizer, a repricing, the start-up's
// copies.
//
//     store::ChangeSet change(paths);          // the firm's write lock
//     NewVersion &stock = change.rewrite(stockFile);
//     ... stock.writeRecord(...) ...
//     change.append(journal, lines);
//     change.remove(paths.journalCopy());
//     change.commit();
//
// Until commit() nothing but temporaries of the change is written and every
// file stays as it is; a failure, or the change destroyed without commit(),
// leaves the old files. commit() syncs every temporary, then writes one
// commit record naming every step and syncs it with its directory: from that
// moment the change is made. It then carries the steps out, syncs their
// directories and removes the record. When a kill or a failing disk stops it
// between the record and the cleanup, recoverInterruptedChange() finishes it
// the next time a program opens the firm.
//
// The temporaries are named "<file name>.<step>.chg" beside their target, a
// stock file's in the data directory (WarehouseDir holds stock files only):
// no name the firm directory gives a meaning to ends so. The record is
// vorna.commit in the working directory.
#include "store/files.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <chrono>
#include <memory>
#include <vector>

namespace store {

class WriteLock;

// How long a writer waits for another program's change to end.
inline constexpr std::chrono::milliseconds kWriteLockWait{5000};

class ChangeSet
{
public:
    // Takes the firm's write lock (a kernel lock on the file .vorna-write.lock
    // of the working directory, there while it is held), waiting up to
    // `lockWait` for another writer; then finishes
    // or throws away a change that one left behind. Throws StoreError when
    // the lock stays taken (nothing is changed then).
    explicit ChangeSet(const Paths &paths, std::chrono::milliseconds lockWait = kWriteLockWait);
    ~ChangeSet();
    ChangeSet(const ChangeSet &) = delete;
    ChangeSet &operator=(const ChangeSet &) = delete;

    // The new version of `target` (a new file when it does not exist yet,
    // created with `access`; an existing file keeps its mode).
    NewVersion &rewrite(const QString &target, Access access = Access::Shared);
    // The new version of `target` that starts with the lines of its "~" copy
    // `kept` (archived lines waiting there), which goes in the same change:
    // the lines are never in both files, nor in neither.
    NewVersion &rewriteKeeping(const QString &target, const QString &kept);
    // Lines to add at the end of `target` (created when missing). Appends to
    // one file within one change add up in their order.
    void append(const QString &target, const QStringList &lines);
    // `target` goes (no error when it does not exist).
    void remove(const QString &target);
    // `from` takes the name `to` (a warehouse renamed).
    void move(const QString &from, const QString &to);

    bool isEmpty() const { return m_steps.empty(); }
    // Makes the change; throws StoreError when it cannot, and then the files
    // are the old ones. Once the commit record is durable the change is made
    // whatever fails later: a step that fails is tried once more, and what
    // still fails is left to the next recovery and returned (and logged) as
    // a warning (Fault::Unfinished, its cause the failure); none when the
    // change was made to its end.
    std::optional<StoreError> commit();

    struct Step;

private:
    Step &addStep(int kind, const QString &target);

    Paths m_paths;
    std::unique_ptr<WriteLock> m_lock;
    std::vector<std::unique_ptr<Step>> m_steps;
    bool m_committed = false;
};

// What the recovery found when a program opened the firm.
struct Recovery {
    enum class Outcome {
        NothingFound,
        Finished,  // a committed change was carried out to its end
        Discarded, // the temporaries of an uncommitted change were removed
    };
    Outcome outcome = Outcome::NothingFound;
    QStringList files; // Finished: the files changed; Discarded: the temporaries removed
    // The ProtocolLog message (empty when nothing was found).
    QString message() const;
};

// Run by every program that opens a firm directory before it reads data:
// takes the write lock (as a ChangeSet does), finishes a committed change or
// throws away an uncommitted one, and writes one ProtocolLog line saying
// which. A commit record that cannot be read is a StoreError naming the
// record and the line, and nothing is touched.
Recovery recoverInterruptedChange(const Paths &paths, std::chrono::milliseconds lockWait = kWriteLockWait);

} // namespace store
