#include "platform/testing.h"
#include "store/changeset.h"
#include "store/device.h"
#include "store/error.h"
#include "store/testing/firm.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

Q_DECLARE_METATYPE(store::device::Call)


namespace {

// The firm every test changes: a catalogue and a stock file rewritten, the
// journal appended to, a "~" copy removed and a warehouse renamed.
struct ChangedFirm {
    Firm firm;
    platform::testing::FixedClock clock{store::testing::testMoment()};

    ChangedFirm()
    {
        firm.put(u"vorna/towar.vrd"_s, QStringList{u"старый товар"_s});
        firm.put(u"vorna/vorna/Склад.1"_s, QStringList{u" 1, 1,старая партия"_s});
        firm.put(u"vorna/naklout.vrd"_s, QStringList{u" 1, 1,первая строка"_s});
        firm.put(u"vorna/~Склад.1"_s, QStringList{u" 1, 0,архивная партия"_s});
        firm.put(u"vorna/vorna/Старый.2"_s, QStringList{u" 2, 2,партия"_s});
    }

    // Every step of the change, up to commit().
    void prepare(ChangeSet &change) const
    {
        NewVersion &goods = change.rewrite(firm.path(u"vorna/towar.vrd"_s));
        goods.writeLine(u"новый товар");
        NewVersion &stock = change.rewrite(firm.path(u"vorna/vorna/Склад.1"_s));
        stock.writeLinesOf(firm.path(u"vorna/~Склад.1"_s));
        stock.writeLine(u" 1, 1,новая партия");
        change.append(firm.path(u"vorna/naklout.vrd"_s), {u" 1, 2,вторая строка"_s});
        change.append(firm.path(u"vorna/naklout.vrd"_s), {u" 1, 3,третья строка"_s});
        change.remove(firm.path(u"vorna/~Склад.1"_s));
        change.move(firm.path(u"vorna/vorna/Старый.2"_s), firm.path(u"vorna/vorna/Новый.2"_s));
    }

    QStringList oldFiles() const
    {
        return {u"vorna/naklout.vrd"_s, u"vorna/towar.vrd"_s, u"vorna/vorna/Склад.1"_s, u"vorna/vorna/Старый.2"_s,
                u"vorna/~Склад.1"_s};
    }
    QStringList newFiles() const
    {
        return {u"vorna/naklout.vrd"_s, u"vorna/towar.vrd"_s, u"vorna/vorna/Новый.2"_s, u"vorna/vorna/Склад.1"_s};
    }

    void verifyOld() const
    {
        QCOMPARE(firm.bytes(u"vorna/towar.vrd"_s), crlf({u"старый товар"_s}));
        QCOMPARE(firm.bytes(u"vorna/vorna/Склад.1"_s), crlf({u" 1, 1,старая партия"_s}));
        QCOMPARE(firm.bytes(u"vorna/naklout.vrd"_s), crlf({u" 1, 1,первая строка"_s}));
        QCOMPARE(firm.bytes(u"vorna/~Склад.1"_s), crlf({u" 1, 0,архивная партия"_s}));
        QCOMPARE(firm.bytes(u"vorna/vorna/Старый.2"_s), crlf({u" 2, 2,партия"_s}));
    }
    void verifyNew() const
    {
        QCOMPARE(firm.bytes(u"vorna/towar.vrd"_s), crlf({u"новый товар"_s}));
        QCOMPARE(firm.bytes(u"vorna/vorna/Склад.1"_s), crlf({u" 1, 0,архивная партия"_s, u" 1, 1,новая партия"_s}));
        QCOMPARE(firm.bytes(u"vorna/naklout.vrd"_s),
                 crlf({u" 1, 1,первая строка"_s, u" 1, 2,вторая строка"_s, u" 1, 3,третья строка"_s}));
        QCOMPARE(firm.bytes(u"vorna/vorna/Новый.2"_s), crlf({u" 2, 2,партия"_s}));
    }
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestChangeSet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commitMakesEveryStep()
    {
        ChangedFirm f;
        {
            ChangeSet change(f.firm.paths);
            f.prepare(change);
            change.commit();
        }
        f.verifyNew();
        // No temporary, no record, no lock is left, and nothing was logged.
        QCOMPARE(f.firm.files(), f.newFiles());
    }

