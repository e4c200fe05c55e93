// Kills a child that changes a set of files through store::ChangeSet over
// and over, runs the recovery after every kill and checks that the whole
// set is in one state: every file old, or every file new.
#include "platform/testing.h"
#include "store/changeset.h"
#include "store/tests/crash/crashfiles.h"
#include "store/tests/crash/killer.h"

#include <QFile>

using namespace changetest;
using crashtest::readBytes;
using store::testing::filesBelow;

class TestChangeSetKills : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedChangesAreWholeAfterRecovery()
    {
        const store::testing::Firm firm;
        const store::Paths &paths = firm.paths;
        store::writeLines(catalogue(paths), crashtest::versionLines(0, 0));
        store::writeLines(stockFile(paths), crashtest::versionLines(1, 0));
        store::writeLines(journal(paths), {});
        store::testing::writeBytes(tildeCopy(paths), tildeBytes());
        const QStringList setFiles = {u"vorna/naklout.vrd"_qs, u"vorna/towar.vrd"_qs, u"vorna/vorna/Склад.1"_qs};

        crashtest::Killer killer(20261225);
        QElapsedTimer budget;
        budget.start();
        bool seen[2] = {false, false}; // every file of the set in the even (old) and the odd (new) version
        int killedAfterRecord = 0;
        int killedBeforeRecord = 0;
        qint64 lastState = 0;
        // Until each file has gone from old to new and back (the "~" copy
        // removed and written again), and kills fell both before and after
        // a commit record.
        while (!(seen[0] && seen[1] && lastState >= 2 && killedAfterRecord > 0 && killedBeforeRecord > 0)) {
            QVERIFY2(budget.elapsed() < crashtest::kKillBudgetMs,
                     qPrintable(QStringLiteral("in %1 kills: state %2, kills after the record %3, "
                                               "kills with temporaries only %4")
                                    .arg(killer.kills()).arg(lastState).arg(killedAfterRecord)
                                    .arg(killedBeforeRecord)));
            QString error;
            QVERIFY2(killer.killOnce({QStringLiteral("change"), paths.work}, &error), qPrintable(error));

            const bool recorded = QFile::exists(paths.inWork(u"vorna.commit"));
            const store::Recovery recovery = store::recoverInterruptedChange(paths);
            QCOMPARE(recovery.outcome == store::Recovery::Outcome::Finished, recorded);
            killedAfterRecord += recorded;
            killedBeforeRecord += recovery.outcome == store::Recovery::Outcome::Discarded;

            const qint64 state = journalState(readBytes(journal(paths)));
            QVERIFY2(state >= 0, qPrintable(QStringLiteral("after kill %1 the journal holds a partial or doubled batch")
                                                .arg(killer.kills())));
            QVERIFY2(state >= lastState, "a finished change was lost");
            lastState = state;
            const int version = int(state % 2);
            const QString mixed = QStringLiteral("after kill %1 (state %2) the set is mixed: ").arg(killer.kills()).arg(state);
            QVERIFY2(readBytes(catalogue(paths)) == crashtest::versionBytes(0, version), qPrintable(mixed + u"towar.vrd"));
            QVERIFY2(readBytes(stockFile(paths)) == crashtest::versionBytes(1, version), qPrintable(mixed + u"Склад.1"));
            QVERIFY2(QFile::exists(tildeCopy(paths)) == (version == 0), qPrintable(mixed + u"~Склад.1"));
            if (version == 0)
                QVERIFY2(readBytes(tildeCopy(paths)) == tildeBytes(), qPrintable(mixed + u"~Склад.1"));
            // Nothing of the change is left but its files (and the recovery's protocol lines).
            QStringList expected = setFiles;
            if (version == 0)
                expected << u"vorna/~Склад.1"_qs;
            expected.sort();
            QStringList now = filesBelow(paths.work);
            now.removeAll(u"protokol.txt"_qs);
            QCOMPARE(now, expected);
            seen[version] = true;
        }
        qInfo("%d kills, %lld changes, %d kills after the commit record, %d before it", killer.kills(), lastState,
              killedAfterRecord, killedBeforeRecord);
    }
};

VORNA_TEST(TestChangeSetKills)
#include "test_changesetkills.moc"
