// The child of the crash test: rewrites each of its files with the version it
// does not hold now and appends numbered lines, for ever, until it is killed.
// Each start goes on from what the files hold, so every rewrite changes a
// file whatever moment the last kill fell on. It says "ready" once it has
// rewritten every file once.
#include "store/tests/crash/crashfiles.h"

#include "store/error.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_crash_child FIRM_DIR\n");
        return 2;
    }
    const store::Paths paths{QString::fromLocal8Bit(argv[1])};
    const QVector<crashtest::RewrittenFile> files = crashtest::rewrittenFiles(paths);
    qint64 appended = store::readAllLines(crashtest::appendedFile(paths)).size();
    try {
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
            if (round == 0) {
                std::fputs("ready\n", stdout);
                std::fflush(stdout);
            }
        }
    } catch (const store::StoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
