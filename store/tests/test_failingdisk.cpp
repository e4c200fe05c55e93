// A disk that fails under the store: every failed write, sync, close or
// rename is reported, and the files stay whole (the old version, never a
// half-written one, and no temporary left behind).
#include "platform/testing.h"
#include "store/changeset.h"
#include "store/config.h"
#include "store/device.h"
#include "store/error.h"
#include "store/files.h"
#include "store/journal.h"
#include "store/testing/firm.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace store;
using namespace Qt::StringLiterals;
using device::Call;
using device::FailingDevice;
using device::Fault;
using store::testing::crlf;
using store::testing::Firm;

Q_DECLARE_METATYPE(store::device::Call)

namespace {

const QString kJournal = u"vorna/naklout.vrd"_s;
const QByteArray kOldJournal(" 1, 1,12-01-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n");

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A journal rewrite that doubles every quantity, through the temporary the
// browser uses.
void rewriteDoubling(const Firm &firm)
{
    rewriteJournal(firm.path(kJournal), firm.path(u"vorna/naklout"_s), [](JournalLine &line) {
        line.quantity *= 2;
        return true;
    });
}

// Half of what is asked goes to the disk, then the disk is full.
ssize_t halfThenFull(int fd, const void *data, size_t size)
{
    static bool full = false;
    if (full || size < 2) {
        full = false;
        errno = ENOSPC;
        return -1;
    }
    full = true;
    return device::systemCalls().write(fd, data, size / 2);
}

} // namespace