    void uncommittedChangeLeavesTheOldFiles()
    {
        ChangedFirm f;
        {
            ChangeSet change(f.firm.paths);
            f.prepare(change);
        }
        f.verifyOld();
        QCOMPARE(f.firm.files(), f.oldFiles());
    }

    // While a change is prepared, its temporaries take no name the firm
    // directory gives a meaning to, and WarehouseDir still holds its stock files only.
    void temporariesTakeNoNameInUse()
    {
        ChangedFirm f;
        ChangeSet change(f.firm.paths);
        f.prepare(change);
        const QStringList before = f.oldFiles();
        for (const QString &file : f.firm.files()) {
            if (before.contains(file) || file == u".vorna-write.lock") // held while the change lives
                continue;
            QVERIFY2(file.startsWith(u"vorna/") && !file.startsWith(u"vorna/vorna/"), qPrintable(file));
            QVERIFY2(file.endsWith(u".chg") && !file.contains(u'~'), qPrintable(file));
        }
    }

    void appendEndsAnUnendedLineAndCreatesAMissingFile()
    {
        Firm firm;
        const QByteArray unended = crlf({u" 1,оборвано"_s}).chopped(2);
        firm.put(u"vorna/gashrash.vrd"_s, unended);
        {
            ChangeSet change(firm.paths);
            change.append(firm.path(u"vorna/gashrash.vrd"_s), {u" 2,новая"_s});
            change.append(firm.path(u"vorna/gashprih.vrd"_s), {u" 3,первая"_s});
            change.commit();
        }
        QCOMPARE(firm.bytes(u"vorna/gashrash.vrd"_s), unended + "\r\n" + crlf({u" 2,новая"_s}));
        QCOMPARE(firm.bytes(u"vorna/gashprih.vrd"_s), crlf({u" 3,первая"_s}));
    }

    void stepsThatCannotBeTold()
    {
        Firm firm;
        QTemporaryDir elsewhere;
        ChangeSet change(firm.paths);
        change.rewrite(firm.path(u"vorna/towar.vrd"_s));
        QVERIFY_THROWS_EXCEPTION(StoreError, change.rewrite(firm.path(u"vorna/towar.vrd"_s)));
        QVERIFY_THROWS_EXCEPTION(StoreError, change.remove(firm.path(u"vorna/towar.vrd"_s)));
        QVERIFY_THROWS_EXCEPTION(StoreError, change.rewrite(elsewhere.filePath(u"towar.vrd"_s)));
        // A second change of the same firm inside one program is told at once.
        QVERIFY_THROWS_EXCEPTION(StoreError, ChangeSet(firm.paths, std::chrono::milliseconds(0)));
    }

    // Another program holds the write lock: the writer waits, then is told,
    // and changes nothing.
    void secondWriterIsToldAndChangesNothing()
    {
        ChangedFirm f;
        f.firm.put(u".vorna-write.lock"_s, QByteArray("4242\nzeltune\n"));
        const int other = ::open(QFile::encodeName(f.firm.path(u".vorna-write.lock"_s)).constData(), O_RDWR);
        QVERIFY(other >= 0 && ::flock(other, LOCK_EX | LOCK_NB) == 0);
        try {
            ChangeSet change(f.firm.paths, std::chrono::milliseconds(200));
            QFAIL("the change began while another writer held the lock");
        } catch (const StoreError &e) {
            QCOMPARE(e.message(), u"Файлы фирмы сейчас изменяет другая программа (zeltune, процесс 4242). "
                                  "Повторите, когда она закончит."_s);
        }
        QVERIFY_THROWS_EXCEPTION(StoreError, recoverInterruptedChange(f.firm.paths, std::chrono::milliseconds(0)));
        ::close(other);
        f.verifyOld();
        QCOMPARE(f.firm.files(), sorted(f.oldFiles() << u".vorna-write.lock"_s)); // the other writer's
    }

