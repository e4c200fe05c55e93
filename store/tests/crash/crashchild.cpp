// The children of the crash tests, killed at random moments by their parent.
//
// store_crash_child FIRM_DIR: rewrites each of its files with the version it
// does not hold now and appends numbered lines, for ever, until it is killed.
// Each start goes on from what the files hold, so every rewrite changes a
// file whatever moment the last kill fell on. It says "ready" once it has
// rewritten every file once.
//
// store_crash_child change FIRM_DIR: takes the change set of changetest from
// state R to R + 1 through store::ChangeSet, over and over. It says "ready"
// before its first change and "changed" after each.
#include "store/tests/crash/crashfiles.h"

#include "store/changeset.h"
#include "store/device.h"
#include "store/error.h"

#include <cstdio>
#include <cstring>
#include <thread>

namespace {

void say(const char *text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

[[noreturn]] void rewriteFiles(const store::Paths &paths)
{
    const QVector<crashtest::RewrittenFile> files = crashtest::rewrittenFiles(paths);
    qint64 appended = store::readAllLines(crashtest::appendedFile(paths)).size();
    for (int round = 0;; ++round) {
        for (int f = 0; f < files.size(); ++f) {
            const int next = crashtest::versionOf(f, files[f].target) == 0 ? 1 : 0;
            store::Rewrite rewrite(files[f].target, files[f].temporary);
            for (const QString &line : crashtest::versionLines(f, next))
                rewrite.writeLine(line);
            rewrite.commit();
            QStringList batch;
            for (int i = crashtest::batchSize(appended); i > 0; --i)
                batch << crashtest::appendedLine(appended++);
            store::appendLines(crashtest::appendedFile(paths), batch);
        }
        if (round == 0)
            say("ready\n");
    }
}

// The renames after a commit record take a little longer than a disk would
// need, so that the parent's kills often fall between the record and the cleanup.
int slowRename(const char *from, const char *to)
{
    if (!QByteArrayView(to).endsWith("/vorna.commit"))
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    return store::device::systemCalls().rename(from, to);
}

[[noreturn]] void changeSets(const store::Paths &paths)
{
    using namespace changetest;
    store::device::Calls slow = store::device::systemCalls();
    slow.rename = slowRename;
    store::device::replaceCalls(slow);
    say("ready\n");
    for (;;) {
        store::ChangeSet change(paths);
        const qint64 state = journalState(crashtest::readBytes(journal(paths)));
        if (state < 0)
            throw store::StoreError(QStringLiteral("the journal is no run of whole batches"));
        const int version = int((state + 1) % 2);
        store::NewVersion &goods = change.rewrite(catalogue(paths));
        for (const QString &line : crashtest::versionLines(0, version))
            goods.writeLine(line);
        store::NewVersion &stock = change.rewrite(stockFile(paths));
        for (const QString &line : crashtest::versionLines(1, version))
            stock.writeLine(line);
        change.append(journal(paths), batchLines(state));
        if (version == 1)
            change.remove(tildeCopy(paths));
        else
            change.rewrite(tildeCopy(paths)).writeRaw(tildeBytes());
        change.commit();
        say("changed\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    const bool change = argc == 3 && std::strcmp(argv[1], "change") == 0;
    if (argc != 2 && !change) {
        std::fprintf(stderr, "usage: store_crash_child FIRM_DIR | store_crash_child change FIRM_DIR\n");
        return 2;
    }
    const store::Paths paths{QString::fromLocal8Bit(argv[argc - 1])};
    try {
        if (change)
            changeSets(paths);
        rewriteFiles(paths);
    } catch (const store::StoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
