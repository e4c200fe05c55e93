#include "platform/testing.h"
#include "sheets/testing.h"
#include "store/config.h"
#include "store/numbers.h"
#include "tools/common/tooltesting.h"
#include "tools/zelcount/inventory.h"
#include "tools/zelcount/inventorybatch.h"

using namespace tools::testing;

namespace {

BatchOutcome runInventory(const Firm &firm, const QStringList &arguments)
{
    return runBatch(zelcount::inventoryTool(), firm, arguments);
}

const QStringList kBoth{"--warehouse", "Основной.1", "--warehouse", "Филиал.2"};

} // namespace

class TestInventoryBatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void realisticFirmMatchesTheGoldenSheet()
    {
        Firm firm(realisticFirm());
        const BatchOutcome o = runInventory(firm, kBoth + QStringList{"--price", "purchase,1"});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        QCOMPARE(o.out.trimmed(), firm.paths.inWork(u"report.doc"));
        const QString diff =
            lineDifference(firm.outputLines("report.doc"), readCrlfLines(ZELCOUNT_GOLDEN_DIR "/report.doc"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void priceListOneByDefault()
    {
        Firm firm(realisticFirm());
        QCOMPARE(runInventory(firm, kBoth).code, 0);
        const QString diff =
            lineDifference(firm.outputLines("report.doc"), readCrlfLines(ZELCOUNT_GOLDEN_DIR "/report.doc"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void purchasePrices()
    {
        Firm firm(realisticFirm());
        QCOMPARE(runInventory(firm, {"--warehouse", "Филиал.2", "--price", "purchase"}).code, 0);
        const QStringList lines = firm.outputLines("report.doc");
        QCOMPARE(lines.value(3), "Склад       : Филиал.2");
        QCOMPARE(lines.value(6), "Цены указаны со склада Филиал.2");
        QCOMPARE(lines.value(10), "1   |Гвозди строительные 100 мм     |кг      |      12|    85.00|   1020.00");
    }

    void aWarehouseNamedTwiceCountsOnce()
    {
        Firm firm(realisticFirm());
        QCOMPARE(runInventory(firm, {"--warehouse", "Филиал.2", "--warehouse", "Филиал.2"}).code, 0);
        const QStringList lines = firm.outputLines("report.doc");
        QCOMPARE(lines.count("Склад       : Филиал.2"), 1);
        QVERIFY(lines.contains("1   |Гвозди строительные 100 мм     |кг      |      12|   105.00|   1260.00"));
    }

    // --table writes the rows the printed sheet is made of: compared cell for cell.
    void tableBesideTheSheet_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("workbook") << "опись.xlsx";
        QTest::newRow("csv") << "опись.csv";
    }
    void tableBesideTheSheet()
    {
        QFETCH(QString, file);
        Firm firm(realisticFirm());
        const QString path = firm.paths.inWork(file);
        const BatchOutcome o = runInventory(firm, kBoth + QStringList{"--price", "purchase,1", "--table", path});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        const QString diff =
            lineDifference(firm.outputLines("report.doc"), readCrlfLines(ZELCOUNT_GOLDEN_DIR "/report.doc"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        const QStringList warehouses{"Основной.1", "Филиал.2"};
        zelcount::PriceBoxes boxes;
        QVERIFY(zelcount::parsePriceBoxes("purchase,1", &boxes));
        const sheets::Table table = zelcount::inventoryTable(warehouses, store::loadGoodsTable(firm.paths.catalogue()),
                                                             zelcount::countGoods(firm.paths, warehouses, boxes));
        QVERIFY(!table.rows.isEmpty());
        const sheets::ReadTable read = sheets::readTableFile(path);
        QVERIFY2(read.ok(), qPrintable(read.refusal.detail));
        QCOMPARE(read.rows.value(0).value(0), "Инвентарная накладная");
        QCOMPARE(read.rows.size(), sheets::headerRow(table) + table.rows.size() + table.totals.size());
        const QStringList golden = readCrlfLines(ZELCOUNT_GOLDEN_DIR "/report.doc");
        QCOMPARE(zelcount::inventoryText(store::readSoundConfig(firm.paths).firmName, warehouses, table), golden);
        // A name prints its first 31 characters on the row; a quantity as the store writes it.
        const auto onTheLine = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
            if (column == 1)
                return cell.text.left(31);
            if (column == 3)
                return store::numberItem(cell.number).trimmed();
            return sheets::cellText(cell, kind);
        };
        const QString differ = sheets::testing::renderingsDiffer(table, golden, onTheLine);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no warehouse") << QStringList{} << "--warehouse";
        QTest::newRow("a path instead of a warehouse") << QStringList{"--warehouse", "../towar.vrd"} << "../towar.vrd";
        QTest::newRow("unknown warehouse") << QStringList{"--warehouse", "Основной.9"} << "Основной.9";
        QTest::newRow("price list 4") << kBoth + QStringList{"--price", "4"} << "--price";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Firm firm(realisticFirm());
        const BatchOutcome o = runInventory(firm, arguments);
        QCOMPARE(o.code, tools::kExitUsage);
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        QVERIFY(!firm.exists("report.doc"));
    }
};

VORNA_TEST(TestInventoryBatch)
#include "test_inventorybatch.moc"
