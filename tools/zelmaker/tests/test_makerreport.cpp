#include "platform/testing.h"
#include "store/numbers.h"
#include "tools/common/tooltesting.h"
#include "tools/zelmaker/makerreport.h"

using namespace zelmaker;
using store::testing::Firm;
using store::testing::goodsRecord;
using store::testing::lot;
using store::testing::sale;

namespace {

// A sale of goods 1 from warehouse 1: client, date mm-dd-yyyy, quantity.
struct SaleCase {
    double client;
    QString date;
    double quantity;
};

// The purchase price cell (field 7) of each row.
QList<double> purchasePrices(const QStringList &rows)
{
    QList<double> prices;
    for (const QString &row : rows)
        prices << row.split(u'|').value(6).toDouble();
    return prices;
}

MakerRequest wholeYear(const QStringList &makers, const QStringList &clients)
{
    MakerRequest request;
    request.makers = makers;
    for (const QString &line : clients)
        request.clients << store::entryCode(line);
    request.from = {1, 1, 2026};
    request.to = {31, 12, 2026};
    return request;
}

} // namespace

Q_DECLARE_METATYPE(QList<SaleCase>)

class TestMakerReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Lots of 8 at 10 and 20 at 12 of goods 1; the sales of the row.
    void firstInFirstOut_data()
    {
        QTest::addColumn<QList<SaleCase>>("sales");
        QTest::addColumn<QStringList>("clients");
        QTest::addColumn<int>("fromDay");
        QTest::addColumn<QList<double>>("purchases");
        const QStringList one{"Альфа, 1"};
        const QStringList both{"Альфа, 1", "Бета, 2"};
        QTest::newRow("two sales of 5: 10 then 12")
            << QList<SaleCase>{{1, "01-10-2026", 5}, {1, "01-20-2026", 5}} << one << 1 << QList<double>{10, 12};
        QTest::newRow("a sale reaching the first lot's end exactly costs 10")
            << QList<SaleCase>{{1, "01-10-2026", 8}} << one << 1 << QList<double>{10};
        QTest::newRow("a sale before the start moves the position but gives no row")
            << QList<SaleCase>{{1, "01-10-2026", 5}, {1, "01-20-2026", 5}} << one << 15 << QList<double>{12};
        QTest::newRow("sales beyond every lot cost 0")
            << QList<SaleCase>{{1, "01-10-2026", 25}, {1, "01-20-2026", 5}} << one << 1 << QList<double>{12, 0};
        QTest::newRow("a listed client's sale moves the position")
            << QList<SaleCase>{{2, "01-05-2026", 5}, {1, "01-10-2026", 5}} << both << 1 << QList<double>{10, 12};
        QTest::newRow("a removed client's sale neither shows nor moves it")
            << QList<SaleCase>{{2, "01-05-2026", 5}, {1, "01-10-2026", 5}} << one << 1 << QList<double>{10};
    }
    void firstInFirstOut()
    {
        QFETCH(QList<SaleCase>, sales);
        QFETCH(QStringList, clients);
        QFETCH(int, fromDay);
        QFETCH(QList<double>, purchases);
        Firm firm;
        firm.clients({"Альфа, 1", "Бета, 2"})
            .goods({goodsRecord(1, "Гвозди", "Россия")})
            .stock("Основной.1", {lot(9, 1, "01-02-2026", 1, 1, 10, 15, 15, 15, 8, 0),
                                  lot(9, 2, "01-03-2026", 1, 1, 12, 15, 15, 15, 20, 18)});
        QVector<store::JournalLine> journal;
        for (const SaleCase &s : sales)
            journal << sale(s.client, 1, s.date, 1, 1, 1, s.quantity, 15);
        firm.journal(journal);
        MakerRequest request = wholeYear({"Россия"}, clients);
        request.from = {fromDay, 1, 2026};
        const MakerReport report = computeMakerReport(firm.paths, request);
        QCOMPARE(purchasePrices(report.rows), purchases);
    }

    // Each warehouse's sales are costed on its own lots.
    void warehousesKeepTheirOwnPositions()
    {
        Firm firm;
        firm.clients({"Альфа, 1"})
            .goods({goodsRecord(1, "Гвозди", "Россия")})
            .stock("Основной.1", {lot(9, 1, "01-02-2026", 1, 1, 10, 15, 15, 15, 8, 0)})
            .stock("Филиал.2", {lot(9, 2, "01-02-2026", 1, 1, 11, 15, 15, 15, 5, 0)})
            .journal({sale(1, 1, "01-10-2026", 1, 1, 1, 8, 15), sale(1, 2, "01-11-2026", 1, 1, 2, 5, 15),
                      sale(1, 3, "01-12-2026", 1, 1, 3, 1, 15)});
        const MakerReport report = computeMakerReport(firm.paths, wholeYear({"Россия"}, {"Альфа, 1"}));
        // Warehouse 3 has no stock file: its sale costs 0.
        QCOMPARE(purchasePrices(report.rows), (QList<double>{10, 11, 0}));
    }

    // A warehouse item no stock file can have (a damaged line's: past any
    // whole number, below zero, a fraction) costs the sale nothing.
    void warehouseNumberOfNoFileCostsNothing()
    {
        Firm firm;
        firm.clients({"Альфа, 1"})
            .goods({goodsRecord(1, "Гвозди", "Россия")})
            .stock("Основной.1", {lot(9, 1, "01-02-2026", 1, 1, 10, 15, 15, 15, 8, 0)})
            .journal({sale(1, 1, "01-10-2026", 1, 1, 1e300, 1, 15), sale(1, 2, "01-11-2026", 1, 1, -3e12, 1, 15),
                      sale(1, 3, "01-12-2026", 1, 1, 1.5, 1, 15), sale(1, 4, "01-12-2026", 1, 1, 1, 1, 15)});
        const MakerReport report = computeMakerReport(firm.paths, wholeYear({"Россия"}, {"Альфа, 1"}));
        QCOMPARE(purchasePrices(report.rows), (QList<double>{0, 0, 0, 10}));
    }

    // Two stock files of one number: the first in list order costs the
    // sale, as every other program finds a warehouse by its number.
    void firstFileOfANumberCosts()
    {
        Firm firm;
        firm.clients({"Альфа, 1"})
            .goods({goodsRecord(1, "Гвозди", "Россия")})
            .stock("Основной.1", {lot(9, 1, "01-02-2026", 1, 1, 10, 15, 15, 15, 8, 0)})
            .stock("Филиал.1", {lot(9, 2, "01-02-2026", 1, 1, 11, 15, 15, 15, 8, 0)})
            .journal({sale(1, 1, "01-10-2026", 1, 1, 1, 5, 15)});
        const MakerReport report = computeMakerReport(firm.paths, wholeYear({"Россия"}, {"Альфа, 1"}));
        QCOMPARE(purchasePrices(report.rows), (QList<double>{10}));
    }

    void rows_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("purchase");
        QTest::addColumn<QString>("row");
        QTest::newRow("costed sale")
            << 12.0 << "Весна" << "Гвозди" << 5.0 << 12.0 << 10.0
            << "15-03-2026|   12|Весна          |Гвозди                        |         5|        12|        10|        10|     20.00|";
        // No lot reached the position: the whole value is profit, no markup.
        QTest::newRow("purchase price 0")
            << 3.0 << "Весна" << "Гвозди" << 5.0 << 12.5 << 0.0
            << "15-03-2026|    3|Весна          |Гвозди                        |         5|      12.5|         0|      62.5|         0|";
        QTest::newRow("long names are cut, second series number")
            << -4.0 << "Торговый дом Север" << "Краска фасадная акриловая белая для наружных работ" << 1.5 << 9.0 << 12.0
            << "15-03-2026|   -4|Торговый дом Се|Краска фасадная акриловая бела|       1.5|         9|        12|      -4.5|    -25.00|";
        QTest::newRow("markup rounds to two places")
            << 1.0 << "Весна" << "Дрель" << 2.0 << 4100.0 << 3200.0
            << "15-03-2026|    1|Весна          |Дрель                         |         2|      4100|      3200|      1800|     28.13|";
        QTest::newRow("returned goods: no markup")
            << 5.0 << "Весна" << "Дрель" << -1.0 << 4100.0 << 3200.0
            << "15-03-2026|    5|Весна          |Дрель                         |        -1|      4100|      3200|      -900|         0|";
    }
    void rows()
    {
        QFETCH(double, number);
        QFETCH(QString, client);
        QFETCH(QString, goods);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, purchase);
        QFETCH(QString, row);
        const Sale s{"03-15-2026", number, client, goods, quantity, price, purchase};
        QCOMPARE(resultRow(s), row);
    }

    void zeroPriceSaleInTheReport()
    {
        Firm firm;
        firm.clients({"Альфа, 1"})
            .goods({goodsRecord(1, "Гвозди", "Россия")})
            .stock("Основной.1", {lot(9, 1, "01-02-2026", 1, 1, 10, 15, 15, 15, 2, 0)})
            .journal({sale(1, 7, "01-10-2026", 1, 1, 1, 5, 15)});
        const MakerReport report = computeMakerReport(firm.paths, wholeYear({"Россия"}, {"Альфа, 1"}));
        QCOMPARE(report.rows,
                 QStringList{"10-01-2026|    7|Альфа          |Гвозди                        |         5|        15|  "
                             "       0|        75|         0|"});
        QCOMPARE(report.sales, store::Money::fromKopecks(7500));
        QCOMPARE(report.cost, store::Money());
        QCOMPARE(report.profit, store::Money::fromKopecks(7500));
    }

    // A hundred sales of 1 at 0.10 are 10.00: summed in binary they would
    // print as 9.99999999999998.
    void totalsAreExactDecimals()
    {
        Firm firm;
        QVector<store::JournalLine> journal;
        double binary = 0;
        for (int i = 0; i < 100; ++i) {
            journal << sale(1, i + 1, "01-10-2026", 1, 1, 1, 1, 0.1);
            binary += 1 * 0.1;
        }
        QCOMPARE(store::numberItem(binary), " 9.99999999999998"); // what the fixture guards against
        firm.clients({"Альфа, 1"})
            .goods({goodsRecord(1, "Гвозди", "Россия")})
            .stock("Основной.1", {lot(9, 1, "01-02-2026", 1, 1, 0.07, 15, 15, 15, 100, 0)})
            .journal(journal);
        const MakerReport report = computeMakerReport(firm.paths, wholeYear({"Россия"}, {"Альфа, 1"}));
        QCOMPARE(report.sales, store::Money::fromKopecks(1000));
        QCOMPARE(report.cost, store::Money::fromKopecks(700));
        QCOMPARE(report.profit, store::Money::fromKopecks(300));
        const QStringList lines = makerReportLines(report, wholeYear({"Россия"}, {"Альфа, 1"}));
        QCOMPARE(lines.mid(lines.size() - 3),
                 (QStringList{QString(82, u' ') + " 10|", QString(94, u' ') + " 7|", QString(105, u' ') + " 3|"}));
    }

    void manufacturers()
    {
        Firm firm;
        firm.goods({goodsRecord(1, "a", "Россия"), goodsRecord(2, "b", ""), goodsRecord(3, "c", " "),
                    goodsRecord(4, "d", "германия"), goodsRecord(5, "e", "Россия"), goodsRecord(6, "f", "Китай"),
                    goodsRecord(7, "g", "  ")});
        // Empty and single-blank lines are skipped; two blanks are a name.
        QCOMPARE(manufacturerList(firm.paths), (QStringList{"  ", "германия", "Китай", "Россия"}));
    }

    void years_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QList<int>>("years");
        QTest::newRow("empty journal: this year") << QStringList{} << QList<int>{2026};
        QTest::newRow("first line to largest") << QStringList{"05-01-2024", "01-02-2026", "07-07-2025"}
                                               << QList<int>{2024, 2025, 2026};
        QTest::newRow("from the first line, not the smallest")
            << QStringList{"05-01-2025", "01-02-2023"} << QList<int>{2025};
        QTest::newRow("a damaged date is passed over") << QStringList{"xx", "05-01-2025"} << QList<int>{2025};
    }
    void years()
    {
        QFETCH(QStringList, dates);
        QFETCH(QList<int>, years);
        Firm firm;
        QVector<store::JournalLine> journal;
        for (const QString &date : dates)
            journal << sale(1, 1, date, 1, 1, 1, 1, 1);
        firm.journal(journal);
        QCOMPARE(journalYears(firm.paths, 2026), years);
    }

    void heading_data()
    {
        QTest::addColumn<QStringList>("makers");
        QTest::addColumn<QString>("title");
        QTest::newRow("one manufacturer")
            << QStringList{"Китай"} << "Прибыль, полученная от реализации товаров фирмы (Страны производителя):Китай";
        QTest::newRow("several") << QStringList{"Китай", "Россия"} << "Прибыль, полученная от реализации товаров";
    }
    void heading()
    {
        QFETCH(QStringList, makers);
        QFETCH(QString, title);
        MakerRequest request = wholeYear(makers, {});
        request.to = {5, 3, 2026};
        const QStringList lines = makerReportLines(MakerReport{}, request);
        QCOMPARE(lines.value(0), QString(118, u'-') + "          .");
        QCOMPARE(lines.value(1), QString(47, u' ') + "Т О В А Р Н Ы Й   О Т Ч Е Т");
        QCOMPARE(lines.value(2), QString());
        QCOMPARE(lines.value(3), title);
        QCOMPARE(lines.value(4), "Период с  1 января 2026 по  5 марта 2026");
    }

    // The totals stand under the price, cost and profit columns.
    void totalsEndUnderTheirColumns()
    {
        MakerReport report;
        report.sales = store::Money::fromKopecks(123450);
        report.cost = store::Money::fromKopecks(100000);
        report.profit = store::Money::fromKopecks(23450);
        const QStringList lines = makerReportLines(report, wholeYear({"Китай"}, {}));
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[8], QString(118, u'-'));
        QCOMPARE(lines[9], QString(78, u' ') + " 1234.5|");
        QCOMPARE(lines[10], QString(91, u' ') + " 1000|");
        QCOMPARE(lines[11], QString(101, u' ') + " 234.5|");
    }

    void endBeforeStartWritesNothing()
    {
        Firm firm;
        firm.clients({"Альфа, 1"}).goods({goodsRecord(1, "Гвозди", "Россия")});
        MakerRequest request = wholeYear({"Россия"}, {"Альфа, 1"});
        request.from = {2, 3, 2026};
        request.to = {1, 3, 2026};
        QVERIFY(writeMakerReport(firm.paths, request).isEmpty());
        QVERIFY(!firm.exists("report.doc"));
        request.to = request.from; // one day is a range
        QCOMPARE(writeMakerReport(firm.paths, request), firm.paths.inWork(u"report.doc"));
        QVERIFY(firm.exists("report.doc"));
    }
};

VORNA_TEST(TestMakerReport)
#include "test_makerreport.moc"
