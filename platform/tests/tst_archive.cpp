#include "platform/archive.h"
#include "platform/testing.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <string>

using namespace platform;
using namespace platform::testfiles;

namespace {

// The entries of a zip as libarchive reads them: name -> contents ("<dir>" for directories).
// libarchive's reader gives names only in the locale's character set, so the
// reading runs in a UTF-8 one whatever the test runs in.
struct Utf8Locale {
    std::string previous = std::setlocale(LC_CTYPE, nullptr);
    Utf8Locale() { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    ~Utf8Locale() { std::setlocale(LC_CTYPE, previous.c_str()); }
};

QMap<QString, QByteArray> readZip(const QString &path, QString *error)
{
    const Utf8Locale utf8;
    QMap<QString, QByteArray> entries;
    archive *a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 16384) != ARCHIVE_OK) {
        *error = QString::fromLocal8Bit(archive_error_string(a));
        archive_read_free(a);
        return entries;
    }
    archive_entry *entry = nullptr;
    int status;
    while ((status = archive_read_next_header(a, &entry)) == ARCHIVE_OK) {
        const QString name = QString::fromUtf8(archive_entry_pathname_utf8(entry));
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            entries.insert(name, "<dir>");
            continue;
        }
        QByteArray data;
        char buffer[4096];
        la_ssize_t got;
        while ((got = archive_read_data(a, buffer, sizeof buffer)) > 0)
            data.append(buffer, got);
        if (got < 0)
            *error = QString::fromLocal8Bit(archive_error_string(a));
        entries.insert(name, data);
    }
    if (status != ARCHIVE_EOF)
        *error = QString::fromLocal8Bit(archive_error_string(a));
    archive_read_free(a);
    return entries;
}

} // namespace

class ArchiveTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString root() const { return m_dir.filePath(QStringLiteral("vorna")); }
    QString arhiw() const { return m_dir.filePath(QStringLiteral("arhiw")); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(root()).removeRecursively();
        QDir(arhiw()).removeRecursively();
        QVERIFY(QDir().mkpath(arhiw()));
        QVERIFY(writeBytes(QDir(root()).filePath(QStringLiteral("towar.vrd")), "\xd1\xe0\xf5\xe0\xf0\r\n 1\r\n"));
        QVERIFY(writeBytes(QDir(root()).filePath(QStringLiteral("vorna/Склад 1.1")), QByteArray(100000, 'x')));
        QVERIFY(writeBytes(QDir(root()).filePath(QStringLiteral("vorna/Подвал.2")), QByteArray()));
        QVERIFY(QDir().mkpath(QDir(root()).filePath(QStringLiteral("пусто"))));
    }

    void treeIsStoredUnderItsName()
    {
        const QString zip = QDir(arhiw()).filePath(QStringLiteral("~07.zip"));
        const ArchiveResult result = writeZipOfTree(zip, root(), QStringLiteral("vorna"));
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.files, 3);
        QString error;
        const QMap<QString, QByteArray> entries = readZip(zip, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QMap<QString, QByteArray> expected{
            {QStringLiteral("vorna/towar.vrd"), "\xd1\xe0\xf5\xe0\xf0\r\n 1\r\n"},
            {QStringLiteral("vorna/vorna/"), "<dir>"},
            {QStringLiteral("vorna/vorna/Склад 1.1"), QByteArray(100000, 'x')},
            {QStringLiteral("vorna/vorna/Подвал.2"), QByteArray()},
            {QStringLiteral("vorna/пусто/"), "<dir>"},
        };
        QCOMPARE(entries.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(entries.value(it.key()) == it.value(), qPrintable(it.key()));
        // Nothing but the archive is left in its folder.
        QCOMPARE(QDir(arhiw()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("~07.zip")});
    }

    void withoutNameEntriesAreRelative()
    {
        const QString zip = QDir(arhiw()).filePath(QStringLiteral("plain.zip"));
        QVERIFY(writeZipOfTree(zip, root(), QString()).ok);
        QString error;
        const QStringList names = readZip(zip, &error).keys();
        QVERIFY(names.contains(QStringLiteral("towar.vrd")));
        QVERIFY(names.contains(QStringLiteral("vorna/Склад 1.1")));
    }

    void relativeRootIsTakenFromTheCurrentFolder()
    {
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        const ArchiveResult result = writeZipOfTree(QStringLiteral("arhiw/~03.zip"), QStringLiteral("vorna"),
                                                    QStringLiteral("vorna"));
        QDir::setCurrent(previous);
        QVERIFY2(result.ok, qPrintable(result.message));
        QString error;
        const QStringList names = readZip(QDir(arhiw()).filePath(QStringLiteral("~03.zip")), &error).keys();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(names.contains(QStringLiteral("vorna/towar.vrd")));
        QVERIFY(names.contains(QStringLiteral("vorna/vorna/Склад 1.1")));
        QCOMPARE(names.size(), 5);
    }

    void oldArchiveIsReplaced()
    {
        const QString zip = QDir(arhiw()).filePath(QStringLiteral("~00.zip"));
        QVERIFY(writeBytes(zip, "an archive of 31 sessions ago"));
        QVERIFY(writeZipOfTree(zip, root(), QStringLiteral("vorna")).ok);
        QString error;
        QCOMPARE(readZip(zip, &error).size(), 5);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // An archive holds the password digest and all data: its owner's alone.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(zip) & others, QFileDevice::Permissions());
    }

    // An archive inside the tree it stores does not store itself.
    void archiveInsideTheTreeSkipsItself()
    {
        const QString zip = QDir(root()).filePath(QStringLiteral("self.zip"));
        QVERIFY(writeZipOfTree(zip, root(), QString()).ok);
        QString error;
        const QStringList names = readZip(zip, &error).keys();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(names.size(), 5);
        for (const QString &name : names)
            QVERIFY2(!name.contains(QStringLiteral("self.zip")), qPrintable(name));
    }

    void failureLeavesNoArchive_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("tree");
        QTest::newRow("target folder missing") << QStringLiteral("no such folder/~01.zip") << QStringLiteral("vorna");
        QTest::newRow("target folder is a file") << QStringLiteral("vorna/towar.vrd/~01.zip") << QStringLiteral("vorna");
        QTest::newRow("tree missing") << QStringLiteral("arhiw/~01.zip") << QStringLiteral("no such tree");
    }

    void failureLeavesNoArchive()
    {
        QFETCH(QString, zip);
        QFETCH(QString, tree);
        const QString zipPath = m_dir.filePath(zip);
        const ArchiveResult result = writeZipOfTree(zipPath, m_dir.filePath(tree), QStringLiteral("vorna"));
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(zipPath), qPrintable(result.message));
        QVERIFY(!QFileInfo::exists(zipPath));
        QCOMPARE(QDir(arhiw()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }

    void failureKeepsTheOldArchive()
    {
        const QString zip = QDir(arhiw()).filePath(QStringLiteral("~02.zip"));
        QVERIFY(writeBytes(zip, "the old archive"));
        QVERIFY(!writeZipOfTree(zip, m_dir.filePath(QStringLiteral("no such tree")), QStringLiteral("vorna")).ok);
        QCOMPARE(readBytes(zip), QByteArray("the old archive"));
        QCOMPARE(QDir(arhiw()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("~02.zip")});
    }
};

VORNA_TEST(ArchiveTest)
#include "tst_archive.moc"
