// The start-up steps on small firm directories: the configuration probe, the
// session marker, the defaults, the catalogue upgrade and clean-up, the
// stock and journal copies, the series counter and the January greeting.
#include "desk/texttable.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "shell/startup.h"
#include "startupfixture.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/sessionfiles.h"
#include "store/stock.h"

#include <QScopeGuard>

using namespace shell;
using namespace desk;
using namespace startuptest;

namespace {

QStringList goodsRecord(const QString &name, int code, const QString &line4)
{
    return {name, QStringLiteral(" %1,00-00-0000").arg(code), QStringLiteral("Завод"), line4, QString(),
            QStringLiteral("шт.")};
}

// Two of goods 1 at 10 sold to client 1.
store::JournalLine journalLine(double number, const QString &date)
{
    return store::testing::sale(1, number, date, 1, 1, 1, 2, 10);
}

// Lot 7 of supplier 1 of 3 February 2025, bought at 100, sold at 120.
store::StockLot lot(double goods, double received, double remaining)
{
    return store::testing::lot(1, 7, QStringLiteral("02-03-2025"), 1, goods, 100, 120, 0, 0, received, remaining);
}

// The warehouse list of the main window as the start-up consults it.
std::optional<QStringList> warehousesOf(const store::Paths &paths) { return store::warehouseFiles(paths); }

} // namespace

