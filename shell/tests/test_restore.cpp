// Restoring a backup archive: the state before is archived first, then the
// firm's files become the archive's in one change; a damaged archive, another
// firm's or one holding other files changes nothing. Each archive is copied to
// the second folder as well.
#include "shell/endsession.h"
#include "shell/startup.h"

#include "deskfixture.h"

#include "platform/archive.h"
#include "platform/testing.h"
#include "store/config.h"
#include "store/firmdetails.h"

#include <QDir>
#include <QFile>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A firm of a few files, its first archive written.
void fillAndArchive(shelltest::Desk &desk)
{
    desk.firm.put(u"vrlend.bat"_s, QStringList{u"RAR a -r arhiw\\~04 vorna\\*"_s});
    desk.firm.put(u"vorna/towar.vrd"_s, QStringList{u"Гайка"_s, u" 7,12-01-2026"_s});
    desk.firm.put(u"vorna/vorna/Склад 1.1"_s, QStringList{u" 8, 10"_s});
    desk.firm.put(u"vorna/gashprih.vrd"_s, QStringList{u" 12,12-01-2026, 4,12-05-2026, 80"_s});
    QVERIFY(shell::writeBackupArchive(desk.firm.paths).ok);
}

// The data files and vorna.cnf, name -> bytes.
QMap<QString, QByteArray> firmFiles(const shelltest::Desk &desk)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : desk.firm.files())
        if (name == u"vorna.cnf" || name.startsWith(u"vorna/"))
            files.insert(name, desk.firm.bytes(name));
    return files;
}

void writeTaxNumbers(const store::Paths &paths, const QString &line)
{
    store::FirmDetails details = store::readFirmDetails(paths);
    details.lines[0] = line;
    store::writeFirmDetails(paths, details);
}

} // namespace

