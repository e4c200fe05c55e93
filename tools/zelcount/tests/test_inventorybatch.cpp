#include "platform/testing.h"
#include "tools/common/tooltesting.h"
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
