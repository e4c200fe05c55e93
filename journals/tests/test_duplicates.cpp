#include "journals/duplicates.h"
#include "journalsfixture.h"
#include "platform/testing.h"
#include "sheets/testing.h"
#include "store/numbers.h"

using namespace journals;
using namespace journalstest;

namespace {

store::GoodsTable goodsTable()
{
    store::GoodsTable t;
    t.add(store::GoodsRecord{.name = QStringLiteral("Гвозди"), .code = 7, .maker = QStringLiteral(" Завод"), .nds = 18,
                             .weight = 1, .unit = QStringLiteral("кг")});
    t.add(store::GoodsRecord{.name = QStringLiteral("Саморезы по металлу с прессшайбой оцинкованные"), .code = 10,
                             .maker = QStringLiteral(" "), .weight = 0.01, .perPackage = 100,
                             .unit = QStringLiteral("шт.")});
    return t;
}

void putFirm(const Firm &firm)
{
    putDirectory(firm);
    firm.put("vorna/naklout.vrd", QStringList{" 3, 13,03-05-2026, 1, 7, 2, 2, 60,0, 0, 0, 20",
                                              " 4, 13,03-05-2026, 2, 7, 2, 9, 99,0, 0, 0, 20",
                                              " 3, 13,03-05-2026, 1, 10, 2, 250, 0.5,0, 0, 0, 20"});
    firm.put("vorna/vorna/Склад.2", QStringList{" 4, 1211,03-05-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20",
                                                " 4, 1211,03-05-2026, 2, 7, 8, 10, 11, 12, 3, 3,0, 0, 0, 20",
                                                " 4, 1211,03-05-2026, 1, 10, 0.3, 0.5, 0.6, 0.7, 500, 500,0, 0, 0, 20"});
}

const DuplicateSource kSource{QStringLiteral("ООО Ромашка"), 30, 0};

// A cell as a duplicate's lines print it: the goods text cut to its column,
// a quantity as its number item; "Итого" stands in the words, not on the total's line.
QString asPrinted(const sheets::Cell &cell, qsizetype column, sheets::Kind kind)
{
    if (cell.holds == sheets::Cell::Holds::Text)
        return column == 1 && cell.text == QStringLiteral("Итого") ? QString() : cell.text.left(kSource.nameWidth);
    return kind == sheets::Kind::Quantity ? store::numberItem(cell.number).trimmed() : sheets::cellText(cell, kind);
}

} // namespace

