#include "journals/duplicates.h"
#include "journalsfixture.h"
#include "platform/testing.h"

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
        QCOMPARE(cash.headingDate, QStringLiteral("07 Март 2026"));
        QCOMPARE(cash.amount, QStringLiteral(" 245"));
        QCOMPARE(cash.vatAmount, QStringLiteral("40.83"));
        QCOMPARE(cash.clientText, QStringLiteral("Иванов"));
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

    // Purchase prices: the line of text 371 and two dash lines first, no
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
