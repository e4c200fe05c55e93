#include "platform/testing.h"
#include "store/changeset.h"
#include "store/clients.h"
#include "store/device.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/settlements.h"
#include "store/stock.h"
#include "tools/common/tooltesting.h"
#include "tools/zeltune/optimizer.h"

#include <QMap>
#include <sys/stat.h>

Q_DECLARE_METATYPE(store::device::Call)

using namespace zeltune;
using store::testing::Firm;

namespace {

const QString kFirm = QStringLiteral(ZELTUNE_FIXTURES_DIR "/firm");
const QDate kToday(2026, 1, 20);

// The firm's files but the optimizer's copies and the protocol.
QMap<QString, QByteArray> dataFiles(const QString &work)
{
    QMap<QString, QByteArray> files = store::testing::snapshotOf(work);
    files.removeIf([](const auto &file) {
        return file.key().startsWith(u"vorna/zeltune-backup") || file.key() == u"protokol.txt";
    });
    return files;
}

Operations settleUntil(int day, int month, int year)
{
    Operations ops;
    ops.settleUntil = settlementKey(day, month, year);
    return ops;
}

Operations balanceOf(qint64 supplier, qint64 basis)
{
    Operations ops;
    ops.balance = Balance{supplier, basis};
    return ops;
}

Operations renumbering()
{
    Operations ops;
    ops.renumber = true;
    return ops;
}

QStringList goodsEntry(qint64 code, const QString &name)
{
    store::GoodsRecord g;
    g.code = code;
    g.name = name;
    return store::goodsLines(g);
}

} // namespace

