#include "journals/taxinvoice.h"
#include "journalsfixture.h"
#include "platform/testing.h"
#include "sheets/testing.h"
#include "store/numbers.h"

using namespace journals;
using namespace journalstest;

namespace {

// The catalogue holds today's rates (18 %, 0 %); the lines keep those
// they were posted at.
store::GoodsTable goodsTable()
{
    store::GoodsTable t;
    t.add(store::GoodsRecord{.name = QStringLiteral("Гвозди"), .code = 7, .maker = QStringLiteral(" Завод Металл"),
                             .ak = 3, .nds = 18, .customs = QStringLiteral(" 10130010/050326/0001234"),
                             .unit = QStringLiteral("кг")});
    t.add(store::GoodsRecord{.name = QStringLiteral("Клей плиточный морозостойкий для наружных работ мешок 25 кг."),
                             .code = 9, .maker = QStringLiteral(" "), .nds = 0});
    return t;
}

void putFirm(const Firm &firm)
{
    putDirectory(firm);
    QStringList details{" 3", " ", "7701234567/770101001"};
    for (int i = 4; i <= 17; ++i)
        details << " ";
    details << "Москва, ул. Ленина, 1";
    firm.put("vorna/firmkl.vrd", details);
    firm.put("vorna/firma.vrd", QStringList{"7709876543/770901001", "Банк", "счет", "БИК", "кор", "Москва. ул. Мира 5"});
    firm.put("vorna/naklout.vrd", QStringList{" 3, 13,03-05-2026, 1, 7, 2, 2, 60,0, 0, 0, 20",
                                              " 4, 13,03-05-2026, 1, 7, 2, 1, 99,0, 0, 0, 20",
                                              " 3, 13,03-05-2026, 1, 9, 2, 1.5, 10,0, 0, 5, 10"});
}

} // namespace

class TestTaxInvoice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void amounts_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("nds");
        QTest::addColumn<double>("ak");
        QTest::addColumn<QStringList>("expected"); // A V N P E
        QTest::newRow("2 x 60.00 at 20") << 2.0 << 60.0 << 20.0 << 0.0
                                         << QStringList{"120.00", "20.00", "100.00", "50.00", "0.00"};
        QTest::newRow("1.5 x 10 at 10 with excise 5") << 1.5 << 10.0 << 10.0 << 5.0
                                                      << QStringList{"15.00", "1.36", "13.64", "9.09", "0.68"};
        QTest::newRow("a VAT of exactly half a kopeck rounds away") << 1.0 << 0.03 << 100.0 << 0.0
                                                                    << QStringList{"0.03", "0.02", "0.01", "0.01", "0.00"};
        QTest::newRow("no quantity") << 0.0 << 10.0 << 20.0 << 0.0 << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"};
    }
    void amounts()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, nds);
        QFETCH(double, ak);
        QFETCH(QStringList, expected);
        const TaxAmounts t = taxAmounts(quantity, price, nds, ak, 0);
        QStringList got;
        for (store::Money m : {t.a, t.v, t.n, t.p, t.e})
            got << store::formatMoney(m, 0);
        QCOMPARE(got, expected);
    }

    // The golden text: Иванов's invoice only (Петров's of the same number
    // and day is another invoice), the journaled rates, a 60-character name
    // in a row and two continuation rows.
    void document()
    {
        Firm firm;
        putFirm(firm);
        const InvoiceKey key{13, QStringLiteral("03-05-2026"), 3, 1, 2};
        const TaxInvoice invoice = readTaxInvoice(firm.paths, Directory::load(firm.paths), key, "ООО Ромашка");
        const QStringList lines = taxInvoiceLines(invoice, goodsTable(), 0);
        QCOMPARE(lines, golden("scfakt.doc.txt"));
        writeTaxInvoice(firm.paths, lines);
        QCOMPARE(firm.bytes("scfakt.doc"), crlf(golden("scfakt.doc.txt")));
    }

    // The golden tax invoice and its table, made from the same rows: name,
    // unit, quantity, the five amounts, the rate, country and customs number,
    // and the total of the four summed columns, each as its line prints it.
    void tableOfTheGoldenDocument()
    {
        Firm firm;
        putFirm(firm);
        const InvoiceKey key{13, QStringLiteral("03-05-2026"), 3, 1, 2};
        const TaxInvoice invoice = readTaxInvoice(firm.paths, Directory::load(firm.paths), key, "ООО Ромашка");
        const documents::PrintedDocument d = printedTaxInvoice(invoice, goodsTable(), 0);
        QCOMPARE(d.lines, golden("scfakt.doc.txt"));
        const sheets::Table &t = d.table;
        QCOMPARE(t.title, QStringLiteral("Счет-фактура № 13 от 05-03-2026"));
        QCOMPARE(t.notes.value(0), QStringLiteral("Продавец : ООО Ромашка"));
        QCOMPARE(t.columns.size(), 11);
        QCOMPARE(t.columns[3].heading, QStringLiteral("Цена за ед-у измер."));
        QCOMPARE(t.columns[6].heading, QStringLiteral("Нал. став %"));
        QCOMPARE(t.rows.size(), invoice.lines.size());
        QCOMPARE(t.totals.size(), 1);
        for (const int summed : {4, 5, 7, 8})
            QVERIFY(t.totals[0][summed].sumsColumn);
        const auto printed = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
            if (cell.holds == sheets::Cell::Holds::Text)
                return cell.text.left(25);
            if (column == 6)
                return store::numberItem(cell.number).trimmed();
            return kind == sheets::Kind::Quantity ? store::formatPattern(cell.number, u"#0.0##") : sheets::cellText(cell, kind);
        };
        const QString differ = sheets::testing::renderingsDiffer(t, d.lines, printed);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    void buyerWithoutDetails()
    {
        Firm firm;
        putFirm(firm);
        firm.put("vorna/firmkl.vrd", QByteArray());
        const InvoiceKey key{13, QStringLiteral("03-05-2026"), 4, 1, 2};
        const TaxInvoice invoice = readTaxInvoice(firm.paths, Directory::load(firm.paths), key, "Ф");
        QCOMPARE(invoice.lines.size(), 1);
        QCOMPARE(invoice.buyerName, QStringLiteral("Петров"));
        QVERIFY(invoice.buyerTaxNumbers.isEmpty());
        QVERIFY(invoice.buyerAddress.isEmpty());
        const InvoiceKey gone{77, QStringLiteral("03-05-2026"), 4, 1, 2};
        const QStringList empty =
            taxInvoiceLines(readTaxInvoice(firm.paths, Directory::load(firm.paths), gone, "Ф"), goodsTable(), 0);
        QCOMPARE(empty[15], QString(114, u'-'));
        QVERIFY(empty[16].endsWith("|      0.00|   0.00|    |     0.00|      0.00|"));
    }
};

VORNA_TEST(TestTaxInvoice)
#include "test_taxinvoice.moc"