    // A firm that cannot be written (no lock file can be made) is still
    // read while nothing waits to be finished.
    void firmThatCannotBeWrittenHasNothingToRecover()
    {
        QTemporaryDir dir;
        const Paths missing{dir.filePath(u"no-firm"_s)};
        QCOMPARE(recoverInterruptedChange(missing).outcome, Recovery::Outcome::NothingFound);
        QVERIFY_THROWS_EXCEPTION(StoreError, ChangeSet{missing});
    }

    // A kill before the commit record leaves temporaries, which the next
    // program throws away; the files stay old.
    void recoveryThrowsAwayAnUncommittedChange()
    {
        ChangedFirm f;
        f.firm.put(u"vorna/towar.vrd.0.chg"_s, QStringList{u"недописан"_s});
        f.firm.put(u"vorna/Склад.1.1.chg"_s, QByteArray("нед"));
        f.firm.put(u"vorna.commit.new"_s, QByteArray("VORNA CH"));
        const Recovery recovery = recoverInterruptedChange(f.firm.paths);
        QCOMPARE(recovery.outcome, Recovery::Outcome::Discarded);
        f.verifyOld();
        QCOMPARE(f.firm.files(), sorted(f.oldFiles() << u"protokol.txt"_s));
        QCOMPARE(f.firm.bytes(u"protokol.txt"_s),
                 crlf({u"12-11-2026 10:15:30 Отменено незаконченное изменение файлов: vorna.commit.new, "
                      "vorna/towar.vrd.0.chg, vorna/Склад.1.1.chg"_s}));
        QCOMPARE(recoverInterruptedChange(f.firm.paths).outcome, Recovery::Outcome::NothingFound);
    }

    // A kill in a single-file rewrite, in a copy or in the optimizer's copies
    // leaves their temporaries: the next program removes every one of them,
    // and nothing else (a file of the operator's, a temporary that a program
    // is writing now).
    void recoveryRemovesEveryTemporary()
    {
        ChangedFirm f;
        const QStringList left = {u"report.doc.new"_s, u"scfakt.doc.new"_s, u"vrlend.bat.new"_s, u"pusk.new"_s,
                                  u"vorna.cnf.new"_s, u"vrl.tmp"_s, u"tmp.tmp"_s, u"prnstr.tmp"_s,
                                  u"vorna/vrd.tmp"_s, u"vorna/firmkl.1"_s, u"vorna/towar"_s, u"vorna/naklout"_s,
                                  u"vorna/klient"_s, u"vorna/oplata"_s, u"vorna/gash"_s, u"vorna/s.bak.new"_s,
                                  u"vorna/~Склад.1.new"_s, u"vorna/n.bak.copy"_s, u"arhiw/vrlend.bat.new"_s};
        for (const QString &file : left)
            f.firm.put(file, QByteArray("недописан"));
        f.firm.put(u"vorna/zeltune-backup.new/vorna/Склад.1"_s, QByteArray("нед"));
        // The operator's own file beside the firm's, the working file of a code
        // replacement, and a rewrite under way.
        f.firm.put(u"письмо.new"_s, QByteArray("текст"));
        f.firm.put(u"1"_s, QByteArray("\x10Иванов, 4\r\n"));
        const QStringList kept = f.firm.files();
        {
            Rewrite writing(f.firm.path(u"vorna/towar.vrd"_s), f.firm.paths.catalogueTemporary());
            writing.writeLine(u"пишется");
            const Recovery recovery = recoverInterruptedChange(f.firm.paths);
            QCOMPARE(recovery.outcome, Recovery::Outcome::Discarded);
            QVERIFY(f.firm.exists(u"vorna/towar"_s));
            QVERIFY(!recovery.files.contains(u"vorna/towar"_s));
            QVERIFY(recovery.files.contains(u"vorna/zeltune-backup.new"_s));
        }
        f.verifyOld();
        QCOMPARE(f.firm.files(), sorted(f.oldFiles() << u"1"_s << u"protokol.txt"_s << u"письмо.new"_s));
        QVERIFY(!QFileInfo::exists(f.firm.path(u"vorna/zeltune-backup.new"_s)));
        QVERIFY(kept.contains(u"vorna/zeltune-backup.new/vorna/Склад.1"_s));
    }