class TestOptimizer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void key()
    {
        QCOMPARE(settlementKey(31, 12, 2025), 20251231);
        QCOMPARE(settlementKey(1, 2, 2026), 20260201);
    }

    // With no box marked the program ends and changes nothing.
    void nothingMarkedChangesNothing()
    {
        Firm firm(kFirm);
        const auto before = firm.snapshot();
        const Result result = runOptimizer(firm.paths, Operations{}, kToday);
        QCOMPARE(result.state, Result::State::NothingMarked);
        QCOMPARE(exitCode(result), 0);
        QCOMPARE(firm.snapshot(), before);
    }

    // Up to 31 December of last year: every lot and journal line of that year
    // or before is settled; a settlement date already there stays; a
    // transfer's "-1" becomes its own date; later records stay as they were.
    void settlementUpToLastYear()
    {
        Firm firm(kFirm);
        const Result result = runOptimizer(firm.paths, settleUntil(31, 12, 2025), kToday);
        QCOMPARE(result.state, Result::State::Done);
        QCOMPARE(firm.outputLines("vorna/vorna/Склад.1"),
                 (QStringList{" 2, 10,01-15-2025, 1, 7, 8, 10, 11, 12, 6, 6,01-15-2025, 0, 0, 10",
                              " 2, 11,02-10-2025, 4, 7, 8.5, 10.5, 11.5, 12.5, 5, 4,02-20-2025, 0, 0, 10",
                              " 2,-3,03-01-2025, 1, 7, 9, 11, 12, 13, 3, 3,03-01-2025, 0, 0, 10",
                              " 2, 12,12-20-2025, 1, 8, 20, 25, 26, 27, 10, 0,12-20-2025, 0, 0, 20",
                              " 2, 0,01-01-2025, 1, 15, 1, 2, 2, 2, 1, 1,01-01-2025, 0, 0, 10",
                              " 11, 2,01-05-2026, 1, 3, 5, 6, 7, 8, 2, 2,-1, 0, 0, 20"}));
        QCOMPARE(firm.outputLines("vorna/vorna/Склад.2"),
                 (QStringList{" 9, 5,11-03-2025, 1, 3, 5, 6, 7, 8, 1, 1,11-03-2025, 0, 0, 20",
                              " 2, 14,01-10-2026, 4, 15, 3, 4, 4, 4, 20, 20,0, 0, 0, 10"}));
        QCOMPARE(firm.outputLines("vorna/naklout.vrd"),
                 (QStringList{" 5, 1,03-05-2025, 1, 8, 1, 10, 25,03-05-2025, 0, 0, 20",
                              " 5, 1,03-05-2025, 1, 3, 1, 2, 6,03-05-2025, 0, 0, 20",
                              " 11, 2,01-05-2026, 1, 3, 1, 2, 5,-1, 0, 0, 20",
                              " 5,-1,01-12-2026, 4, 7, 1, 1, 12,0, 0, 0, 10"}));
    }

    // A file with nothing to settle is left as it was, byte for byte.
    void settlementLeavesLaterFilesAlone()
    {
        Firm firm(kFirm);
        const auto before = firm.snapshot();
        QCOMPARE(runOptimizer(firm.paths, settleUntil(31, 12, 2024), kToday).state, Result::State::Done);
        auto after = firm.snapshot();
        for (auto it = after.begin(); it != after.end();)
            it = it.key().startsWith(u"vorna/zeltune-backup/") ? after.erase(it) : std::next(it);
        QCOMPARE(after, before);
    }

    // Goods 7: 6 and 4 left in the main series, 3 in the second: two lots,
    // 3 numbered -mmdd and 10 numbered mmdd, with the prices of the last lot
    // of each series; sold-out goods and lots numbered 0 go; the journal is
    // emptied and the "~" files go.
    void stockBalance()
    {
        Firm firm(kFirm);
        store::appendLine(firm.paths.inData(u"~Склад.1"), u" 2, 1,01-01-2025, 1, 3, 1, 1, 1, 1, 1, 1,0, 0, 0, 0");
        const Result result = runOptimizer(firm.paths, balanceOf(2, 1), kToday);
        QCOMPARE(result.state, Result::State::Done);
        QCOMPARE(firm.outputLines("vorna/vorna/Склад.1"),
                 (QStringList{" 2,-120,01-20-2026, 1, 7, 9, 11, 12, 13, 3, 3, 0, 0, 0, 10",
                              " 2, 120,01-20-2026, 1, 3, 5, 6, 7, 8, 2, 2, 0, 0, 0, 20",
                              " 2, 120,01-20-2026, 1, 7, 8.5, 10.5, 11.5, 12.5, 10, 10, 0, 0, 0, 10"}));
        QCOMPARE(firm.outputLines("vorna/vorna/Склад.2"),
                 (QStringList{" 2, 120,01-20-2026, 1, 3, 5, 6, 7, 8, 1, 1, 0, 0, 0, 20",
                              " 2, 120,01-20-2026, 1, 15, 3, 4, 4, 4, 20, 20, 0, 0, 0, 10"}));
        QCOMPARE(QFileInfo(firm.paths.inData(u"naklout.vrd")).size(), 0);
        QVERIFY(!QFileInfo::exists(firm.paths.inData(u"~Склад.1")));
        QVERIFY(!QFileInfo::exists(firm.paths.inData(u"Склад.1")));
        QCOMPARE(store::warehouseFiles(firm.paths), (QStringList{"Склад.1", "Склад.2"}));
    }

    // Catalogue codes 3, 7, 8, 15 become 0 (the lost-goods entry), 1, 2, 3,
    // 4; every record that named goods 8 names 3; clients and bases run from
    // 1 in their files' order.
    void renumberingCodes()
    {
        Firm firm(kFirm);
        store::writeLines(firm.paths.inData(u"towar.vrd"),
                          goodsEntry(3, "Чай") + goodsEntry(7, "Сахар") + goodsEntry(8, "Кофе") + goodsEntry(15, "Соль"));
        const Result result = runOptimizer(firm.paths, renumbering(), kToday);
        QCOMPARE(result.state, Result::State::Done);

        const store::GoodsTable goods = store::loadGoodsTable(firm.paths.inData(u"towar.vrd"));
        QCOMPARE(goods.rows.size(), 5);
        QList<qint64> codes;
        for (const store::GoodsRecord &g : goods.rows)
            codes << g.code;
        QCOMPARE(codes, (QList<qint64>{0, 1, 2, 3, 4}));
        QCOMPARE(goods.rows[0].name, QStringLiteral("Потерянный товар"));
        QCOMPARE(goods.rows[0].unit, QStringLiteral("шт"));
        QCOMPARE(goods.rows[3].name, QStringLiteral("Кофе"));
        QCOMPARE(firm.outputLines("vorna/towar.vrd").mid(0, 6),
                 (QStringList{"Потерянный товар", " 0,00-00-0000", "", " 0, 0, 0,Потерянный товар, 0", "", "шт"}));

        const QVector<store::StockLot> lots = store::readStockFile(firm.paths.inWarehouses(u"Склад.1"));
        QCOMPARE(lots[3].goods, 3.0); // goods 8
        QCOMPARE(lots[0].goods, 2.0); // goods 7
        QCOMPARE(lots[5].goods, 1.0); // goods 3
        QCOMPARE(lots[5].supplier, 4.0); // client 11 is the fourth
        QCOMPARE(lots[1].basis, 2.0);    // basis 4 is the second
        QCOMPARE(lots[1].supplier, 1.0);
        const QVector<store::JournalLine> journal = store::readJournal(firm.paths.inData(u"naklout.vrd"));
        QCOMPARE(journal[0].goods, 3.0);
        QCOMPARE(journal[0].client, 2.0);
        QCOMPARE(journal[2].client, 4.0);
        QCOMPARE(journal[3].basis, 2.0);

        QCOMPARE(firm.outputLines("vorna/klient.vrd"),
                 (QStringList{"Поставщик Опт,1", "Магазин Луч,2", "Склад.1,3", "Склад.2,4"}));
        QCOMPARE(firm.outputLines("vorna/oplata.vrd"), (QStringList{"Наличные,1", "Безнал,2"}));
        const QVector<QStringList> details = store::readClientDetails(firm.paths.inData(u"firmkl.vrd"));
        QCOMPARE(details.size(), 4);
        QCOMPARE(details[0][0], QStringLiteral(" 1"));
        QCOMPARE(details[3][0], QStringLiteral(" 4"));
        QCOMPARE(details[3][3], QStringLiteral("Банк Склад 2"));
        // The settlement logs follow the client directory.
        QCOMPARE(store::readSettlements(firm.paths.inData(u"gashrash.vrd"))[1].client, 2.0);
        QCOMPARE(store::readSettlements(firm.paths.inData(u"gashprih.vrd"))[1].client, 1.0);
        QCOMPARE(store::readSettlements(firm.paths.inData(u"gashprih.vrd"))[0].client, 0.0);
        QCOMPARE(firm.outputLines("vorna/rashod.vrd"), (QStringList{"03-11-2025", "Аренда склада", " 100"}));
    }

    // Blank lines between client details records are none, as the store
    // reads them: the records keep their order and get their new codes.
    void renumberingDetailsWithBlankLines()
    {
        Firm firm(kFirm);
        const QString path = firm.paths.inData(u"firmkl.vrd");
        const QVector<QStringList> records = store::readClientDetails(path);
        store::writeLines(path, records[0] + QStringList{"", ""} + records[1] + records[2] + records[3] + QStringList{""});
        QCOMPARE(runOptimizer(firm.paths, renumbering(), kToday).state, Result::State::Done);
        const QVector<QStringList> renumbered = store::readClientDetails(path);
        QCOMPARE(renumbered.size(), 4);
        QCOMPARE(renumbered[1][0], QStringLiteral(" 2"));
        QCOMPARE(renumbered[1].mid(1), records[1].mid(1));
    }

    // The lost-goods entry of an earlier renumbering is no duplicate and no
    // goods of its own: a second renumbering gives the same catalogue.
    void renumberingTwiceIsStable()
    {
        Firm firm(kFirm);
        QCOMPARE(runOptimizer(firm.paths, renumbering(), kToday).state, Result::State::Done);
        const QStringList once = firm.outputLines("vorna/towar.vrd");
        const QStringList stockOnce = firm.outputLines("vorna/vorna/Склад.1");
        QCOMPARE(once.size(), 30);
        QCOMPARE(runOptimizer(firm.paths, renumbering(), kToday).state, Result::State::Done);
        QCOMPARE(firm.outputLines("vorna/towar.vrd"), once);
        QCOMPARE(firm.outputLines("vorna/vorna/Склад.1"), stockOnce);
    }

    // The "~" copies of an interrupted start-up: renumbered when they hold
    // lines, deleted when empty.
    void renumberingTheCopies()
    {
        Firm firm(kFirm);
        store::appendLine(firm.paths.inData(u"~Склад.2"), u" 11, 4,01-01-2026, 4, 8, 1, 1, 1, 1, 1, 1,0, 0, 0, 0");
        store::probeLength(firm.paths.inData(u"~naklout.vrd"));
        QCOMPARE(runOptimizer(firm.paths, renumbering(), kToday).state, Result::State::Done);
        QCOMPARE(firm.outputLines("vorna/~Склад.2"), (QStringList{" 4, 4,01-01-2026, 2, 3, 1, 1, 1, 1, 1, 1,0, 0, 0, 0"}));
        QVERIFY(!QFileInfo::exists(firm.paths.inData(u"~naklout.vrd")));
    }

    // What the checks refuse, before any file changes (and before the copies).
    void refusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("content");
        QTest::addColumn<int>("operation"); // 0 balance, 1 settlement, 2 renumbering
        QTest::addColumn<QString>("message");

        QTest::newRow("two goods with one code, renumbering")
            << "vorna/towar.vrd" << goodsEntry(3, "Чай") + goodsEntry(8, "Кофе") + goodsEntry(3, "Сахар") << 2
            << "\nДва товара с одинаковым кодом ( 3)в файле towar.vrd";
        QTest::newRow("two goods with one code, balance")
            << "vorna/towar.vrd" << goodsEntry(8, "Кофе") + goodsEntry(8, "Сахар") << 0
            << "\nДва товара с одинаковым кодом ( 8)в файле towar.vrd";
        QTest::newRow("empty goods name")
            << "vorna/towar.vrd" << goodsEntry(3, "Чай") + goodsEntry(8, "") << 2
            << "\nПустое название товара с кодом 8\nв файле towar.vrd";
        QTest::newRow("catalogue cut short")
            << "vorna/towar.vrd" << goodsEntry(3, "Чай") + QStringList{"Кофе", " 8,00-00-0000"} << 2
            << "\nФайл vorna\\towar.vrd поврежден (строка 8).\nЗапустите тест базы данных (zeltest).";
        QTest::newRow("lot of fourteen items")
            << "vorna/vorna/Склад.2" << QStringList{" 2, 14,01-10-2026, 4, 15, 3, 4, 4, 4, 20, 20,0, 0, 0"} << 1
            << "\nФайл vorna\\vorna\\Склад.2 поврежден (строка 1).\nЗапустите тест базы данных (zeltest).";
        QTest::newRow("text in a lot's quantity")
            << "vorna/vorna/Склад.2" << QStringList{" 2, 14,01-10-2026, 4, 15, 3, 4, 4, 4, 20, двадцать,0, 0, 0, 10"}
            << 0 << "\nВ файле vorna\\vorna\\Склад.2, строка 1, вместо числа: двадцать\nЗапустите тест базы данных (zeltest).";
        QTest::newRow("text in a journal price")
            << "vorna/naklout.vrd" << QStringList{" 5, 1,03-05-2025, 1, 8, 1, 10, 2x5,0, 100, 0, 20"} << 1
            << "\nВ файле vorna\\naklout.vrd, строка 1, вместо числа: 2x5\nЗапустите тест базы данных (zeltest).";
        QTest::newRow("client used but not in the directory")
            << "vorna/klient.vrd" << QStringList{"Поставщик Опт, 2", "Склад.1,9", "Склад.2, 11"} << 2
            << "\nКлиента с кодом 5 нет в файле klient.vrd,\nа в файле vorna\\naklout.vrd он есть.\n"
               "Запустите тест базы данных (zeltest).";
        QTest::newRow("client of the settlement log not in the directory")
            << "vorna/gashrash.vrd" << QStringList{" 1,03-05-2025, 6,03-20-2025, 100"} << 2
            << "\nКлиента с кодом 6 нет в файле klient.vrd,\nа в файле vorna\\gashrash.vrd он есть.\n"
               "Запустите тест базы данных (zeltest).";
        // Goods the catalogue lacks would all become the lost goods 0.
        QTest::newRow("goods used but not in the catalogue")
            << "vorna/towar.vrd" << goodsEntry(3, "Чай") + goodsEntry(8, "Кофе") + goodsEntry(15, "Соль") << 2
            << "\nТовара с кодом 7 нет в файле towar.vrd,\nа в файле vorna\\vorna\\Склад.1 он есть.\n"
               "Запустите тест базы данных (zeltest).";
        QTest::newRow("empty catalogue") << "vorna/towar.vrd" << QStringList() << 2
                                         << "\nТовара с кодом 3 нет в файле towar.vrd,\nа в файле vorna\\vorna\\Склад.1 "
                                            "он есть.\nЗапустите тест базы данных (zeltest).";
        QTest::newRow("basis used but not in the list")
            << "vorna/oplata.vrd" << QStringList{"Наличные, 1"} << 2
            << "\nОснования с кодом 4 нет в файле oplata.vrd,\nа в файле vorna\\vorna\\Склад.1 оно есть.\n"
               "Запустите тест базы данных (zeltest).";
        QTest::newRow("client details cut short")
            << "vorna/firmkl.vrd" << (QStringList{" 2"} + QStringList(16, " ")) << 2
            << "\nФайл vorna\\firmkl.vrd поврежден (строка 17).\nЗапустите тест базы данных (zeltest).";
        // A line that is no entry: the codes after it are not taken as missing.
        QTest::newRow("client line without its code")
            << "vorna/klient.vrd" << QStringList{"Поставщик Опт, 2", "Склад.1", "Склад.2, 11"} << 2
            << "\nФайл vorna\\klient.vrd поврежден (строка 2).\nЗапустите тест базы данных (zeltest).";
        QTest::newRow("basis line without its code")
            << "vorna/oplata.vrd" << QStringList{"Наличные"} << 2
            << "\nФайл vorna\\oplata.vrd поврежден (строка 1).\nЗапустите тест базы данных (zeltest).";
        // Refused by the checks as the rewrite would refuse it halfway.
        QTest::newRow("client details not beginning with a code")
            << "vorna/firmkl.vrd" << (QStringList{"Рога и копыта"} + QStringList(17, " ")) << 2
            << "\nФайл vorna\\firmkl.vrd поврежден (строка 1).\nЗапустите тест базы данных (zeltest).";
        QTest::newRow("balance supplier unknown")
            << "vorna/klient.vrd" << QStringList{"Магазин Луч, 5", "Склад.1,9", "Склад.2, 11"} << 0
            << "\nПоставщика с кодом 2 нет в файле klient.vrd";
    }
    void refusals()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, content);
        QFETCH(int, operation);
        QFETCH(QString, message);
        Firm firm(kFirm);
        store::writeLines(firm.paths.inWork(file), content);
        const auto before = firm.snapshot();
        const Operations ops = operation == 0 ? balanceOf(2, 1) : operation == 1 ? settleUntil(31, 12, 2025) : renumbering();
        const Result result = runOptimizer(firm.paths, ops, kToday);
        QCOMPARE(result.state, Result::State::Refused);
        QCOMPARE(result.title, QStringLiteral("Ошибка!"));
        QCOMPARE(result.message, message);
        QCOMPARE(exitCode(result), 1);
        QCOMPARE(firm.snapshot(), before);
    }

    // A file the checks cannot read (here: a directory in its place) is a
    // refusal with the store's message, before anything changes.
    void unreadableFileRefuses_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("operation"); // 1 settlement, 2 renumbering
        QTest::newRow("journal, settlement") << "vorna/naklout.vrd" << 1;
        QTest::newRow("settlement log, renumbering") << "vorna/gashprih.vrd" << 2;
        QTest::newRow("client details, renumbering") << "vorna/firmkl.vrd" << 2;
    }
    void unreadableFileRefuses()
    {
        QFETCH(QString, file);
        QFETCH(int, operation);
        Firm firm(kFirm);
        const QString path = firm.paths.inWork(file);
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        const auto before = firm.snapshot();
        const Result result = runOptimizer(firm.paths, operation == 1 ? settleUntil(31, 12, 2025) : renumbering(), kToday);
        QCOMPARE(result.state, Result::State::Refused);
        QVERIFY2(result.message.startsWith(u"Не удалось открыть файл "), qPrintable(result.message));
        QCOMPARE(firm.snapshot(), before);
    }

    // The settlement alone does not read the catalogue: a duplicate there
    // does not stop it.
    void settlementIgnoresTheCatalogue()
    {
        Firm firm(kFirm);
        store::writeLines(firm.paths.inData(u"towar.vrd"), goodsEntry(8, "Кофе") + goodsEntry(8, "Сахар"));
        QCOMPARE(runOptimizer(firm.paths, settleUntil(31, 12, 2025), kToday).state, Result::State::Done);
    }

    // The copy of every file before the run, replaced at the next run.
    void backupHoldsTheFilesBefore()
    {
        Firm firm(kFirm);
        const auto before = firm.snapshot();
        Operations all = balanceOf(2, 1);
        all.settleUntil = settlementKey(20, 1, 2026);
        all.renumber = true;
        QCOMPARE(runOptimizer(firm.paths, all, kToday).state, Result::State::Done);
        const auto backup = store::testing::snapshotOf(backupDir(firm.paths));
        const QStringList expected = {"firmkl.vrd", "gashprih.vrd", "gashrash.vrd", "klient.vrd", "naklout.vrd",
                                      "oplata.vrd", "towar.vrd",    "vorna/Склад.1", "vorna/Склад.2"};
        QCOMPARE(backup.keys(), expected);
        for (const QString &name : expected)
            QCOMPARE(backup[name], before[u"vorna/" + name]);

        // The next run replaces the copies with the files as they are now.
        const QByteArray renumbered = firm.snapshot()["vorna/towar.vrd"];
        QCOMPARE(runOptimizer(firm.paths, settleUntil(1, 1, 2020), kToday).state, Result::State::Done);
        const auto second = store::testing::snapshotOf(backupDir(firm.paths));
        QCOMPARE(second.keys(), (QStringList{"naklout.vrd", "vorna/Склад.1", "vorna/Склад.2"}));
        QVERIFY(!QFileInfo::exists(backupDir(firm.paths) + "/towar.vrd"));
        QCOMPARE(firm.snapshot()["vorna/towar.vrd"], renumbered);
    }

    // The copies of a firm whose files are its owner's alone are its owner's alone.
    void backupKeepsTheModes()
    {
        Firm firm(kFirm);
        const QStringList files = firm.files();
        for (const QString &file : files)
            QCOMPARE(::chmod(QFile::encodeName(firm.path(file)).constData(), 0600), 0);
        Operations renumber;
        renumber.renumber = true;
        QCOMPARE(runOptimizer(firm.paths, renumber, kToday).state, Result::State::Done);
        const QStringList copies = store::testing::filesBelow(backupDir(firm.paths));
        QVERIFY(copies.contains(QStringLiteral("towar.vrd")));
        for (const QString &copy : copies) {
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(backupDir(firm.paths) + u'/' + copy).constData(), &st), 0);
            QVERIFY2((st.st_mode & 0777) == 0600, qPrintable(copy));
        }
    }

    // A disk that fails before the change is committed stops the run with the
    // store's message and the place of the copies, and every file is as it
    // was; after the commit the failing step is done again, and the firm is
    // as a run without a failure leaves it: never some files renumbered and
    // others not, and no failure told of a run that was made.
    void failureOnTheWay_data()
    {
        QTest::addColumn<store::device::Call>("call");
        QTest::addColumn<QString>("pathPart"); // from the firm directory on
        QTest::addColumn<bool>("committed");
        using C = store::device::Call;
        QTest::newRow("writing the journal's new version") << C::Write << "vorna/naklout.vrd." << false;
        QTest::newRow("syncing a stock file's new version") << C::SyncFile << "vorna/Склад.2." << false;
        QTest::newRow("writing the commit record") << C::Write << "vorna.commit" << false;
        QTest::newRow("putting a stock file in place") << C::Rename << "vorna/vorna/Склад.2" << true;
    }
    void failureOnTheWay()
    {
        QFETCH(store::device::Call, call);
        QFETCH(QString, pathPart);
        QFETCH(bool, committed);
        Firm clean(kFirm);
        QCOMPARE(runOptimizer(clean.paths, renumbering(), kToday).state, Result::State::Done);
        Firm firm(kFirm);
        const auto before = dataFiles(firm.work());
        Result result;
        {
            const store::device::FailingDevice disk({{.call = call, .pathPart = firm.paths.inWork(pathPart)}});
            result = runOptimizer(firm.paths, renumbering(), kToday);
            QCOMPARE(disk.failures(), 1);
        }
        if (!committed) {
            QCOMPARE(result.state, Result::State::Failed);
            QCOMPARE(exitCode(result), 3);
            QVERIFY(result.message.endsWith(u"\nКопии файлов до изменения: vorna\\zeltune-backup"));
            QCOMPARE(dataFiles(firm.work()), before);
        } else {
            QCOMPARE(result.state, Result::State::Done);
            QCOMPARE(store::recoverInterruptedChange(firm.paths).outcome, store::Recovery::Outcome::NothingFound);
            QCOMPARE(dataFiles(firm.work()), dataFiles(clean.work()));
        }
        // The copies hold every file as it was.
        const auto copies = store::testing::snapshotOf(backupDir(firm.paths));
        QCOMPARE(copies["towar.vrd"], before["vorna/towar.vrd"]);
        QCOMPARE(copies["naklout.vrd"], before["vorna/naklout.vrd"]);
        QCOMPARE(copies["vorna/Склад.1"], before["vorna/vorna/Склад.1"]);
    }
};

VORNA_TEST(TestOptimizer)
#include "test_optimizer.moc"
