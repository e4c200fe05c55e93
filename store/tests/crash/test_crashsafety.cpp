// Kills a child that rewrites and appends files (SIGKILL at random moments)
// and checks after every kill that each file is whole: a rewritten file is
// exactly its old or its new version, the appended file a run of whole
// numbered lines. It kills until it has seen every file in both versions and
// a kill in the middle of a rewrite, whatever the speed of the machine; only
// a time budget ends it without that.
#include "platform/testing.h"
#include "store/tests/crash/crashfiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

using namespace crashtest;

namespace {

constexpr int kMinimumKills = 60;
constexpr qint64 kBudgetMs = 240000;

// The number of whole lines, or -1 when the file is not exactly lines
// 0, 1, 2, ... each with its CR LF.
qint64 wholeAppendedLines(const QByteArray &bytes)
{
    qint64 n = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const QByteArray expected = store::encodeLine(appendedLine(n));
        if (bytes.mid(pos, expected.size()) != expected)
            return -1;
        pos += expected.size();
        ++n;
    }
    return n;
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedWritersLeaveWholeFiles()
    {
        const store::testing::Firm firm;
        const store::Paths &paths = firm.paths;
        const QVector<RewrittenFile> files = rewrittenFiles(paths);
        for (int f = 0; f < files.size(); ++f)
            store::writeLines(files[f].target, versionLines(f, 0));
        QRandomGenerator random(20261211);
        QVector<int> seen[2] = {QVector<int>(files.size()), QVector<int>(files.size())};
        int killedMidRewrite = 0;
        qint64 appended = 0;
        const auto seenEnough = [&] {
            for (int f = 0; f < files.size(); ++f)
                if (seen[0][f] == 0 || seen[1][f] == 0)
                    return false;
            return killedMidRewrite > 0;
        };
        QElapsedTimer budget;
        budget.start();
        int kill = 0;
        for (; kill < kMinimumKills || !seenEnough(); ++kill) {
            QVERIFY2(budget.elapsed() < kBudgetMs,
                     qPrintable(QStringLiteral("after %1 kills the child was not yet seen in every state").arg(kill)));
            QProcess child;
            child.start(QStringLiteral(STORE_CRASH_CHILD), {paths.work});
            QVERIFY2(child.waitForReadyRead(60000), qPrintable(child.readAllStandardError()));
            QThread::usleep(random.bounded(15000));
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                     qPrintable(QStringLiteral("the child ended by itself: ") + child.readAllStandardError()));

            for (int f = 0; f < files.size(); ++f) {
                QVERIFY2(QFile::exists(files[f].target), qPrintable(files[f].target + u" is missing"));
                const int version = versionOf(f, files[f].target);
                QVERIFY2(version >= 0, qPrintable(QStringLiteral("after kill %1 %2 is neither version (%3 bytes)")
                                                      .arg(kill).arg(files[f].target).arg(readBytes(files[f].target).size())));
                ++seen[version][f];
                if (QFile::exists(files[f].temporary))
                    ++killedMidRewrite;
            }
            const qint64 lines = wholeAppendedLines(readBytes(appendedFile(paths)));
            QVERIFY2(lines >= 0, qPrintable(QStringLiteral("after kill %1 the appended file holds a partial or unknown line")
                                                .arg(kill)));
            QVERIFY(lines >= appended);
            appended = lines;
        }
        // Every start appends at least one batch before its first kill.
        QVERIFY(appended >= kill);
        qInfo("%d kills; %d files found beside a half-written temporary; %lld lines appended", kill, killedMidRewrite,
              appended);
    }
};

VORNA_TEST(TestCrashSafety)
#include "test_crashsafety.moc"
