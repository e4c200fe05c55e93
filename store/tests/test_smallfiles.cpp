#include "platform/testing.h"
#include "store/config.h"
#include "store/error.h"
#include "store/journal.h"
#include "store/smallfiles.h"
#include "store/stock.h"
#include "store/testing/firm.h"

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

namespace {

const QString kKurs = QStringLiteral("vorna/kurs.vrd");
const QString kAdjustment = QStringLiteral("vorna/adjustment.vrd");
const QString kJournal = QStringLiteral("vorna/naklout.vrd");
// "Время задержки при выборе из списка" in Windows-1251.
const QByteArray kDelayBytes = "\xc2\xf0\xe5\xec\xff \xe7\xe0\xe4\xe5\xf0\xe6\xea\xe8 \xef\xf0\xe8 \xe2\xfb\xe1\xee\xf0\xe5 "
                               "\xe8\xe7 \xf1\xef\xe8\xf1\xea\xe0";

} // namespace

class TestSmallFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rate_data()
    {
        QTest::addColumn<QByteArray>("content"); // Firm::kNoFile: no file
        QTest::addColumn<double>("rate");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("missing gets the default") << QByteArray(Firm::kNoFile) << 1.0 << QByteArray("1.0000\r\n");
        QTest::newRow("empty gets the default") << QByteArray() << 1.0 << QByteArray("1.0000\r\n");
        QTest::newRow("typed rate") << QByteArray(" 27.5\r\n") << 27.5 << QByteArray(" 27.5\r\n");
        QTest::newRow("first value of the line") << QByteArray(" 2.75, old\r\n") << 2.75 << QByteArray(" 2.75, old\r\n");
        QTest::newRow("no line end") << QByteArray(" 41") << 41.0 << QByteArray(" 41");
    }
    void rate()
    {
        QFETCH(QByteArray, content);
        QFETCH(double, rate);
        QFETCH(QByteArray, after);
        Firm firm;
        firm.putUnlessNoFile(kKurs, content);
        QCOMPARE(readRate(firm.paths), rate);
        QCOMPARE(firm.bytes(kKurs), after);
    }

    void writeRate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<double>("rate");
        QTest::newRow("point") << "27.5" << QByteArray(" 27.5\r\n") << 27.5;
        QTest::newRow("comma of the locale") << "27,5" << QByteArray(" 27.5\r\n") << 27.5;
        QTest::newRow("blanks typed around") << "  27.5 " << QByteArray(" 27.5\r\n") << 27.5;
        QTest::newRow("as typed, zeros kept") << "2.0000" << QByteArray(" 2.0000\r\n") << 2.0;
    }
    void writeRate()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(double, rate);
        Firm firm;
        firm.put(kKurs, QByteArray("1.0000\r\n"));
        store::writeRate(firm.paths, typed);
        QCOMPARE(firm.bytes(kKurs), written);
        QCOMPARE(readRate(firm.paths), rate);
        QCOMPARE(firm.files(), QStringList{kKurs});
    }

    void delay_data()
    {
        QTest::addColumn<QByteArray>("content"); // Firm::kNoFile: no file
        QTest::addColumn<double>("seconds");
        QTest::newRow("missing") << QByteArray(Firm::kNoFile) << 4.0;
        QTest::newRow("empty") << QByteArray() << 4.0;
        QTest::newRow("default line") << "4," + kDelayBytes + "\r\n" << 4.0;
        QTest::newRow("2.5 seconds") << "2.5," + kDelayBytes + "\r\n" << 2.5;
        QTest::newRow("number alone") << QByteArray(" 7\r\n") << 7.0;
        QTest::newRow("text reads 0") << "abc," + kDelayBytes + "\r\n" << 0.0;
    }
    void delay()
    {
        QFETCH(QByteArray, content);
        QFETCH(double, seconds);
        Firm firm;
        firm.putUnlessNoFile(kAdjustment, content);
        QCOMPARE(readDelay(firm.paths), seconds);
    }

    void delayWritten()
    {
        Firm firm;
        ensureDelaySetting(firm.paths);
        QCOMPARE(firm.bytes(kAdjustment), "4," + kDelayBytes + "\r\n");
        writeDelay(firm.paths, u"2.5"_s);
        QCOMPARE(firm.bytes(kAdjustment), "2.5," + kDelayBytes + "\r\n");
        // The start-up leaves a setting that is there.
        ensureDelaySetting(firm.paths);
        QCOMPARE(firm.bytes(kAdjustment), "2.5," + kDelayBytes + "\r\n");
        QCOMPARE(readDelay(firm.paths), 2.5);
        firm.put(kAdjustment, QByteArray());
        ensureDelaySetting(firm.paths);
        QCOMPARE(firm.bytes(kAdjustment), "4," + kDelayBytes + "\r\n");
        QCOMPARE(firm.files(), QStringList{kAdjustment});
    }

    // Leaving an invoice edit without posting brings back the journal and the
    // warehouse's stock file as they were when the edit began.
    void editBackupsRestored_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::newRow("plain name") << "sklad.2";
        QTest::newRow("cyrillic name with blanks") << u"Склад на Мира.3"_s;
    }
    void editBackupsRestored()
    {
        QFETCH(QString, warehouse);
        Firm firm;
        const QString stock = u"vorna/vorna/"_s + warehouse;
        const QByteArray journalBefore(" 3, 4,12-10-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n"
                                       " 3, 5,12-11-2026, 1, 7, 2, 3, 9,0, 0, 0, 20\r\n"
                                       " 3, 6,12-11-2026, 1, 8, 2, 1, 9,0, 0, 0, 20\r\n");
        const QByteArray stockBefore(" 4, 1211,12-01-2026, 1, 7, 8, 10, 11, 12, 10, 2,0, 0, 0, 20\r\n"
                                     " 4, 1212,12-02-2026, 1, 8, 8, 10, 11, 12, 10, 9,0, 0, 0, 20\r\n");
        firm.put(kJournal, journalBefore);
        firm.put(stock, stockBefore);
        saveEditBackups(firm.paths, warehouse);
        QCOMPARE(firm.bytes(QStringLiteral("vorna/n.bak")), journalBefore);
        QCOMPARE(firm.bytes(QStringLiteral("vorna/s.bak")), crlf({warehouse}) + stockBefore);

        // The edit takes invoice 5 out and gives its 3 pieces back to the lots.
        rewriteJournal(firm.path(kJournal), firm.path(QStringLiteral("vorna/wwod.vrd")),
                       [](JournalLine &l) { return l.number != 5; });
        rewriteStockFile(firm.path(stock), firm.path(QStringLiteral("vorna/wwod.vrd")), [](StockLot &l) {
            if (l.goods == 7)
                l.remaining += 3;
            return true;
        });
        QVERIFY(firm.bytes(kJournal) != journalBefore);
        QVERIFY(firm.bytes(stock) != stockBefore);

        QVERIFY(restoreEditBackups(firm.paths));
        QCOMPARE(firm.bytes(kJournal), journalBefore);
        QCOMPARE(firm.bytes(stock), stockBefore);
        QCOMPARE(firm.files(), (QStringList{kJournal, stock}));
        // Nothing left to restore a second time.
        QVERIFY(!restoreEditBackups(firm.paths));
        QCOMPARE(firm.bytes(kJournal), journalBefore);
    }

    // A stock file that cannot be read gives no backup: restoring one made
    // of the name alone would empty the warehouse.
    void unreadableStockFileGivesNoBackup()
    {
        Firm firm;
        const QByteArray journal(" 3, 5,12-11-2026, 1, 7, 2, 3, 9,0, 0, 0, 20\r\n");
        firm.put(kJournal, journal);
        QVERIFY(QDir(firm.paths.work).mkpath(QStringLiteral("vorna/vorna/sklad.2")));
        QVERIFY_THROWS_EXCEPTION(StoreError, saveEditBackups(firm.paths, QStringLiteral("sklad.2")));
        QVERIFY(!firm.exists(QStringLiteral("vorna/s.bak")));
        QVERIFY(!firm.exists(QStringLiteral("vorna/s.bak.new")));
        QCOMPARE(firm.bytes(kJournal), journal);
    }

    // The first line of s.bak names a stock file; any other place is refused
    // and nothing is written.
    void backupThatNamesAnotherPlace_data()
    {
        QTest::addColumn<QString>("firstLine"); // "{work}" stands for the firm directory
        QTest::newRow("parent directory") << "../klient.vrd";
        QTest::newRow("absolute path") << "{work}/outside.1";
        QTest::newRow("backslash") << "..\\klient.vrd";
        QTest::newRow("empty") << "";
        QTest::newRow("warehouse directory's parent") << "..";
        QTest::newRow("warehouse directory itself") << ".";
    }
    void backupThatNamesAnotherPlace()
    {
        QFETCH(QString, firstLine);
        Firm firm;
        firstLine.replace(u"{work}"_s, firm.paths.work);
        const QByteArray klient = crlf({u"Иванов, 4"_s});
        const QByteArray journal(" 3, 5,12-11-2026, 1, 7, 2, 3, 9,0, 0, 0, 20\r\n");
        firm.put(QStringLiteral("vorna/klient.vrd"), klient);
        firm.put(kJournal, journal);
        firm.put(QStringLiteral("vorna/n.bak"), QByteArray());
        firm.put(QStringLiteral("vorna/s.bak"), crlf({firstLine, u"lot"_s}));
        QVERIFY_THROWS_EXCEPTION(StoreError, restoreEditBackups(firm.paths));
        QCOMPARE(firm.bytes(QStringLiteral("vorna/klient.vrd")), klient);
        QCOMPARE(firm.bytes(kJournal), journal);
        QCOMPARE(firm.files(), (QStringList{u"vorna/klient.vrd"_s, u"vorna/n.bak"_s, kJournal, u"vorna/s.bak"_s}));
    }
};

class TestConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readAndWriteBack_data()
    {
        QTest::addColumn<QByteArray>("content"); // Firm::kNoFile: no file
        QTest::addColumn<QStringList>("values");  // values 1..4
        QTest::addColumn<int>("language");        // -1: unreadable
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QByteArray>("written"); // what writeConfig gives back

        const QStringList five{u"Ab3$kL9#pQ"_s, u"Рога и копыта"_s, u"12-11-2026"_s, u"125. 37"_s};
        const QByteArray firm = "\xd0\xee\xe3\xe0 \xe8 \xea\xee\xef\xfb\xf2\xe0";
        const QByteArray normal = "Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n125. 37\r\n 1\r\n";
        QTest::newRow("five values") << normal << five << 1 << true << normal;
        QTest::newRow("blanks around values dropped")
            << QByteArray("  Ab3$kL9#pQ \t\r\n  " + firm + "  \r\n 12-11-2026\r\n 125. 37 \r\n2") << five << 2 << true
            << QByteArray("Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n125. 37\r\n 2\r\n");
        QTest::newRow("counter zero, language 0")
            << QByteArray("Ab3$kL9#pQ\r\nF\r\n01-02-2025\r\n0\r\n0\r\n")
            << QStringList{u"Ab3$kL9#pQ"_s, u"F"_s, u"01-02-2025"_s, u"0"_s} << 0 << true
            << QByteArray("Ab3$kL9#pQ\r\nF\r\n01-02-2025\r\n0\r\n 0\r\n");
        QTest::newRow("unreadable value 5 is written back empty")
            << QByteArray("Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n125. 37\r\nx\r\n") << five << -1 << true
            << QByteArray("Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n125. 37\r\n\r\n");
        QTest::newRow("value 5 that is no language")
            << QByteArray("Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n125. 37\r\n 7\r\n") << five << -1 << true
            << QByteArray("Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n125. 37\r\n\r\n");
        QTest::newRow("short file") << QByteArray("Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n")
                                    << QStringList{u"Ab3$kL9#pQ"_s, u"Рога и копыта"_s, u"12-11-2026"_s, QString()}
                                    << -1 << false
                                    << QByteArray("Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n\r\n\r\n");
        QTest::newRow("four values") << QByteArray("Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n125. 37\r\n") << five
                                     << -1 << false
                                     << QByteArray("Ab3$kL9#pQ\r\n" + firm + "\r\n12-11-2026\r\n125. 37\r\n\r\n");
        QTest::newRow("an empty value keeps the others in place")
            << QByteArray("Ab3$kL9#pQ\r\n\r\n12-11-2026\r\n125. 37\r\n 1\r\n")
            << QStringList{u"Ab3$kL9#pQ"_s, QString(), u"12-11-2026"_s, u"125. 37"_s} << 1 << true
            << QByteArray("Ab3$kL9#pQ\r\n\r\n12-11-2026\r\n125. 37\r\n 1\r\n");
        QTest::newRow("empty file") << QByteArray() << QStringList(4, QString()) << -1 << false
                                    << QByteArray("\r\n\r\n\r\n\r\n\r\n");
        QTest::newRow("missing file") << QByteArray(Firm::kNoFile) << QStringList(4, QString()) << -1 << false
                                      << QByteArray("\r\n\r\n\r\n\r\n\r\n");
    }
    void readAndWriteBack()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, values);
        QFETCH(int, language);
        QFETCH(bool, complete);
        QFETCH(QByteArray, written);
        Firm firm;
        firm.putUnlessNoFile(QStringLiteral("vorna.cnf"), content);
        bool wasComplete = !complete;
        const Config c = readConfig(firm.paths, &wasComplete);
        QCOMPARE(wasComplete, complete);
        QCOMPARE((QStringList{c.password, c.firmName, c.workingDate, c.seriesCounter}), values);
        QCOMPARE(c.languageRead, language >= 0);
        QCOMPARE(c.languageIndex, std::max(language, 0));
        QCOMPARE(firm.exists(QStringLiteral("vorna.cnf")), content != Firm::kNoFile);
        writeConfig(firm.paths, c);
        QCOMPARE(firm.bytes(QStringLiteral("vorna.cnf")), written);
        QCOMPARE(firm.files(), QStringList{u"vorna.cnf"_s});
    }

    void malformedConfiguration_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("line"); // 0: well formed
        QTest::newRow("well formed") << QByteArray("Ab3$kL9#pQ\r\nF\r\n01-02-2025\r\n0\r\n 0\r\n") << qint64(0);
        QTest::newRow("comma in the firm name")
            << QByteArray("Ab3$kL9#pQ\r\nF, G\r\n01-02-2025\r\n0\r\n 0\r\n") << qint64(2);
        QTest::newRow("short") << QByteArray("Ab3$kL9#pQ\r\nF\r\n") << qint64(2);
        QTest::newRow("four values, no language") << QByteArray("Ab3$kL9#pQ\r\nF\r\n01-02-2025\r\n0\r\n") << qint64(0);
    }
    void malformedConfiguration()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, line);
        Firm firm;
        firm.put(QStringLiteral("vorna.cnf"), content);
        std::optional<Malformed> malformed;
        readConfig(firm.paths, nullptr, &malformed);
        QCOMPARE(malformed ? malformed->line : 0, line);
        if (malformed)
            QCOMPARE(malformed->file, firm.paths.config());
        // A reader that goes on from it, or a rewrite, refuses it.
        qint64 refusedAt = 0;
        try {
            readSoundConfig(firm.paths);
        } catch (const MalformedFile &damage) {
            refusedAt = damage.where().line;
        }
        QCOMPARE(refusedAt, line);
        bool rewritten = false;
        try {
            rewritten = rewriteConfig(firm.paths, u"F"_s, [](Config &c) { c.workingDate = u"12-11-2026"_s; });
        } catch (const MalformedFile &) {
            // refused: the bytes are compared below
        }
        QCOMPARE(rewritten, line == 0 && content.count('\n') == 5);
        if (line != 0)
            QCOMPARE(firm.bytes(QStringLiteral("vorna.cnf")), content);
    }

    void languageWrittenAsANumber_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("line5");
        QTest::newRow("Russian") << 0 << QByteArray(" 0");
        QTest::newRow("Ukrainian") << 1 << QByteArray(" 1");
        QTest::newRow("Belarusian") << 2 << QByteArray(" 2");
    }
    void languageWrittenAsANumber()
    {
        QFETCH(int, language);
        QFETCH(QByteArray, line5);
        Firm firm;
        Config c;
        c.password = u"0123456789"_s;
        c.firmName = u"Фирма"_s;
        c.workingDate = u"12-11-2026"_s;
        c.seriesCounter = seriesCounterText({125, 37});
        c.languageIndex = language;
        writeConfig(firm.paths, c);
        QCOMPARE(firm.bytes(QStringLiteral("vorna.cnf")),
                 "0123456789\r\n\xd4\xe8\xf0\xec\xe0\r\n12-11-2026\r\n 125. 37\r\n" + line5 + "\r\n");
        const Config back = readConfig(firm.paths);
        QCOMPARE(back.languageIndex, language);
        QCOMPARE(nextMainNumber(parseSeriesCounter(back.seriesCounter)), 126.0);
        QCOMPARE(nextSecondNumber(parseSeriesCounter(back.seriesCounter)), -38.0);
    }
};

VORNA_TEST(TestSmallFiles)
VORNA_TEST(TestConfig)
#include "test_smallfiles.moc"
