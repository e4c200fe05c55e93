#include "platform/testing.h"
#include "store/numbers.h"
#include "tools/common/tooltesting.h"
#include "tools/zelturn/turnover.h"

using namespace zelturn;
using store::testing::Firm;
using store::testing::goodsRecord;
using store::testing::lot;
using store::testing::sale;

namespace {

const QDateTime kNow(QDate(2026, 3, 15), QTime(9, 5, 7));

// Client 3 and goods 7 in two warehouses, and turnover of other pairs.
Firm pairFirm()
{
    Firm firm;
    firm.clients({"Весна, 3", "Север, 4"})
        .bases({"Наличный расчет, 1", "Безналичный расчет, 2"})
        .goods({goodsRecord(7, "Молоток"), goodsRecord(8, "Гвозди")})
        .stock("Основной.1", {lot(3, 11, "03-02-2026", 2, 7, 10, 15, 15, 15, 4, 4, "0"),
                              lot(3, 12, "03-04-2026", 2, 7, 1.999, 3, 3, 3, 3, 3, "03-05-2026"),
                              lot(4, 13, "03-04-2026", 2, 7, 10, 15, 15, 15, 9, 9),
                              lot(3, 14, "03-04-2026", 2, 8, 10, 15, 15, 15, 9, 9)})
        .stock("Пустой.2", {lot(4, 1, "03-02-2026", 1, 7, 10, 15, 15, 15, 4, 4)})
        .stock("Филиал.3", {})
        .journal({sale(3, 5, "03-06-2026", 1, 7, 1, 3, 1.999), sale(3, 6, "03-07-2026", 1, 7, 3, 2, 20, "03-08-2026"),
                  sale(4, 7, "03-07-2026", 1, 7, 1, 2, 20), sale(3, 8, "03-07-2026", 1, 8, 1, 2, 20)});
    return firm;
}

} // namespace