class TestDuplicates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Иванов's invoice only; the VAT of the rates the lines were posted at.
    void outgoing()
    {
        Firm firm;
        putFirm(firm);
        const InvoiceKey key{13, QStringLiteral("03-05-2026"), 3, 1, 2};
        const OutgoingDuplicate d = outgoingDuplicate(firm.paths, Directory::load(firm.paths), goodsTable(), key, kSource);
        QCOMPARE(d.lines, golden("duplicate-outgoing.txt"));
        const printing::CashReceiptFill cash = duplicateCashReceipt(d, key, "ООО Ромашка", "03-07-2026", 0);
        QCOMPARE(cash.documentNumber, QStringLiteral(" 13"));
        QCOMPARE(cash.documentDate, QStringLiteral("05-03-2026"));
        QCOMPARE(cash.date, QStringLiteral("07-03-2026"));
        QCOMPARE(cash.headingDate, QStringLiteral("07 марта 2026 г."));
        QCOMPARE(cash.amount, QStringLiteral(" 245"));
        QCOMPARE(cash.vatAmount, QStringLiteral("40.83"));
        QCOMPARE(cash.clientText, QStringLiteral("Иванов"));
    }

    // The golden duplicates and their tables, made from the same rows: every
    // goods row, the total (a column sum), the VAT, the weight and the units.
    void tablesOfTheGoldenDuplicates_data()
    {
        QTest::addColumn<int>("price"); // -1: the outgoing duplicate
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("totals");
        QTest::newRow("outgoing") << -1 << "duplicate-outgoing.txt" << 5;
        QTest::newRow("incoming at purchase prices") << int(IncomingPrice::Purchase) << "duplicate-incoming.txt" << 4;
        QTest::newRow("incoming at price list 2") << int(IncomingPrice::PriceList2) << QString() << 4;
    }
    void tablesOfTheGoldenDuplicates()
    {
        QFETCH(int, price);
        QFETCH(QString, golden);
        QFETCH(int, totals);
        Firm firm;
        putFirm(firm);
        const Directory directory = Directory::load(firm.paths);
        const InvoiceKey outgoingKey{13, QStringLiteral("03-05-2026"), 3, 1, 2};
        const InvoiceKey incomingKey{1211, QStringLiteral("03-05-2026"), 4, 1, 2};
        documents::PrintedDocument d;
        if (price < 0) {
            const OutgoingDuplicate outgoing = outgoingDuplicate(firm.paths, directory, goodsTable(), outgoingKey, kSource);
            d = {outgoing.lines, outgoing.table};
        } else {
            d = printedIncomingDuplicate(firm.paths, directory, goodsTable(), incomingKey, IncomingPrice(price), kSource);
            QCOMPARE(d.lines, incomingDuplicate(firm.paths, directory, goodsTable(), incomingKey, IncomingPrice(price), kSource));
        }
        if (!golden.isEmpty())
            QCOMPARE(d.lines, journalstest::golden(golden));
        QCOMPARE(d.table.rows.size(), 2);
        QCOMPARE(d.table.totals.size(), totals);
        QVERIFY(d.table.totals[0][5].sumsColumn);
        const QString differ = sheets::testing::renderingsDiffer(d.table, d.lines, asPrinted);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // The VAT of the rates the lines were posted at, in exact kopecks: the
    // amounts of a rate summed and their VAT rounded once, half away from
    // zero, where binary fractions fall just below the half kopeck.
    void vatInKopecks_data()
    {
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QString>("vat");
        const QString line = QStringLiteral(" 3, 13,03-05-2026, 1, 7, 2, %1, %2,0, 0, 0, %3");
        QTest::newRow("0.51 at 20: 8.5 kopecks") << QStringList{line.arg("1", "0.51", "20")} << "0.09";
        QTest::newRow("nine lines of 0.15 at 20: 22.5 kopecks")
            << QStringList(9, line.arg("1", "0.15", "20")) << "0.23";
        QTest::newRow("three lines of 0.09 at 20: 4.5 kopecks") << QStringList(3, line.arg("1", "0.09", "20")) << "0.05";
        QTest::newRow("2.01 at 20 and 1.07 at 7: 33.5 and 7 kopecks")
            << QStringList{line.arg("1", "2.01", "20"), line.arg("1", "1.07", "7")} << "0.41";
        // Rounded once over the rates: 1.5 and 7.85 kopecks, not 2 and 8.
        QTest::newRow("0.09 at 20 and 1.20 at 7: 9.35 kopecks")
            << QStringList{line.arg("1", "0.09", "20"), line.arg("1", "1.2", "7")} << "0.09";
    }
    void vatInKopecks()
    {
        QFETCH(QStringList, journal);
        QFETCH(QString, vat);
        Firm firm;
        putFirm(firm);
        firm.put("vorna/naklout.vrd", journal);
        const InvoiceKey key{13, QStringLiteral("03-05-2026"), 3, 1, 2};
        const OutgoingDuplicate d = outgoingDuplicate(firm.paths, Directory::load(firm.paths), goodsTable(), key, kSource);
        QVERIFY(d.hasVat);
        QVERIFY(d.lines.contains(QStringLiteral("        В том числе НДС:") + vat));
        QCOMPARE(duplicateCashReceipt(d, key, "Ф", "03-07-2026", 0).vatAmount, vat);
    }

    // A name longer than two widths shows its third part on a row of its
    // own, as the invoice does.
    void longNameOnThreeRows()
    {
        Firm firm;
        putFirm(firm);
        firm.put("vorna/naklout.vrd", QStringList{" 3, 13,03-05-2026, 1, 11, 2, 3, 10,0, 0, 0, 0"});
        store::GoodsTable goods = goodsTable();
        goods.add(store::GoodsRecord{.name = QStringLiteral("Труба стальная водогазопроводная оцинкованная диаметр 20 мм ГОСТ 3262-75"),
                                     .code = 11, .maker = QStringLiteral(" "), .unit = QStringLiteral("м")});
        const InvoiceKey key{13, QStringLiteral("03-05-2026"), 3, 1, 2};
        const OutgoingDuplicate d = outgoingDuplicate(firm.paths, Directory::load(firm.paths), goods, key, kSource);
        QCOMPARE(d.lines.mid(10, 4),
                 (QStringList{"1   |Труба стальная водогазопроводн|м       |         3|     10.00|     30.00|",
                              "    |ая оцинкованная диаметр 20 мм |        |          |          |          |",
                              "    |ГОСТ 3262-75                  |        |          |          |          |",
                              QString(77, u'-')}));
    }

    // A line at НДС 20 and one at 0: no VAT line, no VAT on the cash order.
    void withoutVat()
    {
        Firm firm;
        putFirm(firm);
        firm.put("vorna/naklout.vrd", QStringList{" 3, 13,03-05-2026, 1, 7, 2, 2, 60,0, 0, 0, 20",
                                                  " 3, 13,03-05-2026, 1, 10, 2, 250, 0.5,0, 0, 0, 0"});
        const InvoiceKey key{13, QStringLiteral("03-05-2026"), 3, 1, 2};
        const OutgoingDuplicate d = outgoingDuplicate(firm.paths, Directory::load(firm.paths), goodsTable(), key, kSource);
        QVERIFY(!d.hasVat);
        QVERIFY(!d.lines.join(u'\n').contains(QStringLiteral("НДС")));
        QVERIFY(duplicateCashReceipt(d, key, "Ф", "03-07-2026", 0).vatAmount.isEmpty());
    }

    // Purchase prices: the line of Text::GoodsSentToWarehouse and two dash lines first, no
    // "На склад" line; the lot of the other basis is another invoice.
    void incoming()
    {
        Firm firm;
        putFirm(firm);
        const InvoiceKey key{1211, QStringLiteral("03-05-2026"), 4, 1, 2};
        const Directory directory = Directory::load(firm.paths);
        QCOMPARE(incomingDuplicate(firm.paths, directory, goodsTable(), key, IncomingPrice::Purchase, kSource),
                 golden("duplicate-incoming.txt"));
        const QStringList sale = incomingDuplicate(firm.paths, directory, goodsTable(), key, IncomingPrice::PriceList2, kSource);
        QCOMPARE(sale.mid(0, 2), (QStringList{"Прайс-лист: 2", ""}));
        QVERIFY(sale.contains(QStringLiteral("На склад    : Склад.2")));
        QVERIFY(sale.contains(QString(77 - 6, u' ') + "410.00"));
    }

    // An invoice no longer in the files: the heading, no rows, a total of 0, no words.
    void gone()
    {
        Firm firm;
        putFirm(firm);
        const InvoiceKey key{99, QStringLiteral("03-05-2026"), 3, 1, 2};
        const OutgoingDuplicate d = outgoingDuplicate(firm.paths, Directory::load(firm.paths), goodsTable(), key, kSource);
        QCOMPARE(d.total, store::Money());
        QCOMPARE(d.lines[10], QString(77, u'-'));
        QCOMPARE(d.lines[11], QString(73, u' ') + "0.00");
        QCOMPARE(d.lines[12], QStringLiteral(" "));
    }
};

VORNA_TEST(TestDuplicates)
#include "test_duplicates.moc"