    // Each step of the change made to fail: before the commit record is in
    // place the change is told failed and the files are the old ones; after
    // it the change is made all the same (the step is done again), and no
    // failure is told.
    void failingDevice_data()
    {
        QTest::addColumn<device::Call>("call");
        QTest::addColumn<QString>("file"); // in the firm directory: the nth call on a path holding it fails (empty: any path)
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("committed");
        using C = device::Call;
        QTest::newRow("creating a new version") << C::Open << u"vorna/towar.vrd.0.chg"_s << 1 << false;
        QTest::newRow("writing a new version") << C::Write << u"vorna/Склад.1.1.chg"_s << 1 << false;
        QTest::newRow("writing an append's lines") << C::Write << u"vorna/naklout.vrd.2.chg"_s << 1 << false;
        QTest::newRow("syncing a new version") << C::SyncFile << u"vorna/towar.vrd.0.chg"_s << 1 << false;
        // The new versions and the record's temporary are synced side by side: one failing among them.
        QTest::newRow("syncing another new version") << C::SyncFile << u"vorna/Склад.1.1.chg"_s << 1 << false;
        QTest::newRow("syncing an append's lines") << C::SyncFile << u"vorna/naklout.vrd.2.chg"_s << 1 << false;
        QTest::newRow("closing a new version") << C::Close << u"vorna/Склад.1.1.chg"_s << 1 << false;
        QTest::newRow("syncing the temporaries' directory") << C::SyncDirectory << u"vorna"_s << 1 << false;
        QTest::newRow("writing the commit record") << C::Write << u"vorna.commit.new"_s << 1 << false;
        QTest::newRow("syncing the commit record") << C::SyncFile << u"vorna.commit.new"_s << 1 << false;
        QTest::newRow("putting the commit record in place") << C::Rename << u"vorna.commit"_s << 1 << false;
        // The first directory synced is the temporaries' (vorna/), the second the record's.
        QTest::newRow("syncing the record's directory") << C::SyncDirectory << u""_s << 2 << false;
        QTest::newRow("renaming a new version") << C::Rename << u"vorna/towar.vrd"_s << 1 << true;
        // The first write is the one into the append's temporary.
        QTest::newRow("appending to the journal") << C::Write << u"vorna/naklout.vrd"_s << 2 << true;
        // The first sync on that path is the append's temporary's.
        QTest::newRow("syncing the journal appended to") << C::SyncFile << u"vorna/naklout.vrd"_s << 2 << true;
        QTest::newRow("syncing the data directory after the renames") << C::SyncDirectory << u"vorna"_s << 2 << true;
        QTest::newRow("removing the \"~\" copy") << C::Unlink << u"vorna/~Склад.1"_s << 1 << true;
        QTest::newRow("renaming the warehouse") << C::Rename << u"vorna/vorna/Новый.2"_s << 1 << true;
        QTest::newRow("syncing a target's directory") << C::SyncDirectory << u"vorna/vorna"_s << 1 << true;
        // The first removal is that of a stale vorna.commit.new.
        QTest::newRow("removing the commit record") << C::Unlink << u"vorna.commit"_s << 2 << true;
        // The first removal is that of a stale temporary of that name.
        QTest::newRow("removing a temporary") << C::Unlink << u"vorna/naklout.vrd.2.chg"_s << 2 << true;
        QTest::newRow("syncing the temporaries' directory at the end") << C::SyncDirectory << u"vorna"_s << 3 << true;
    }
    void failingDevice()
    {
        QFETCH(device::Call, call);
        QFETCH(QString, file);
        QFETCH(int, nth);
        QFETCH(bool, committed);
        ChangedFirm f;
        bool told = false;
        std::optional<StoreError> warning;
        {
            const device::FailingDevice disk({{.call = call, .nth = nth, .pathPart = file.isEmpty() ? QString() : f.firm.path(file)}});
            try {
                ChangeSet change(f.firm.paths);
                f.prepare(change);
                warning = change.commit();
            } catch (const StoreError &e) {
                told = !e.message().isEmpty();
            }
            QCOMPARE(disk.failures(), 1);
        }
        QCOMPARE(told, !committed);
        QCOMPARE(recoverInterruptedChange(f.firm.paths).outcome, Recovery::Outcome::NothingFound);
        if (!committed) {
            f.verifyOld();
            QCOMPARE(f.firm.files(), f.oldFiles());
            return;
        }
        // Done again at once: nothing is left for a warning or a recovery.
        QVERIFY(!warning);
        f.verifyNew();
        QCOMPARE(f.firm.files(), f.newFiles());
    }