class TestTurnover : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The lines show the code after the "@" and carry it as their key.
    void listsCarryTheirCodes()
    {
        const Firm firm = pairFirm();
        const QVector<CodedLine> clients = clientLines(firm.paths);
        QCOMPARE(platform::textsOf(clients),
                 (QStringList{"Весна" + QString(40, u' ') + "@ 3", "Север" + QString(40, u' ') + "@ 4"}));
        QCOMPARE(clients[0].key, qint64(3));
        QCOMPARE(clients[1].key, qint64(4));
        const QVector<CodedLine> goods = goodsLines(firm.paths);
        QCOMPARE(platform::textsOf(goods),
                 (QStringList{"Гвозди" + QString(50, u' ') + "@ 8", "Молоток" + QString(50, u' ') + "@ 7"}));
        QCOMPARE(goods[0].key, qint64(8));
        QCOMPARE(goods[1].key, qint64(7));
    }

    void rows_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<QString>("row");
        QTest::newRow("not settled")
            << 11.0 << "Безналичный расчет" << 4.0 << "0"
            << " 11    |02-03-2026|Безналичный расчет              |         4|         0|";
        QTest::newRow("settled on a date")
            << 11.0 << "Наличный" << 2.5 << "03-05-2026"
            << " 11    |02-03-2026|Наличный                        |       2.5|05-03-2026|";
        QTest::newRow("transfer") << -3.0 << "" << 10.0 << "-1"
                                  << "-3     |02-03-2026|                                |        10|        -1|";
        QTest::newRow("long basis is cut")
            << 1.0 << "Безналичный расчет по договору поставки 17" << 1.0 << "0"
            << " 1     |02-03-2026|Безналичный расчет по договору п|         1|         0|";
    }
    void rows()
    {
        QFETCH(double, number);
        QFETCH(QString, basis);
        QFETCH(double, quantity);
        QFETCH(QString, settled);
        QFETCH(QString, row);
        QCOMPARE(movementRow({number, "03-02-2026", basis, quantity, settled}), row);
    }

    void kopecks_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("3 at 1.999 is 5.99, not 6.00") << 3.0 << 1.999 << "5.99";
        QTest::newRow("exact kopecks stay") << 1.0 << 0.29 << "0.29";
        QTest::newRow("binary noise does not lose a kopeck") << 10.0 << 1.1 << "11.00";
        QTest::newRow("half a kopeck goes") << 1.0 << 0.005 << "0.00";
        QTest::newRow("fractional quantity") << 0.75 << 19.99 << "14.99";
        QTest::newRow("a return rounds down too") << -3.0 << 1.999 << "-6.00";
    }
    void kopecks()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(QString, amount);
        QCOMPARE(store::formatPattern(store::amountRoundedDown(quantity, price).value(), u"#0.00"), amount);
    }

    void summary()
    {
        WarehouseTotals t;
        t.receivedQuantity = store::Quantity::fromValue(7);
        t.receivedAmount = store::Money::fromKopecks(4599);
        t.paidOut = store::Money::fromKopecks(599);
        t.soldQuantity = store::Quantity::fromValue(5);
        t.soldAmount = store::Money::fromKopecks(4599);
        t.paidIn = store::Money::fromKopecks(4000);
        QCOMPARE(summaryLines(t, kNow),
                 (QStringList{"        Итого по состоянию на 09:05:07/15-03-2026 :",
                              "        Всего получено....  7          Всего реализовано....  5",
                              "        Получено на сумму. 45.99       Реализовано на сумму. 45.99",
                              "        Из них выплачено.. 5.99        Из них оплачено...... 40.00",
                              "        Остаток........... 40.00       Остаток.............. 5.99"}));
        // An amount wider than its half of the line is never cut.
        t.receivedAmount = store::Money::fromKopecks(1234567890150);
        QVERIFY(summaryLines(t, kNow)[2].startsWith("        Получено на сумму. 12345678901.50  Реализовано"));
    }

    // Warehouse 1: receipts 11 (4 at 10, not settled) and 12 (3 at 1.999,
    // settled), sale 5 (3 at 1.999); warehouse 3: sale 6 (2 at 20, settled);
    // warehouse 2 only has other pairs.
    void reportOfThePair()
    {
        const Firm firm = pairFirm();
        const QStringList lines = turnoverLines(firm.paths, 3, 7, kNow);
        const QString rule = QString(73, u'-') + u'+';
        const QString header = "N накл.|   Дата   |        Основание               | Кол-во   | Оплачено |";
        const QString columns = "-------+----------+--------------------------------+----------+----------|";
        const QStringList expected{
            QString(78, u'-'),
            "Основной Данные по поступлению на склад : ",
            rule,
            header,
            columns,
            " 11    |02-03-2026|Безналичный расчет              |         4|         0|",
            " 12    |04-03-2026|Безналичный расчет              |         3|05-03-2026|",
            rule,
            " ",
            "Основной Данные по расходу со склада ",
            rule,
            header,
            columns,
            " 5     |06-03-2026|Наличный расчет                 |         3|         0|",
            rule,
            "        Итого по состоянию на 09:05:07/15-03-2026 :",
            "        Всего получено....  7          Всего реализовано....  3",
            // Received: 40.00 + 5.99 (the settled receipt alone is paid out); sold 5.99.
            "        Получено на сумму. 45.99       Реализовано на сумму. 5.99",
            "        Из них выплачено.. 5.99        Из них оплачено...... 0.00",
            "        Остаток........... 40.00       Остаток.............. 5.99",
            "",
            "",
            "Филиал Данные по поступлению на склад : ",
            rule,
            header,
            columns,
            rule,
            " ",
            "Филиал Данные по расходу со склада ",
            rule,
            header,
            columns,
            " 6     |07-03-2026|Наличный расчет                 |         2|08-03-2026|",
            rule,
            "        Итого по состоянию на 09:05:07/15-03-2026 :",
            "        Всего получено....  0          Всего реализовано....  2",
            "        Получено на сумму. 0.00        Реализовано на сумму. 40.00",
            "        Из них выплачено.. 0.00        Из них оплачено...... 40.00",
            "        Остаток........... 0.00        Остаток.............. 0.00",
            "",
            "",
        };
        const QString diff = store::testing::lineDifference(lines, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void noTurnoverNoWarehouse_data()
    {
        QTest::addColumn<qint64>("client");
        QTest::addColumn<qint64>("goods");
        QTest::newRow("client without the goods") << qint64(4) << qint64(8);
        QTest::newRow("unknown client") << qint64(99) << qint64(7);
    }
    void noTurnoverNoWarehouse()
    {
        QFETCH(qint64, client);
        QFETCH(qint64, goods);
        const Firm firm = pairFirm();
        QCOMPARE(turnoverLines(firm.paths, client, goods, kNow), QStringList{QString(78, u'-')});
    }

    // Rows whose totals all come to 0 go with their whole warehouse, not just
    // eleven of its lines.
    void zeroTotalsTakeTheWholeWarehouse()
    {
        Firm firm;
        firm.stock("Основной.1", {lot(3, 1, "03-02-2026", 1, 7, 10, 15, 15, 15, 0, 0)});
        QCOMPARE(turnoverLines(firm.paths, 3, 7, kNow), QStringList{QString(78, u'-')});
    }

    void fileHead()
    {
        const QString client = "Весна" + QString(40, u' ') + "@ 3";
        const QString goods = "Молоток" + QString(50, u' ') + "@ 7";
        const QStringList lines = kruvoLines(client, goods, {"x"});
        QCOMPARE(lines, (QStringList{QString(77, u'='), "Клиент - " + client, "Товар  - " + goods, "", "x"}));
    }
};

VORNA_TEST(TestTurnover)
#include "test_turnover.moc"