class TestStartupSteps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<bool>("startupOnly");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nothing") << QStringList{"vornadesk"} << "" << false << false;
        QTest::newRow("directory") << QStringList{"vornadesk", "--dir", "/tmp/firm"} << "/tmp/firm" << false << false;
        QTest::newRow("directory with =") << QStringList{"vornadesk", "--dir=/tmp/firm"} << "/tmp/firm" << false << false;
        QTest::newRow("caller's argument") << QStringList{"vornadesk", "/Рога и копыта/1", "--dir", "x"} << "x" << false
                                           << false;
        QTest::newRow("caller's argument, no access") << QStringList{"vornadesk", "/Фирма/"} << "" << false << false;
        QTest::newRow("start-up only") << QStringList{"vornadesk", "--startup-only", "--dir", "x"} << "x" << true
                                       << false;
        QTest::newRow("from the desktop's menu") << QStringList{"vornadesk", "--home-firm", "--startup-only"}
                                                 << QDir::home().filePath(QStringLiteral("vornadesk")) << true << false;
        QTest::newRow("caller's form not first") << QStringList{"vornadesk", "--dir", "x", "/a/b"} << "x" << false
                                                 << true;
        QTest::newRow("three parts") << QStringList{"vornadesk", "/a/b/c"} << "" << false << true;
        QTest::newRow("unknown option") << QStringList{"vornadesk", "--fast"} << "" << false << true;
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, directory);
        QFETCH(bool, startupOnly);
        QFETCH(bool, refused);
        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(line.directory, directory);
        QCOMPARE(line.startupOnly, startupOnly);
        QCOMPARE(!line.error.isEmpty(), refused);
    }

    void emptyConfigurationIsAFirstRun()
    {
        Firm firm;
        QVERIFY(!normaliseConfig(firm.paths, app().session));
        QVERIFY(takeEmptyConfig(firm.paths));
        QVERIFY(!QFile::exists(firm.work(u"vorna.cnf")));
    }

    void configurationIsNormalised_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<int>("language");
        QTest::newRow("blanks around values")
            << QStringList{"  ABCDEFGHIJ ", " Фирма ", "03-01-2025", " 12. 3", " 1"}
            << QStringList{"ABCDEFGHIJ", "Фирма", "03-01-2025", "12. 3", " 1"} << 1;
        QTest::newRow("unreadable fifth value")
            << QStringList{"ABCDEFGHIJ", "Фирма", "03-01-2025", "0", "x"}
            << QStringList{"ABCDEFGHIJ", "Фирма", "03-01-2025", "0", ""} << 0;
        QTest::newRow("no fifth value") << QStringList{"ABCDEFGHIJ", "Фирма", "03-01-2025", "0"}
                                        << QStringList{"ABCDEFGHIJ", "Фирма", "03-01-2025", "0", ""} << 0;
        // A damaged file is left as it is (the start-up steps name it).
        QTest::newRow("short file") << QStringList{"ABCDEFGHIJ", "Фирма"} << QStringList{"ABCDEFGHIJ", "Фирма"} << 0;
        QTest::newRow("a value with a comma") << QStringList{"ABCDEFGHIJ", "Фирма, вторая", "03-01-2025", "0", " 1"}
                                              << QStringList{"ABCDEFGHIJ", "Фирма, вторая", "03-01-2025", "0", " 1"} << 1;
    }
    void configurationIsNormalised()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, written);
        QFETCH(int, language);
        Firm firm;
        putLines(firm.work(u"vorna.cnf"), lines);
        QVERIFY(normaliseConfig(firm.paths, app().session));
        QCOMPARE(readLines(firm.work(u"vorna.cnf")), written);
        QCOMPARE(app().session.languageIndex, language);
        QVERIFY(!takeEmptyConfig(firm.paths));
    }

    void freeMarkerIsClaimedWithoutAQuestion()
    {
        Firm firm;
        platform::ScopedDialogs dialogs;
        QVERIFY(claimSessionMarker(firm.paths));
        QCOMPARE(readLines(firm.work(u"pusk")), QStringList{"111111"});
        QCOMPARE(dialogs->asked().size(), 0);
    }

    void busyMarkerAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("yes") << int(platform::Answer::Yes) << true;
        QTest::newRow("no") << int(platform::Answer::No) << false;
    }
    void busyMarkerAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        Firm firm;
        putLines(firm.work(u"pusk"), {"crashed"});
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"),
                            .text = QStringLiteral("База данных занята! Если Вы уверены, что это не так, нажмите <Да>\n"
                                                   "Запустить программу ?"),
                            .buttons = platform::Buttons::YesNo,
                            .defaultButton = platform::Answer::No},
                           platform::Answer(answer));
        QCOMPARE(claimSessionMarker(firm.paths), goesOn);
        QCOMPARE(readLines(firm.work(u"pusk")), QStringList{goesOn ? "111111" : "crashed"});
    }

    void startupLogLine()
    {
        Firm firm;
        openStartupLog(firm.paths);
        QVERIFY(QFileInfo(firm.paths.warehouseDir()).isDir());
        const QStringList lines = readLines(firm.work(u"protokol.txt"));
        QCOMPARE(lines, QStringList{"03-14-2025 09:30:00 Старт"});
    }

    void missingDefaultsAreWritten()
    {
        Firm firm;
        QDir().mkpath(firm.paths.warehouseDir());
        putLines(firm.data(u"klient.vrd"), {"Иванов, 3", "Петров, 1"});
        putLines(firm.data(u"firmkl.vrd"), QStringList{" 1 "} + QStringList(17, QString()));
        writeMissingDefaults(firm.paths);
        writeFirmDetailsDefaults(firm.paths);
        writeArchiveBatch(firm.paths);
        QCOMPARE(readLines(firm.data(u"adjustment.vrd")), QStringList{"4,Время задержки при выборе из списка"});
        QCOMPARE(readLines(firm.data(u"gashprih.vrd")), QStringList{"0,00-00-0000,0,00-00-0000,0"});
        QCOMPARE(readLines(firm.data(u"gashrash.vrd")), QStringList{"0,00-00-0000,0,00-00-0000,0"});
        QCOMPARE(readLines(firm.data(u"setprn.vrd")), QStringList(6, "10,0,0,65,1,Courier New Cyr"));
        QCOMPARE(readLines(firm.data(u"firma.vrd")),
                 (QStringList{"ИНН фирмы", "Банк фирмы", "Номер счета", "БИК", "Кор счет", "Адрес фирмы"}));
        QCOMPARE(readLines(firm.work(u"Создать архив на диске A.bat")), QStringList{"RAR a -r A:\\~00 vorna\\*"});
        const QStringList details = readLines(firm.data(u"firmkl.vrd"));
        QCOMPARE(details.size(), 36); // client 3 got its record after the one of client 1
        QCOMPARE(details[18].trimmed(), QStringLiteral("3"));
    }

    void filesWithContentKeepIt()
    {
        Firm firm;
        QDir().mkpath(firm.paths.warehouseDir());
        const QStringList own{"7,Время задержки при выборе из списка"};
        putLines(firm.data(u"adjustment.vrd"), own);
        putLines(firm.data(u"gashprih.vrd"), {"5,01-02-2025,100,01-03-2025,1"});
        putLines(firm.data(u"firma.vrd"), {"7701"});
        writeMissingDefaults(firm.paths);
        writeFirmDetailsDefaults(firm.paths);
        QCOMPARE(readLines(firm.data(u"adjustment.vrd")), own);
        QCOMPARE(readLines(firm.data(u"gashprih.vrd")), QStringList{"5,01-02-2025,100,01-03-2025,1"});
        QCOMPARE(readLines(firm.data(u"firma.vrd")), QStringList{"7701"});
    }

    void oldCatalogueIsUpgradedOnce()
    {
        Firm firm;
        putLines(firm.data(u"towar.vrd"), goodsRecord("Болт", 1, "0,20,0.1") + goodsRecord("Гайка", 2, "0,20,0.05"));
        QVERIFY(upgradeCatalogue(firm.paths));
        const QStringList upgraded = readLines(firm.data(u"towar.vrd"));
        QCOMPARE(upgraded.size(), 12);
        QCOMPARE(upgraded[3], QStringLiteral("0,20,0.1,Без группы,0"));
        QCOMPARE(upgraded[9], QStringLiteral("0,20,0.05,Без группы,0"));
        QCOMPARE(upgraded[0], QStringLiteral("Болт"));
        QVERIFY(!upgradeCatalogue(firm.paths));
        QCOMPARE(readLines(firm.data(u"towar.vrd")), upgraded);
        QCOMPARE(protocolMessages(firm.paths), QStringList{" Исправляем файл товара (добавлена группа товаров)"});
        QVERIFY(!QFile::exists(firm.data(u"towar")));
        store::GoodsTable table;
        loadGoods(firm.paths, table);
        QCOMPARE(table.rows.size(), 2);
        QCOMPARE(table.rows[1].group, QStringLiteral("Без группы"));
        QCOMPARE(table.rows[1].perPackage, 0.0);
    }

    void upgradeLeavesBlankLinesAfterTheLastRecord()
    {
        Firm firm;
        putLines(firm.data(u"towar.vrd"), goodsRecord("Болт", 1, "0,20,0.1") + QStringList{"", "", "", "", ""});
        QVERIFY(upgradeCatalogue(firm.paths));
        const QStringList upgraded = readLines(firm.data(u"towar.vrd"));
        QCOMPARE(upgraded.mid(0, 6), goodsRecord("Болт", 1, "0,20,0.1,Без группы,0"));
        for (const QString &line : upgraded.mid(6))
            QCOMPARE(line, QString());
        cleanCatalogue(firm.paths);
        sortCatalogueAtStart(firm.paths);
        store::GoodsTable table;
        loadGoods(firm.paths, table);
        QCOMPARE(table.rows.size(), 1);
        QCOMPARE(table.rows[0].group, QStringLiteral("Без группы"));
    }

    // A catalogue of the old form with one record out of step (a stray
    // line in the first record) is refused whole, with its line: nothing is
    // written, and no group lands on the makers' lines.
    void upgradeRefusesACatalogueOutOfStep_data()
    {
        QTest::addColumn<QStringList>("catalogue");
        QTest::addColumn<int>("line");
        const QStringList bolt = goodsRecord("Болт", 1, "0,20,0.1"), nut = goodsRecord("Гайка", 2, "0,20,0.05");
        QTest::newRow("a stray line in the first record")
            << (QStringList{bolt[0], bolt[1], bolt[2], bolt[3], QStringLiteral("лишняя строка"), bolt[4], bolt[5]} + nut)
            << 8;
        QTest::newRow("a code that is no number") << (bolt + goodsRecord("Гайка", 2, "0,20,0.05").replaceInStrings(" 2,", "x,"))
                                                  << 8;
        QTest::newRow("a record cut short") << (bolt + nut.mid(0, 4)) << 10;
    }
    void upgradeRefusesACatalogueOutOfStep()
    {
        QFETCH(QStringList, catalogue);
        QFETCH(int, line);
        Firm firm;
        putLines(firm.data(u"towar.vrd"), catalogue);
        const QByteArray before = readBytes(firm.data(u"towar.vrd"));
        try {
            upgradeCatalogue(firm.paths);
            QFAIL("the catalogue out of step was upgraded");
        } catch (const store::MalformedFile &damage) {
            QCOMPARE(damage.where().line, qint64(line));
        }
        QCOMPARE(readBytes(firm.data(u"towar.vrd")), before);
        QVERIFY(!QFile::exists(firm.data(u"towar")));
    }

    void emptyCatalogueIsLeftAlone()
    {
        Firm firm;
        QDir().mkpath(firm.paths.dataDir());
        QVERIFY(!upgradeCatalogue(firm.paths));
        cleanCatalogue(firm.paths);
        sortCatalogueAtStart(firm.paths);
        QCOMPARE(QFileInfo(firm.data(u"towar.vrd")).size(), 0);
        QCOMPARE(protocolMessages(firm.paths), QStringList());
    }

    void goodsNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("tail after bracket") << "Болт (М6) оцинк." << "Болт (М6)";
        QTest::newRow("empty brackets") << "Гайка ()" << "Гайка ";
        QTest::newRow("no closing bracket") << "Шайба (М8" << "Шайба (М8";
        QTest::newRow("plain") << "Винт" << "Винт";
        QTest::newRow("two brackets") << "Шуруп (3) (5)" << "Шуруп (3)";
        QTest::newRow("closing before opening") << "Ключ) (" << "Ключ)";
    }
    void goodsNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, cleaned);
        QCOMPARE(cleanGoodsName(name), cleaned);
    }

    void catalogueNamesAreCleanedAndSorted()
    {
        Firm firm;
        putLines(firm.data(u"towar.vrd"), goodsRecord("Болт (М6) оцинк.", 1, " 0, 20, 0,Крепёж, 0")
                                              + goodsRecord("Анкер", 2, " 0, 20, 0,Крепёж, 0")
                                              + goodsRecord("Гайка ()", 3, " 0, 20, 0,Белое, 0"));
        cleanCatalogue(firm.paths);
        sortCatalogueAtStart(firm.paths);
        store::GoodsTable table;
        table.maxCode = 9; // goods added earlier in the session keep their codes free
        loadGoods(firm.paths, table);
        QStringList names;
        for (const store::GoodsRecord &g : table.rows)
            names << g.name;
        QCOMPARE(names, (QStringList{"Гайка ", "Анкер", "Болт (М6)"}));
        QCOMPARE(table.maxCode, qint64(9));
        QVERIFY(table.find(1));
        QCOMPARE(protocolMessages(firm.paths), QStringList());
    }

    void negativeRemainderComesBackAsZero()
    {
        Firm firm;
        putLines(firm.stock(u"Склад.1"), {store::stockLotLine(lot(1, 5, -2)), store::stockLotLine(lot(2, 10, 4))});
        copyStockAndJournal(firm.paths, {QStringLiteral("Склад.1")}, store::NegativeRemainders::BecomeZero);
        const QVector<store::StockLot> lots = store::readStockFile(firm.stock(u"Склад.1"));
        QCOMPARE(lots.size(), 2);
        QCOMPARE(lots[0].remaining, 0.0);
        QCOMPARE(lots[0].received, 5.0);
        QCOMPARE(lots[1].remaining, 4.0);
        QVERIFY(!QFile::exists(firm.data(u"~Склад.1")));
    }

    void archivedLinesComeBackInFront()
    {
        Firm firm;
        const QString archived = store::stockLotLine(lot(9, 3, 3));
        putLines(firm.data(u"~Склад.1"), {archived});
        putLines(firm.stock(u"Склад.1"), {store::stockLotLine(lot(1, 5, 5))});
        putLines(firm.data(u"~naklout.vrd"), {store::journalLineText(journalLine(1, "12-30-2024"))});
        putLines(firm.data(u"naklout.vrd"), {store::journalLineText(journalLine(2, "01-05-2025"))});
        const store::JournalSummary summary =
            copyStockAndJournal(firm.paths, {QStringLiteral("Склад.1")}, store::NegativeRemainders::BecomeZero, QDate(2025, 3, 14));
        QCOMPARE(readLines(firm.stock(u"Склад.1")), (QStringList{archived, store::stockLotLine(lot(1, 5, 5))}));
        QCOMPARE(readLines(firm.data(u"naklout.vrd")),
                 (QStringList{store::journalLineText(journalLine(1, "12-30-2024")),
                              store::journalLineText(journalLine(2, "01-05-2025"))}));
        QVERIFY(!QFile::exists(firm.data(u"~Склад.1")));
        QVERIFY(!QFile::exists(firm.data(u"~naklout.vrd")));
        // The counter is of the journal as it was: the archived line is not counted.
        QCOMPARE(store::seriesCounterText(summary.counter), QStringLiteral(" 2. 0"));
        QCOMPARE(summary.lastDate, QStringLiteral("01-05-2025"));
    }

    void partialArchiveGoesAndArchivesStay()
    {
        Firm firm;
        QDir().mkpath(firm.paths.archiveDir());
        putLines(firm.paths.archive(5), {QStringLiteral("whole")});
        putLines(firm.paths.archive(6) + QStringLiteral(".aB3xYz"), {QStringLiteral("half")});
        putLines(firm.paths.inWork(u"arhiw/notes.txt"), {QStringLiteral("mine")});
        removePartialArchives(firm.paths);
        QCOMPARE(QDir(firm.paths.archiveDir()).entryList(QDir::Files), (QStringList{"notes.txt", "~05.zip"}));
    }

    void failedCopyKeepsArchivedLines()
    {
        // A copy that cannot be made (here a stock file is a directory)
        // leaves every file as it was: the archived lines of the other stock
        // file and of the journal where they were.
        Firm firm;
        const QStringList archived{store::stockLotLine(lot(9, 3, 3))};
        const QStringList archivedSale{store::journalLineText(journalLine(1, "12-30-2024"))};
        putLines(firm.data(u"~Склад.1"), archived);
        putLines(firm.stock(u"Склад.1"), {store::stockLotLine(lot(1, 5, 5))});
        putLines(firm.data(u"~naklout.vrd"), archivedSale);
        QDir().mkpath(firm.stock(u"Склад.2/inside"));
        QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                 copyStockAndJournal(firm.paths, {QStringLiteral("Склад.1"), QStringLiteral("Склад.2")},
                                                     store::NegativeRemainders::BecomeZero));
        QCOMPARE(readLines(firm.data(u"~Склад.1")), archived);
        QCOMPARE(readLines(firm.stock(u"Склад.1")), QStringList{store::stockLotLine(lot(1, 5, 5))});
        QCOMPARE(readLines(firm.data(u"~naklout.vrd")), archivedSale);
        QCOMPARE(QDir(firm.data(QString())).entryList(QDir::Files), (QStringList{QStringLiteral("~naklout.vrd"), QStringLiteral("~Склад.1")}));
    }

    void seriesCounterAndGreeting_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QList<double>>("numbers");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("value4");
        QTest::addColumn<bool>("greeting");
        QTest::newRow("last year only, 15 January") << QStringList{"11-02-2024", "12-20-2024"} << QList<double>{4, 9}
                                                    << QDate(2025, 1, 15) << "0" << true;
        QTest::newRow("last year only, 15 February") << QStringList{"11-02-2024", "12-20-2024"}
                                                     << QList<double>{4, 9} << QDate(2025, 2, 15) << " 0. 0" << false;
        QTest::newRow("5, 12 and -3 this year")
            << QStringList{"12-30-2024", "02-01-2025", "02-03-2025", "02-04-2025"} << QList<double>{40, 5, 12, -3}
            << QDate(2025, 3, 1) << " 12. 3" << false;
        QTest::newRow("this year in January") << QStringList{"01-03-2025"} << QList<double>{-2}
                                              << QDate(2025, 1, 15) << " 0. 2" << false;
        QTest::newRow("empty journal in January") << QStringList{} << QList<double>{} << QDate(2025, 1, 20) << "0"
                                                  << true;
        QTest::newRow("empty journal in March") << QStringList{} << QList<double>{} << QDate(2025, 3, 20)
                                                << " 0. 0" << false;
    }
    void seriesCounterAndGreeting()
    {
        QFETCH(QStringList, dates);
        QFETCH(QList<double>, numbers);
        QFETCH(QDate, today);
        QFETCH(QString, value4);
        QFETCH(bool, greeting);
        Firm firm(today);
        firm.configure(QStringLiteral(" 99. 99"));
        QStringList journal;
        for (int i = 0; i < dates.size(); ++i)
            journal << store::journalLineText(journalLine(numbers[i], dates[i]));
        putLines(firm.data(u"naklout.vrd"), journal);
        putLines(firm.stock(u"Склад.1"), {});

        platform::ScopedDialogs dialogs;
        if (greeting)
            dialogs->expectAsk({.title = QStringLiteral("Одну минутку !"),
                                .text = QStringLiteral("Наступил новый %1 год.\nПримите наши поздравления и пожелания\n"
                                                       "всяческих благ и успехов !\n")
                                            .arg(today.year()),
                                .buttons = platform::Buttons::Ok,
                                .icon = platform::Icon::Information,
                                .systemModal = true},
                               platform::Answer::Ok);
        QCOMPARE(runStartupSteps(app(), [&] { return warehousesOf(firm.paths); }), StartupResult::Done);
        const QStringList config = readLines(firm.work(u"vorna.cnf"));
        QCOMPARE(config.size(), 5);
        QCOMPARE(config[3], value4);
        QCOMPARE(config[2], store::fileDate(today));
    }

    // An edit of a posted invoice that a crash cut short: with its edit
    // record the start-up puts the invoice back as it stood before the edit
    // and the edit's files go. Without the record (an edit of an older
    // version of the program) or with a damaged one nothing is guessed: the
    // files stay, and the operator learns which of them hold the invoice.
    void interruptedEdit_data()
    {
        QTest::addColumn<QStringList>("record"); // empty: none
        QTest::addColumn<bool>("restored");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("shown"); // empty: as told (in Russian)
        const QStringList record{"VORNA EDIT 1",
                                 "IzmRas",
                                 "Склад.1",
                                 " 3, 5,03-02-2025, 1",
                                 "taken 1",
                                 "0",
                                 " 3, 5,03-02-2025, 1, 1, 1, 4, 12,0, 0, 0, 20",
                                 "given 1",
                                 "0",
                                 " 4, 1,02-01-2025, 1, 1, 8, 10, 11, 12, 10, 6,0, 0, 0, 20",
                                 " 4, 1,02-01-2025, 1, 1, 8, 10, 11, 12, 10, 10,0, 0, 0, 20",
                                 "end"};
        QTest::newRow("record") << record << true
                                << QStringLiteral("Правка накладной № 5 от 02-03-2025 была прервана; накладная "
                                                  "возвращена в журнал как была, ее товар снова снят со склада Склад.1.")
                                << 0 << QString();
        QTest::newRow("record, Belarusian")
            << record << true
            << QStringLiteral("Правка накладной № 5 от 02-03-2025 была прервана; накладная "
                              "возвращена в журнал как была, ее товар снова снят со склада Склад.1.")
            << 2
            << QStringLiteral("Праўка накладной № 5 ад 02-03-2025 была перапынена; накладная вернута ў журнал "
                              "як была, яе тавар зноў зняты са склада Склад.1.");
        const QString noRecord = QStringLiteral("Найдены файлы незаконченной правки накладной без ее записи: vorna/wwod1.vrd, "
                                                "vorna/n.bak, vorna/s.bak. Накладная не восстановлена; ее копия в этих файлах.");
        QTest::newRow("no record") << QStringList() << false << noRecord << 0 << QString();
        QTest::newRow("no record, Ukrainian")
            << QStringList() << false << noRecord << 1
            << QStringLiteral("Знайдено файли незакiнченої правки накладної без її запису: vorna/wwod1.vrd, "
                              "vorna/n.bak, vorna/s.bak. Накладну не вiдновлено; її копiя в цих файлах.");
        QTest::newRow("record cut short")
            << record.mid(0, 5) << false
            << QStringLiteral("Запись правки накладной %1 повреждена, строка 6: запись кончается раньше "
                              "своего конца. Прерванная правка накладной не восстановлена; копия накладной в "
                              "файлах: vorna/izm.vrd, vorna/wwod1.vrd, vorna/n.bak, vorna/s.bak.")
            << 0 << QString();
        QTest::newRow("record cut short, Ukrainian")
            << record.mid(0, 5) << false
            << QStringLiteral("Запись правки накладной %1 повреждена, строка 6: запись кончается раньше "
                              "своего конца. Прерванная правка накладной не восстановлена; копия накладной в "
                              "файлах: vorna/izm.vrd, vorna/wwod1.vrd, vorna/n.bak, vorna/s.bak.")
            << 1
            << QStringLiteral("Запис правки накладної %1 пошкоджено, рядок 6. Перервану правку накладної не "
                              "вiдновлено; копiя накладної у файлах: vorna/izm.vrd, vorna/wwod1.vrd, vorna/n.bak, "
                              "vorna/s.bak.");
    }
    void interruptedEdit()
    {
        QFETCH(QStringList, record);
        QFETCH(bool, restored);
        QFETCH(QString, told);
        QFETCH(int, language);
        QFETCH(QString, shown);
        Firm firm;
        firm.configure();
        app().session.languageIndex = language;
        const auto russianAgain = qScopeGuard([] { app().session.languageIndex = 0; });
        if (told.contains(u"%1")) {
            told = told.arg(QDir::toNativeSeparators(firm.data(u"izm.vrd")));
            shown = shown.isEmpty() ? shown : shown.arg(QDir::toNativeSeparators(firm.data(u"izm.vrd")));
        }
        const QString invoice = QStringLiteral(" 3, 5,03-02-2025, 1, 1, 1, 4, 12,0, 0, 0, 20");
        const QString lot6 = QStringLiteral(" 4, 1,02-01-2025, 1, 1, 8, 10, 11, 12, 10, 6,0, 0, 0, 20");
        const QString lot10 = QStringLiteral(" 4, 1,02-01-2025, 1, 1, 8, 10, 11, 12, 10, 10,0, 0, 0, 20");
        putLines(firm.data(u"naklout.vrd"), {});
        putLines(firm.stock(u"Склад.1"), {lot10});
        putLines(firm.data(u"wwod1.vrd"), {invoice});
        putLines(firm.data(u"n.bak"), {invoice});
        putLines(firm.data(u"s.bak"), {"Склад.1", lot6});
        if (!record.isEmpty())
            putLines(firm.data(u"izm.vrd"), record);

        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = desk::text(language, desk::Text::Attention),
                            .text = shown.isEmpty() ? told : shown,
                            .buttons = platform::Buttons::Ok,
                            .icon = platform::Icon::Information},
                           platform::Answer::Ok);
        QCOMPARE(runStartupSteps(app(), [&] { return warehousesOf(firm.paths); }), StartupResult::Done);
        QCOMPARE(readLines(firm.data(u"naklout.vrd")), restored ? QStringList{invoice} : QStringList());
        QCOMPARE(readLines(firm.stock(u"Склад.1")), QStringList{restored ? lot6 : lot10});
        for (const char *file : {"wwod1.vrd", "n.bak", "s.bak"})
            QVERIFY2(QFile::exists(firm.data(QString::fromLatin1(file))) != restored, file);
        QCOMPARE(QFile::exists(firm.data(u"izm.vrd")), !restored && !record.isEmpty());
        QCOMPARE(protocolMessages(firm.paths), QStringList{u' ' + told});
    }

    void wholeStartupOnASmallFirm()
    {
        Firm firm;
        firm.configure();
        putLines(firm.work(u"vorna.cnf"), {"AAAAAAAAAA", "Рога и копыта", "01-02-2024", "0", " 1"});
        normaliseConfig(firm.paths, app().session);
        putLines(firm.data(u"towar.vrd"), goodsRecord("Болт (М6) оцинк.", 4, "0,20,0.1"));
        putLines(firm.data(u"klient.vrd"), {"Разовый покупатель,1"});
        putLines(firm.stock(u"Склад.1"), {store::stockLotLine(lot(4, 5, -2))});
        putLines(firm.stock(u"Подвал.2"), {store::stockLotLine(lot(4, 1, 1))});
        putLines(firm.data(u"naklout.vrd"), {store::journalLineText(journalLine(3, "03-02-2025"))});

        QStringList copied;
        const StartupResult result = runStartupSteps(app(), [&]() -> std::optional<QStringList> {
            copied = store::warehouseFiles(firm.paths);
            return copied;
        });
        QCOMPARE(result, StartupResult::Done);
        QCOMPARE(copied, (QStringList{"Подвал.2", "Склад.1"}));
        QCOMPARE(app().session.firmName, QStringLiteral("Рога и копыта"));
        QCOMPARE(app().goods.rows.size(), 1);
        QCOMPARE(app().goods.rows[0].name, QStringLiteral("Болт (М6)"));
        QCOMPARE(app().goods.rows[0].group, QStringLiteral("Без группы"));
        QCOMPARE(app().goods.maxCode, qint64(4));
        QCOMPARE(store::readStockFile(firm.stock(u"Склад.1"))[0].remaining, 0.0);
        QCOMPARE(readLines(firm.work(u"vorna.cnf")),
                 (QStringList{"AAAAAAAAAA", "Рога и копыта", "03-14-2025", " 3. 0", " 1"}));
        QCOMPARE(readLines(firm.data(u"firmkl.vrd")).size(), 18);
        QCOMPARE(protocolMessages(firm.paths), QStringList{" Исправляем файл товара (добавлена группа товаров)"});
        const QStringList left = QDir(firm.paths.dataDir()).entryList({"~*", "towar", "*.new"}, QDir::Files);
        QCOMPARE(left, QStringList());
    }

    void noWarehouseEndsTheProgram()
    {
        Firm firm;
        firm.configure();
        const QByteArray config = readBytes(firm.work(u"vorna.cnf"));
        QCOMPARE(runStartupSteps(app(), [] { return std::optional<QStringList>(); }), StartupResult::EndProgram);
        QCOMPARE(readBytes(firm.work(u"vorna.cnf")), config);
    }
};

VORNA_TEST(TestStartupSteps)
#include "test_startup.moc"
