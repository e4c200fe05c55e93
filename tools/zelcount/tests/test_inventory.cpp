#include "platform/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/zelcount/inventory.h"

using namespace zelcount;
using store::testing::Firm;
using store::testing::goodsRecord;
using store::testing::lot;

namespace {

// The goods rows of a sheet: the lines between the column rule and the closing rule.
QStringList rowsOf(const QStringList &sheet)
{
    const qsizetype first = sheet.indexOf("----+----------------------------------------+--------+---------+----------") + 1;
    const qsizetype last = sheet.lastIndexOf(QString(75, u'-'));
    return sheet.mid(first, last - first);
}

} // namespace

class TestInventory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void priceBoxes_data()
    {
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<bool>("list1");
        QTest::addColumn<bool>("list2");
        QTest::addColumn<bool>("list3");
        QTest::addColumn<double>("price");
        QTest::newRow("no box: 0") << false << false << false << false << 0.0;
        QTest::newRow("purchase") << true << false << false << false << 10.0;
        QTest::newRow("purchase and list 1 show list 1") << true << true << false << false << 15.0;
        QTest::newRow("purchase and list 2") << true << false << true << false << 14.0;
        QTest::newRow("lists 1 and 3 show 3") << false << true << false << true << 13.0;
        QTest::newRow("all: list 3") << true << true << true << true << 13.0;
    }
    void priceBoxes()
    {
        QFETCH(bool, purchase);
        QFETCH(bool, list1);
        QFETCH(bool, list2);
        QFETCH(bool, list3);
        QFETCH(double, price);
        QCOMPARE(lotPrice(lot(1, 1, "03-02-2026", 1, 1, 10, 15, 14, 13, 5, 5), {purchase, list1, list2, list3}), price);
    }

    void priceWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("price"); // of the lot above
        QTest::newRow("list 1") << "1" << true << 15.0;
        QTest::newRow("purchase and list 1") << "purchase,1" << true << 15.0;
        QTest::newRow("blanks") << "purchase, 2" << true << 14.0;
        QTest::newRow("order does not matter") << "3,purchase" << true << 13.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("list 4") << "1,4" << false << 0.0;
        QTest::newRow("empty word") << "1,,2" << false << 0.0;
    }
    void priceWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, price);
        PriceBoxes boxes;
        QCOMPARE(parsePriceBoxes(text, &boxes), ok);
        if (ok)
            QCOMPARE(lotPrice(lot(1, 1, "03-02-2026", 1, 1, 10, 15, 14, 13, 5, 5), boxes), price);
    }

    void longNames_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("rows");
        QTest::newRow("20") << 20 << 1;
        QTest::newRow("31") << 31 << 1;
        QTest::newRow("32") << 32 << 2;
        QTest::newRow("40: one continuation row") << 40 << 2;
        QTest::newRow("62") << 62 << 2;
        QTest::newRow("63") << 63 << 3;
        QTest::newRow("70: two continuation rows") << 70 << 3;
        QTest::newRow("100: the rest is cut") << 100 << 3;
    }
    void longNames()
    {
        QFETCH(int, length);
        QFETCH(int, rows);
        QString name;
        for (int i = 0; i < length; ++i)
            name += QChar(u'А' + i % 32);
        const QStringList made = goodsRows(7, goodsRecord(1, name, {}, "шт."), {3, 2.5});
        QCOMPARE(made.size(), rows);
        QCOMPARE(made[0], "7   |" + name.left(31).leftJustified(31) + "|шт.     |       3|     2.50|      7.50");
        for (int i = 1; i < rows; ++i)
            QCOMPARE(made[i], "    |" + name.mid(31 * i, 31).leftJustified(31) + "|        |        |         |");
        for (const QString &row : made)
            QCOMPARE(row.size(), row == made[0] ? 75 : 65);
    }

    // Warehouses 1 and 2 hold goods 1; goods 2's lots are used up; goods 3
    // is only in warehouse 3, which is not chosen; goods 9 is not in the catalogue.
    void combinedStock()
    {
        Firm firm;
        firm.config("Ромашка")
            .goods({goodsRecord(1, "Гвозди", {}, "кг"), goodsRecord(2, "Шурупы"), goodsRecord(3, "Дрель"),
                    goodsRecord(4, "Молоток")})
            .stock("Основной.1", {lot(4, 1, "03-02-2026", 1, 1, 10, 15, 14, 13, 5, 2),
                                  lot(4, 1, "03-02-2026", 1, 2, 10, 15, 14, 13, 5, 0),
                                  lot(4, 1, "03-02-2026", 1, 9, 10, 15, 14, 13, 5, 5),
                                  lot(4, 1, "03-02-2026", 1, 4, 20, 30, 28, 26, 1, 1)})
            .stock("Филиал.2", {lot(4, 2, "03-03-2026", 1, 1, 11, 16.5, 14, 13, 4, 3)})
            .stock("Склад.3", {lot(4, 3, "03-03-2026", 1, 3, 11, 16, 14, 13, 4, 3)});
        const QStringList warehouses{"Основной.1", "Филиал.2"};
        const QStringList sheet = inventoryLines("Ромашка", warehouses,
                                                 store::loadGoodsTable(firm.paths.inData(u"towar.vrd")),
                                                 countGoods(firm.paths, warehouses, PriceBoxes{}));
        QCOMPARE(sheet.mid(0, 8), (QStringList{"Организация : Ромашка",
                                               "                                                =___=_________ _____г.",
                                               "                           Инвентарная накладная N - ______",
                                               "Склад       : Основной.1", "Склад       : Филиал.2",
                                               "Основание   : Инвентаризация", QString(75, u'-'),
                                               "Цены указаны со склада Филиал.2"}));
        QCOMPARE(rowsOf(sheet),
                 (QStringList{"1   |Гвозди                         |кг      |       5|    16.50|     82.50",
                              "2   |Молоток                        |шт.     |       1|    30.00|     30.00"}));
        QCOMPARE(sheet[sheet.size() - 8], QString(65, u' ') + "    112.50");
    }

    // The grand total is the sum of the amounts the rows show.
    void grandTotalAddsTheShownAmounts()
    {
        store::GoodsTable catalogue;
        QHash<qint64, GoodsCount> counts;
        for (qint64 code = 1; code <= 3; ++code) {
            catalogue.add(goodsRecord(code, "Скрепка"));
            counts.insert(code, {1, 0.005});
        }
        const QStringList sheet = inventoryLines("Ф", {"Основной.1"}, catalogue, counts);
        const QStringList rows = rowsOf(sheet);
        QCOMPARE(rows.size(), 3);
        for (const QString &row : rows)
            QVERIFY2(row.endsWith("|      0.01"), qPrintable(row));
        QCOMPARE(sheet[sheet.size() - 8], QString(65, u' ') + "      0.03");
    }

    void sheetEnd()
    {
        const QStringList sheet = inventoryLines("Ф", {"Основной.1"}, {}, {});
        QCOMPARE(sheet.mid(sheet.size() - 9),
                 (QStringList{QString(75, u'-'), QString(65, u' ') + "      0.00", " ",
                              "          Сдал _____________________      Принял _____________________", " ", " ", " ",
                              " ", QString(80, u'=')}));
    }
};

VORNA_TEST(TestInventory)
#include "test_inventory.moc"
