#include "shell/endsession.h"

#include "deskfixture.h"
#include "desk/texttable.h"

#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QMap>

#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The regular files of a zip, name -> contents, as libarchive reads them back
// (its reader gives names in the locale's character set: a UTF-8 one here).
QMap<QString, QByteArray> zipFiles(const QString &path)
{
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    QMap<QString, QByteArray> files;
    archive *zip = archive_read_new();
    archive_read_support_format_zip(zip);
    if (archive_read_open_filename(zip, QFile::encodeName(path).constData(), 16384) == ARCHIVE_OK) {
        archive_entry *entry = nullptr;
        while (archive_read_next_header(zip, &entry) == ARCHIVE_OK) {
            if (archive_entry_filetype(entry) != AE_IFREG)
                continue;
            QByteArray data(archive_entry_size(entry), Qt::Uninitialized);
            if (archive_read_data(zip, data.data(), size_t(data.size())) != data.size())
                data = "<unreadable>";
            files.insert(QString::fromUtf8(archive_entry_pathname_utf8(entry)), data);
        }
    }
    archive_read_free(zip);
    std::setlocale(LC_CTYPE, locale.c_str());
    return files;
}

const QString kPlaceholder = u"0,00-00-0000,0,00-00-0000,0"_s;

// A firm directory at the end of a working day.
void fillFirm(const store::testing::Firm &firm, const QString &counter)
{
    firm.put(u"pusk"_s, QStringList{u"111111"_s});
    firm.put(u"vrlend.bat"_s, QStringList{counter});
    firm.put(u"vorna/towar.vrd"_s, QStringList{u"Гайка"_s, u" 7,12-01-2026"_s, u"Завод"_s, u" 0, 20, 0,Метизы,0"_s,
                                               QString(), u"шт"_s});
    firm.put(u"vorna/vorna/Склад 1.1"_s, QStringList{shelltest::lotLine(8, 10, 11, 12, 10, 10)});
    firm.put(u"vorna/gashprih.vrd"_s, QStringList{kPlaceholder, u" 12,12-01-2026, 4,12-05-2026, 80"_s});
    firm.put(u"vorna/gashrash.vrd"_s, QStringList{u" 3,12-02-2026, 5,12-06-2026, 0"_s, u" 5,12-02-2026, 5,12-06-2026, 12.5"_s});
    for (const QString &work : {u"temp"_s, u"1"_s, u"2"_s, u"sb"_s, u"vorna/wwod.vrd"_s})
        firm.put(work, QStringList{u"x"_s});
}

} // namespace

class TestEndSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void archiveCounterGoesRound_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("next");
        QTest::newRow("29") << u"RAR a -r arhiw\\~29 vorna\\*"_s << 30;
        QTest::newRow("30 gives 00") << u"RAR a -r arhiw\\~30 vorna\\*"_s << 0;
        QTest::newRow("after a reset") << shell::kArchiveCounterReset << 1;
        QTest::newRow("two digits") << u"RAR a -r arhiw\\~07 vorna\\*"_s << 8;
        QTest::newRow("no number") << u"RAR a -r arhiw vorna"_s << 1;
        QTest::newRow("beyond the round") << u"RAR a -r arhiw\\~95 vorna\\*"_s << 0;
        QTest::newRow("negative") << u"RAR a -r arhiw\\~-5 vorna\\*"_s << 0;
    }
    void archiveCounterGoesRound()
    {
        QFETCH(QString, line);
        QFETCH(int, next);
        QCOMPARE(shell::nextArchiveNumber(line), next);
    }

    void counterLineForm()
    {
        QCOMPARE(shell::archiveCounterLine(7), u"RAR a -r arhiw\\~07 vorna\\*"_s);
        QCOMPARE(shell::archiveCounterLine(30), u"RAR a -r arhiw\\~30 vorna\\*"_s);
    }

    void compactionKeepsRecordsWithAnAmount()
    {
        store::testing::Firm firm;
        fillFirm(firm, shell::kArchiveCounterReset);
        shell::compactSettlements(firm.paths);
        QCOMPARE(store::readAllLines(firm.path(u"vorna/gashprih.vrd"_s)), QStringList{u" 12,12-01-2026, 4,12-05-2026, 80"_s});
        QCOMPARE(store::readAllLines(firm.path(u"vorna/gashrash.vrd"_s)), QStringList{u" 5,12-02-2026, 5,12-06-2026, 12.5"_s});
        QVERIFY(!firm.exists(u"vorna/gash"_s));
    }

    void endOfSessionWritesTheNextArchive()
    {
        shelltest::Desk desk;
        fillFirm(desk.firm, u"RAR a -r arhiw\\~30 vorna\\*"_s);
        {
            platform::ScopedDialogs dialogs; // nothing to ask
            shell::endSession(desk.firm.paths, desk::app().session);
        }
        QVERIFY(!desk.firm.exists(u"pusk"_s));
        for (const QString &work : {u"temp"_s, u"1"_s, u"2"_s, u"sb"_s, u"vorna/wwod.vrd"_s})
            QVERIFY2(!desk.firm.exists(work), qPrintable(work));
        QCOMPARE(desk.lines(u"vorna/gashprih.vrd"_s), QStringList{u" 12,12-01-2026, 4,12-05-2026, 80"_s});
        QCOMPARE(desk.lines(u"vorna.cnf"_s).value(2), u"12-11-2026"_s);
        QCOMPARE(desk.lines(u"vrlend.bat"_s), QStringList{u"RAR a -r arhiw\\~00 vorna\\*"_s});
        QCOMPARE(desk.protocol(), QStringList{u"12-11-2026 10:15:30 Работа завершена корректно. arhiw\\`00.zip"_s});

        const QMap<QString, QByteArray> archived = zipFiles(desk.firm.path(u"arhiw/~00.zip"_s));
        QCOMPARE(archived.keys(), (QStringList{u"vorna.cnf"_s, u"vorna/gashprih.vrd"_s, u"vorna/gashrash.vrd"_s,
                                               u"vorna/towar.vrd"_s, u"vorna/vorna/Склад 1.1"_s}));
        QCOMPARE(archived.value(u"vorna.cnf"_s), desk.firm.bytes(u"vorna.cnf"_s));
        QCOMPARE(archived.value(u"vorna/vorna/Склад 1.1"_s), desk.firm.bytes(u"vorna/vorna/Склад 1.1"_s));
        QCOMPARE(archived.value(u"vorna/gashprih.vrd"_s), desk.firm.bytes(u"vorna/gashprih.vrd"_s));
    }

    void archiveNotWritten_data()
    {
        QTest::addColumn<bool>("counterFile");
        QTest::newRow("arhiw cannot hold files") << true;
        QTest::newRow("no counter file") << false;
    }
    void archiveNotWritten()
    {
        QFETCH(bool, counterFile);
        shelltest::Desk desk;
        fillFirm(desk.firm, u"RAR a -r arhiw\\~04 vorna\\*"_s);
        if (counterFile)
            desk.firm.put(u"arhiw"_s, QByteArray("a file where the folder should be"));
        else
            QFile::remove(desk.firm.path(u"vrlend.bat"_s));
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Ошибка архиватора !"_s,
                                .text = u"Резервный архив данных не записан"_s,
                                .match = platform::TextMatch::Contains,
                                .buttons = platform::Buttons::Ok,
                                .systemModal = true},
                               platform::Answer::Ok);
            shell::endSession(desk.firm.paths, desk::app().session);
        }
        QCOMPARE(desk.lines(u"vrlend.bat"_s), QStringList{u"RAR  a -r arhiw\\~0 vorna\\*"_s});
        QCOMPARE(desk.protocol(), QStringList{u"12-11-2026 10:15:30Ошибка архиватора !"_s});
        QVERIFY(!desk.firm.exists(u"arhiw/~05.zip"_s));
        // The clean-up before the archive ran all the same.
        QVERIFY(!desk.firm.exists(u"pusk"_s));
        QCOMPARE(desk.lines(u"vorna/gashrash.vrd"_s), QStringList{u" 5,12-02-2026, 5,12-06-2026, 12.5"_s});
    }

    // In a Ukrainian session the box says why in Ukrainian too.
    void archiveNotWrittenInTheSessionsLanguage()
    {
        shelltest::Desk desk(true, 1);
        fillFirm(desk.firm, u"RAR a -r arhiw\\~04 vorna\\*"_s);
        QFile::remove(desk.firm.path(u"vrlend.bat"_s));
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = desk::text(1, desk::Text::ArchiverError),
                            .text = u"Резервний архiв даних не записано:\nНемає лiчильника архiвiв "_s,
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        shell::endSession(desk.firm.paths, desk::app().session);
        QVERIFY(dialogs->verifyDone());
        QVERIFY(!desk.firm.exists(u"arhiw/~05.zip"_s));
    }

    void damagedConfigurationIsNotRewritten()
    {
        shelltest::Desk desk;
        fillFirm(desk.firm, shell::kArchiveCounterReset);
        desk.firm.put(u"vorna.cnf"_s, QStringList{u"abcdefghij"_s, u"Фирма"_s});
        shell::endSession(desk.firm.paths, desk::app().session);
        QCOMPARE(desk.lines(u"vorna.cnf"_s), (QStringList{u"abcdefghij"_s, u"Фирма"_s}));
        QVERIFY(desk.firm.exists(u"arhiw/~01.zip"_s));
    }
};

VORNA_TEST(TestEndSession)
#include "test_endsession.moc"