class TestFailingDisk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each step of the rewrite failing once: the operation fails and the
    // old file is as it was, with no temporary beside it.
    void rewriteFailureKeepsTheOldFile_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("pathPart");
        QTest::addColumn<int>("error");
        QTest::newRow("temporary not created") << Call::Open << u"vorna/naklout"_s << EACCES;
        QTest::newRow("write: disk full") << Call::Write << QString() << ENOSPC;
        QTest::newRow("write: I/O error") << Call::Write << QString() << EIO;
        QTest::newRow("sync") << Call::SyncFile << QString() << EIO;
        QTest::newRow("close") << Call::Close << u"vorna/naklout"_s << EIO;
        QTest::newRow("rename") << Call::Rename << QString() << EACCES;
        QTest::newRow("rename across devices") << Call::Rename << QString() << EXDEV;
    }
    void rewriteFailureKeepsTheOldFile()
    {
        QFETCH(Call, call);
        QFETCH(QString, pathPart);
        QFETCH(int, error);
        Firm firm;
        firm.put(kJournal, kOldJournal);
        FailingDevice disk{{.call = call, .error = error, .pathPart = pathPart}};
        QVERIFY_THROWS_EXCEPTION(StoreError, rewriteDoubling(firm));
        QCOMPARE(disk.failures(), 1);
        QCOMPARE(firm.bytes(kJournal), kOldJournal);
        QCOMPARE(firm.files(), QStringList{kJournal});
    }

    // A rename that keeps failing across devices is reported at once: no
    // copy is made in its place, and nothing recurses.
    void lastingCrossDeviceRenameFails()
    {
        Firm firm;
        Config config;
        config.password = u"abcdefghij"_s;
        config.firmName = u"Фирма"_s;
        writeConfig(firm.paths, config);
        const QByteArray before = firm.bytes(u"vorna.cnf"_s);
        FailingDevice disk{{.call = Call::Rename, .error = EXDEV, .lasting = true}};
        config.firmName = u"Другая"_s;
        try {
            writeConfig(firm.paths, config);
            QFAIL("the rewrite reported success");
        } catch (const StoreError &e) {
            QVERIFY2(e.message().contains(u"vorna.cnf"), qPrintable(e.message()));
        }
        QCOMPARE(disk.callsOf(Call::Rename), 1);
        QCOMPARE(firm.bytes(u"vorna.cnf"_s), before);
        QCOMPARE(firm.files(), QStringList{u"vorna.cnf"_s});
    }

    // A write failing in the middle of a large file (after the first part
    // went to the temporary) leaves the old file.
    void failureAfterPartOfALargeFile()
    {
        Firm firm;
        firm.put(kJournal, kOldJournal);
        FailingDevice disk{{.call = Call::Write, .nth = 2, .error = ENOSPC, .pathPart = u"vorna/naklout"_s}};
        QVERIFY_THROWS_EXCEPTION(StoreError, {
            Rewrite rewrite(firm.path(kJournal), firm.path(u"vorna/naklout"_s));
            for (int i = 0; i < 40000; ++i)
                rewrite.writeLine(QString::fromLatin1(kOldJournal.chopped(2)));
            rewrite.commit();
        });
        QCOMPARE(disk.failures(), 1);
        QCOMPARE(firm.bytes(kJournal), kOldJournal);
        QCOMPARE(firm.files(), QStringList{kJournal});
    }

    // The new version is in place but its directory entry may not be on the
    // disk: that is reported too, never passed as success.
    void failedDirectorySyncIsReported()
    {
        Firm firm;
        firm.put(kJournal, kOldJournal);
        FailingDevice disk{{.call = Call::SyncDirectory, .error = EIO}};
        QVERIFY_THROWS_EXCEPTION(StoreError, rewriteDoubling(firm));
        QCOMPARE(firm.files(), QStringList{kJournal});
    }

    // The "~" copies of the start-up: a failed rename keeps the archived
    // lines of the "~" file as well as the target.
    void keptLinesSurviveAFailedRename()
    {
        Firm firm;
        firm.put(u"vorna/vorna/sklad.1"_s, crlf({u"lot 2"_s}));
        firm.put(u"vorna/~sklad.1"_s, crlf({u"lot 1"_s}));
        FailingDevice disk{{.call = Call::Rename, .error = EIO}};
        Rewrite rewrite(firm.path(u"vorna/vorna/sklad.1"_s), firm.path(u"vorna/~sklad.1"_s), Rewrite::Temp::KeepExisting);
        rewrite.writeLine(u"lot 2");
        QVERIFY_THROWS_EXCEPTION(StoreError, rewrite.commit());
        QCOMPARE(firm.bytes(u"vorna/~sklad.1"_s), crlf({u"lot 1"_s}));
        QCOMPARE(firm.bytes(u"vorna/vorna/sklad.1"_s), crlf({u"lot 2"_s}));
        QCOMPARE(firm.files(), (QStringList{u"vorna/vorna/sklad.1"_s, u"vorna/~sklad.1"_s}));
    }

    // An append or a protocol line that cannot be written or synced fails
    // and leaves the file as it was; the next append works as before.
    void appendFailureKeepsTheFile_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("protocol");
        QTest::newRow("journal: write") << Call::Write << ENOSPC << false;
        QTest::newRow("journal: sync") << Call::SyncFile << EIO << false;
        QTest::newRow("journal: open") << Call::Open << EACCES << false;
        QTest::newRow("protocol: write") << Call::Write << ENOSPC << true;
        QTest::newRow("protocol: sync") << Call::SyncFile << EIO << true;
        QTest::newRow("protocol: close") << Call::Close << EIO << true;
    }
    void appendFailureKeepsTheFile()
    {
        QFETCH(Call, call);
        QFETCH(int, error);
        QFETCH(bool, protocol);
        platform::testing::FixedClock clock{store::testing::testMoment()};
        Firm firm;
        const QString file = protocol ? u"protokol.txt"_s : kJournal;
        const QByteArray before = protocol ? crlf({u"12-10-2026 09:00:00 Старт"_s}) : kOldJournal;
        firm.put(file, before);
        const auto append = [&] {
            if (protocol)
                logProtocol(firm.paths, u" Старт");
            else
                appendLine(firm.path(file), QString::fromLatin1(kOldJournal.chopped(2)));
        };
        {
            FailingDevice disk{{.call = call, .error = error}};
            QVERIFY_THROWS_EXCEPTION(StoreError, append());
            QCOMPARE(disk.failures(), 1);
        }
        // A close that fails comes after the lines are on the disk.
        if (call != Call::Close)
            QCOMPARE(firm.bytes(file), before);
        firm.put(file, before);
        append();
        QCOMPARE(firm.bytes(file).size(), 2 * before.size());
    }

    // A disk that takes half of an append and then is full: the half line
    // goes again, so the file holds its whole lines only.
    void halfWrittenAppendIsCutBack()
    {
        Firm firm;
        firm.put(kJournal, kOldJournal);
        device::Calls halfFull = device::systemCalls();
        halfFull.write = halfThenFull;
        const device::Calls previous = device::replaceCalls(halfFull);
        bool failed = false;
        try {
            appendLine(firm.path(kJournal), QString::fromLatin1(kOldJournal.chopped(2)));
        } catch (const StoreError &) {
            failed = true;
        }
        device::replaceCalls(previous);
        QVERIFY(failed);
        QCOMPARE(firm.bytes(kJournal), kOldJournal);
    }

    // A name planted where the temporary goes (a link to another file, or a
    // stale temporary) is never written through: it is removed and the
    // temporary made anew.
    void plantedTemporaryIsNotWrittenThrough_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("symbolic link to another file") << true;
        QTest::newRow("stale temporary") << false;
    }
    void plantedTemporaryIsNotWrittenThrough()
    {
        QFETCH(bool, link);
        Firm firm;
        const QByteArray other("другой файл\r\n");
        firm.put(u"other.txt"_s, other);
        if (link)
            QVERIFY(QFile::link(firm.path(u"other.txt"_s), firm.path(u"vorna.cnf.new"_s)));
        else
            firm.put(u"vorna.cnf.new"_s, QByteArray("stale lines that are longer than the new ones\r\n"));
        Config config;
        config.password = u"abcdefghij"_s;
        config.firmName = u"Фирма"_s;
        writeConfig(firm.paths, config);
        QCOMPARE(firm.bytes(u"other.txt"_s), other);
        QCOMPARE(readConfig(firm.paths).firmName, u"Фирма"_s);
        QVERIFY(!QFileInfo(firm.path(u"vorna.cnf.new"_s)).isSymLink());
        QCOMPARE(firm.files(), (QStringList{u"other.txt"_s, u"vorna.cnf"_s}));
    }

    // A link planted where a data file stands is never read or written
    // through (appends, rewrites, reads, a recovery's append): the operation
    // is refused with the file's name, and the file outside stays as it was.
    void plantedLinkIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("operation");
        QTest::newRow("the protocol log") << u"protokol.txt"_s << 0;
        QTest::newRow("an append to the journal") << kJournal << 1;
        QTest::newRow("a change's append to a stock file") << u"vorna/vorna/Склад.1"_s << 2;
        QTest::newRow("the configuration read") << u"vorna.cnf"_s << 3;
        QTest::newRow("the configuration rewritten") << u"vorna.cnf"_s << 4;
        QTest::newRow("a recovery's append") << kJournal << 5;
        QTest::newRow("a dangling link appended to") << u"protokol.txt"_s << 6;
    }
    void plantedLinkIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(int, operation);
        Firm firm;
        platform::testing::FixedClock clock{store::testing::testMoment()};
        const QByteArray outside("root:x:0:0:root:/root:/bin/bash\r\n");
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(u"passwd"_s);
        store::testing::writeBytes(target, outside);
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        if (operation == 5) {
            // A committed change that appends to the journal, left for the recovery.
            firm.put(kJournal, kOldJournal);
            firm.put(u"vorna/naklout.vrd.0.chg"_s, crlf({u" 2, 2,12-01-2026, 1, 7, 2, 5, 9,0, 0, 0, 20"_s}));
            firm.put(u"vorna.commit"_s, QByteArray("VORNA CHANGE 1\nappend %1\nvorna/naklout.vrd.0.chg\n"
                                                   "vorna/naklout.vrd\nend 1\n").replace("%1", QByteArray::number(kOldJournal.size())));
        }
        QFile::remove(firm.path(file));
        QVERIFY(QFile::link(operation == 6 ? elsewhere.filePath(u"missing"_s) : target, firm.path(file)));
        try {
            switch (operation) {
            case 0:
            case 6: logProtocol(firm.paths, u" Старт"); break;
            case 1: appendLines(firm.path(file), {u" 2, 2,12-01-2026, 1, 7, 2, 5, 9,0, 0, 0, 20"_s}); break;
            case 2: {
                ChangeSet change(firm.paths);
                change.append(firm.path(file), {u" 4, 1,12-01-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20"_s});
                change.commit();
                break;
            }
            case 3: readConfig(firm.paths); break;
            case 4: writeConfig(firm.paths, Config{}); break;
            case 5: recoverInterruptedChange(firm.paths); break;
            }
            QFAIL("the link was gone through");
        } catch (const StoreError &e) {
            QVERIFY2(e.message().contains(QFileInfo(file).fileName()) && e.message().contains(u"ссылка"),
                     qPrintable(e.message()));
        }
        QCOMPARE(store::testing::readBytes(target), outside);
        QCOMPARE(int(modeOf(target)), 0640);
        QVERIFY(!QFileInfo::exists(elsewhere.filePath(u"missing"_s)));
        QVERIFY(QFileInfo(firm.path(file)).isSymLink());
    }

    // A rewrite keeps the mode of the file it replaces; the configuration,
    // when the store creates it, is its owner's alone.
    void rewriteKeepsTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner only") << 0600;
        QTest::newRow("owner and group") << 0640;
        QTest::newRow("read-only") << 0444;
    }
    void rewriteKeepsTheMode()
    {
        QFETCH(int, mode);
        Firm firm;
        firm.put(kJournal, kOldJournal);
        QCOMPARE(::chmod(QFile::encodeName(firm.path(kJournal)).constData(), mode_t(mode)), 0);
        rewriteDoubling(firm);
        QCOMPARE(int(modeOf(firm.path(kJournal))), mode);
        QVERIFY(firm.bytes(kJournal) != kOldJournal);
    }
    // The temporary of a private file is private from the moment it is made
    // (created with the final mode, never opened wider and narrowed); so is
    // a copy of one.
    void temporaryIsCreatedWithTheFinalMode()
    {
        Firm firm;
        firm.put(kJournal, kOldJournal);
        QCOMPARE(::chmod(QFile::encodeName(firm.path(kJournal)).constData(), 0600), 0);
        static std::vector<mode_t> created;
        created.clear();
        device::Calls recording = device::calls();
        recording.open = [](const char *path, int flags, mode_t mode) {
            if (flags & O_CREAT)
                created.push_back(mode);
            return device::systemCalls().open(path, flags, mode);
        };
        const device::Calls previous = device::replaceCalls(recording);
        rewriteDoubling(firm);
        copyFile(firm.path(kJournal), firm.path(u"vorna/n.bak"_s));
        device::replaceCalls(previous);
        QCOMPARE(created, (std::vector<mode_t>{0600, 0600}));
        QCOMPARE(int(modeOf(firm.path(u"vorna/n.bak"_s))), 0600);
    }
    void newConfigIsPrivate()
    {
        Firm firm;
        const mode_t umaskBefore = ::umask(0022);
        writeConfig(firm.paths, Config{});
        ::umask(umaskBefore);
        QCOMPARE(int(modeOf(firm.paths.config())), 0600);
    }
};

VORNA_TEST(TestFailingDisk)
#include "test_failingdisk.moc"
