// The child of the crash test: rewrites its files with alternating versions
// and appends numbered lines, for ever, until it is killed. It says "ready"
// once it has started writing.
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
                store::Rewrite rewrite(files[f].target, files[f].temporary);
                for (const QString &line : crashtest::versionLines(f, (round + f) % 2))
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