class TestRestore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void restoreTakesTheArchivedStateAndKeepsTheOneBefore()
    {
        shelltest::Desk desk;
        fillAndArchive(desk);
        const QMap<QString, QByteArray> archived = firmFiles(desk);
        QVERIFY(archived.contains(u"vorna.cnf"_s));
        // The day's work after the archive: a file changed, one gone, one new.
        desk.firm.put(u"vorna/towar.vrd"_s, QStringList{u"Болт"_s});
        QVERIFY(QFile::remove(desk.firm.path(u"vorna/gashprih.vrd"_s)));
        desk.firm.put(u"vorna/vorna/Магазин.2"_s, QStringList{u" 1, 1"_s});
        const QMap<QString, QByteArray> before = firmFiles(desk);

        const shell::RestoreOutcome outcome = shell::restoreBackup(desk.firm.paths, desk.firm.path(u"arhiw/~05.zip"_s), 0);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QCOMPARE(outcome.savedAs, 6);
        QVERIFY(outcome.message.contains(u"~06.zip"_s));
        QCOMPARE(firmFiles(desk), archived);
        // The state before the restore is in the next archive, whole.
        const platform::ZipContents saved = platform::readZip(desk.firm.path(u"arhiw/~06.zip"_s));
        QVERIFY(saved.ok);
        QMap<QString, QByteArray> savedFiles;
        for (const platform::ZipEntry &entry : saved.entries)
            if (!entry.directory)
                savedFiles.insert(entry.name, entry.bytes);
        QCOMPARE(savedFiles, before);
        QCOMPARE(desk.lines(u"vrlend.bat"_s), QStringList{u"RAR a -r arhiw\\~06 vorna\\*"_s});
    }

    // What cannot be restored leaves every file and the archives as they were.
    void refusedArchivesChangeNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged") << u"damaged"_s << u"не читается"_s;
        QTest::newRow("another firm's") << u"other firm"_s << u"не этой фирмы"_s;
        QTest::newRow("without vorna.cnf nor ИНН") << u"no configuration"_s << u"нет vorna.cnf"_s;
        QTest::newRow("without vorna.cnf, the ИНН a placeholder") << u"placeholder ИНН"_s << u"распакуйте папку vorna/"_s;
        QTest::newRow("without vorna.cnf, another ИНН") << u"other ИНН"_s << u"не этой фирмы"_s;
        QTest::newRow("a file outside the firm") << u"outside"_s << u"чужой файл ../"_s;
        QTest::newRow("missing") << u"missing"_s << u"не читается"_s;
    }
    void refusedArchivesChangeNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        shelltest::Desk desk;
        fillAndArchive(desk);
        const QString zip = desk.firm.path(u"arhiw/~05.zip"_s);
        QTemporaryDir other;
        if (kind == u"damaged") {
            QByteArray bytes = desk.firm.bytes(u"arhiw/~05.zip"_s);
            bytes.truncate(bytes.size() / 2);
            desk.firm.put(u"arhiw/~05.zip"_s, bytes);
        } else if (kind != u"missing") {
            // An archive made from another tree.
            QDir(other.path()).mkpath(u"vorna"_s);
            QFile::copy(desk.firm.path(u"vorna/towar.vrd"_s), other.filePath(u"vorna/towar.vrd"_s));
            store::Config config = store::readConfig(desk.firm.paths);
            config.firmName = u"Другая фирма"_s;
            store::writeConfig(store::Paths{other.path()}, config);
            const bool withoutConfig = kind != u"other firm" && kind != u"outside";
            if (kind == u"placeholder ИНН") {
                store::ensureFirmDetails(store::Paths{other.path()});
                store::ensureFirmDetails(desk.firm.paths);
            } else if (kind == u"other ИНН") {
                writeTaxNumbers(desk.firm.paths, u"7701234567/770101001"_s);
                writeTaxNumbers(store::Paths{other.path()}, u"7709876543/770901001"_s);
            }
            const QString root = kind == u"outside" ? desk.firm.path(u"vorna"_s) : other.filePath(u"vorna"_s);
            const QString name = kind == u"outside" ? u"../x"_s : u"vorna"_s;
            const QStringList beside = withoutConfig ? QStringList() : QStringList{other.filePath(u"vorna.cnf"_s)};
            QVERIFY(platform::writeZipOfTree(zip, root, name, beside).ok);
        } else {
            QVERIFY(QFile::remove(zip));
        }
        desk.firm.put(u"vorna/towar.vrd"_s, QStringList{u"Болт"_s});
        const QMap<QString, QByteArray> before = firmFiles(desk);
        const QStringList files = desk.firm.files();

        const shell::RestoreOutcome outcome = shell::restoreBackup(desk.firm.paths, zip, 0);
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.message.contains(reason), qPrintable(outcome.message));
        QVERIFY(outcome.message.contains(u"Данные фирмы не изменены"_s));
        QCOMPARE(firmFiles(desk), before);
        QCOMPARE(desk.firm.files(), files); // no archive of the state before either
    }

    // An archive of an older version holds no vorna.cnf: the ИНН of its firm
    // details, the same as the firm's, shows it is this firm's. The data are
    // restored, vorna.cnf stays as it is.
    void archiveWithoutConfigurationIsKnownByItsTaxNumber()
    {
        shelltest::Desk desk;
        writeTaxNumbers(desk.firm.paths, u"7701234567/770101001"_s);
        fillAndArchive(desk);
        QTemporaryDir older;
        const QString zip = older.filePath(u"~03.zip"_s);
        QVERIFY(platform::writeZipOfTree(zip, desk.firm.path(u"vorna"_s), u"vorna"_s, {}).ok);
        const QMap<QString, QByteArray> archived = firmFiles(desk);
        desk.firm.put(u"vorna/towar.vrd"_s, QStringList{u"Болт"_s});
        store::Config config = store::readConfig(desk.firm.paths);
        config.workingDate = u"12-14-2026"_s;
        store::writeConfig(desk.firm.paths, config);
        const QByteArray configNow = desk.firm.bytes(u"vorna.cnf"_s);

        const shell::RestoreOutcome outcome = shell::restoreBackup(desk.firm.paths, zip, 1);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QVERIFY2(outcome.message.startsWith(u"Данi фiрми вiдновлено"_s), qPrintable(outcome.message));
        QMap<QString, QByteArray> expected = archived;
        expected[u"vorna.cnf"_s] = configNow;
        QCOMPARE(firmFiles(desk), expected);
        // The state before is archived as every state is, vorna.cnf with it.
        const platform::ZipContents saved = platform::readZip(desk.firm.path(u"arhiw/~06.zip"_s));
        QVERIFY(saved.ok);
        QVERIFY(std::any_of(saved.entries.begin(), saved.entries.end(),
                            [](const platform::ZipEntry &entry) { return entry.name == u"vorna.cnf"; }));
    }

    // The second folder (another disk) gets a copy of every archive.
    void eachArchiveIsCopiedToTheSecondFolder()
    {
        shelltest::Desk desk;
        QTemporaryDir second;
        qputenv("VORNA_BACKUP_COPY", second.filePath(u"копии"_s).toUtf8());
        const auto unset = qScopeGuard([] { qunsetenv("VORNA_BACKUP_COPY"); });
        fillAndArchive(desk);
        QFile copy(second.filePath(u"копии/~05.zip"_s));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), desk.firm.bytes(u"arhiw/~05.zip"_s));
    }

    void restoreOnTheCommandLine()
    {
        const shell::CommandLine line = shell::parseCommandLine({u"vornadesk"_s, u"--restore"_s, u"arhiw/~05.zip"_s});
        QVERIFY(line.error.isEmpty());
        QCOMPARE(line.restore, u"arhiw/~05.zip"_s);
        QVERIFY(shell::usageText().contains(u"--restore"_s));
    }
};

VORNA_TEST(TestRestore)
#include "test_restore.moc"