    // A disk that keeps failing after the record is durable: the change is
    // made, the commit says so in a warning (and the protocol), and the next
    // program finishes it.
    void lastingFailureAfterTheRecordIsAWarning()
    {
        ChangedFirm f;
        std::optional<StoreError> warning;
        {
            const device::FailingDevice disk(
                {{.call = device::Call::Rename, .nth = 1, .pathPart = f.firm.path(u"vorna/towar.vrd"_s), .lasting = true}});
            ChangeSet change(f.firm.paths);
            f.prepare(change);
            warning = change.commit();
        }
        QVERIFY(warning);
        QCOMPARE(warning->kind(), Fault::Unfinished);
        // The cause is kept whole, for the operator's language.
        QVERIFY(warning->cause() && warning->cause()->kind() == Fault::Replace);
        QCOMPARE(warning->file(), warning->cause()->file());
        QVERIFY2(warning->message().contains(u"сделано"), qPrintable(warning->message()));
        QVERIFY(warning->message().contains(warning->cause()->message()));
        QVERIFY(f.firm.exists(u"vorna.commit"_s));
        QVERIFY(f.firm.lines(u"protokol.txt"_s).join(u'\n').contains(warning->message()));
        QCOMPARE(recoverInterruptedChange(f.firm.paths).outcome, Recovery::Outcome::Finished);
        f.verifyNew();
    }

    // A record that cannot be read is told with its name and line, and
    // nothing is done: neither its steps nor the removal of temporaries.
    void damagedRecordIsToldAndNothingGuessed_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("line");
        QTest::newRow("no header") << QByteArray("VORNA\nremove\nvorna/towar.vrd\nend 1\n") << 1;
        QTest::newRow("unknown step") << QByteArray("VORNA CHANGE 1\nreplace\na.0.chg\nvorna/a\ncopy\n") << 5;
        QTest::newRow("cut short") << QByteArray("VORNA CHANGE 1\nreplace\nvorna/a.0.chg\nvorna/a\nen") << 5;
        QTest::newRow("ends before its end") << QByteArray("VORNA CHANGE 1\nreplace\nvorna/a.0.chg\n") << 4;
        QTest::newRow("wrong step count") << QByteArray("VORNA CHANGE 1\nremove\nvorna/a\nend 2\n") << 4;
        QTest::newRow("a path outside the firm") << QByteArray("VORNA CHANGE 1\nremove\n../a\nend 1\n") << 3;
        QTest::newRow("an absolute path") << QByteArray("VORNA CHANGE 1\nremove\n/etc/a\nend 1\n") << 3;
        QTest::newRow("a bad length") << QByteArray("VORNA CHANGE 1\nappend x\nvorna/a.0.chg\nvorna/a\nend 1\n") << 2;
        QTest::newRow("lines after the end") << QByteArray("VORNA CHANGE 1\nremove\nvorna/a\nend 1\nremove\n") << 5;
    }
    void damagedRecordIsToldAndNothingGuessed()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, line);
        ChangedFirm f;
        f.firm.put(u"vorna.commit"_s, record);
        f.firm.put(u"vorna/towar.vrd.0.chg"_s, QStringList{u"новый товар"_s});
        const QStringList before = f.firm.files();
        try {
            recoverInterruptedChange(f.firm.paths);
            QFAIL("a damaged record was taken");
        } catch (const StoreError &e) {
            QVERIFY2(e.message().contains(u"vorna.commit") && e.message().contains(u"строка %1"_s.arg(line)),
                     qPrintable(e.message()));
        }
        f.verifyOld();
        QCOMPARE(f.firm.files(), before);
        // Nor does a change begin over it.
        QVERIFY_THROWS_EXCEPTION(StoreError, ChangeSet(f.firm.paths));
    }
};

VORNA_TEST(TestChangeSet)
#include "test_changeset.moc"
