#include "platform/testing.h"
#include "store/numbers.h"
#include "store/error.h"
#include "store/rawrecords.h"
#include "store/stock.h"
#include "store/testing/firm.h"

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

namespace {

const QString kStock = QStringLiteral("vorna/vorna/sklad.2");

struct Lot {
    double number = 1211;
    double goods = 7;
    double remaining = 10;
    double price1 = 10;
    double purchase = 8;
};

// A lot line as the store writes it: supplier 4, invoice date 12-11-2026,
// basis 1, prices 8 / price 1 / 11 / 12, received 10, rates 0 and 20.
QString lotLine(const Lot &l)
{
    return u" 4,"_s + numberItem(l.number) + u",12-11-2026, 1," + numberItem(l.goods) + u',' + numberItem(l.purchase)
        + u',' + numberItem(l.price1) + u", 11, 12, 10," + numberItem(l.remaining) + u",0, 0, 0, 20";
}

QStringList lotLines(const QList<Lot> &lots)
{
    QStringList out;
    for (const Lot &l : lots)
        out << lotLine(l);
    return out;
}

using Takes = QHash<qint64, double>;

} // namespace

Q_DECLARE_METATYPE(Lot)

class TestStock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void consumeLots_data()
    {
        QTest::addColumn<QList<Lot>>("lots");
        QTest::addColumn<Takes>("take");
        QTest::addColumn<QChar>("mode");
        QTest::addColumn<QList<double>>("remaining"); // item 11 of each lot afterwards

        // Goods 7 has 5 and 10 left; a lot of goods 9 lies between them.
        const QList<Lot> two{{1211, 7, 5}, {1212, 9, 4}, {1213, 7, 10}};
        QTest::newRow("issue 8 leaves 0 and 7") << two << Takes{{7, 8}} << QChar(u' ') << QList<double>{0, 4, 7};
        QTest::newRow("issue 15 leaves 0 and 0") << two << Takes{{7, 15}} << QChar(u' ') << QList<double>{0, 4, 0};
        QTest::newRow("more than in stock is dropped") << two << Takes{{7, 40}} << QChar(u' ') << QList<double>{0, 4, 0};
        QTest::newRow("exactly the first lot") << two << Takes{{7, 5}} << QChar(u' ') << QList<double>{0, 4, 10};
        QTest::newRow("part of the first lot") << two << Takes{{7, 3}} << QChar(u' ') << QList<double>{2, 4, 10};
        QTest::newRow("two goods at once") << two << Takes{{7, 6}, {9, 1}} << QChar(u' ') << QList<double>{0, 3, 9};
        QTest::newRow("goods not in the file") << two << Takes{{8, 6}} << QChar(u' ') << QList<double>{5, 4, 10};
        QTest::newRow("nothing to take") << two << Takes{{7, 0}} << QChar(u' ') << QList<double>{5, 4, 10};
        QTest::newRow("fractions") << QList<Lot>{{1, 7, 2.5}, {2, 7, 10}} << Takes{{7, 3.2}} << QChar(u' ')
                                   << QList<double>{0, 9.3};
        QTest::newRow("a negative remainder stays as it is")
            << QList<Lot>{{1, 7, -2}, {2, 7, 10}} << Takes{{7, 4}} << QChar(u' ') << QList<double>{-2, 6};

        // A lot numbered -4 belongs to the second series.
        const QList<Lot> series{{-4, 7, 6}, {5, 7, 5}};
        QTest::newRow("mode blank ignores lot -4") << series << Takes{{7, 3}} << QChar(u' ') << QList<double>{6, 2};
        QTest::newRow("mode blank ignores lot -4 even when short")
            << series << Takes{{7, 8}} << QChar(u' ') << QList<double>{6, 0};
        QTest::newRow("mode 0 consumes lot -4") << series << Takes{{7, 3}} << QChar(u'0') << QList<double>{3, 5};
        QTest::newRow("mode 0 consumes both") << series << Takes{{7, 8}} << QChar(u'0') << QList<double>{0, 3};
        QTest::newRow("mode minus consumes only -4") << series << Takes{{7, 8}} << QChar(u'-') << QList<double>{0, 5};
        QTest::newRow("number 0 is main series") << QList<Lot>{{0, 7, 5}} << Takes{{7, 2}} << QChar(u' ')
                                                 << QList<double>{3};
        QTest::newRow("number 0 is hidden in mode minus") << QList<Lot>{{0, 7, 5}} << Takes{{7, 2}} << QChar(u'-')
                                                          << QList<double>{5};
    }
    void consumeLots()
    {
        QFETCH(QList<Lot>, lots);
        QFETCH(Takes, take);
        QFETCH(QChar, mode);
        QFETCH(QList<double>, remaining);
        Firm firm;
        firm.put(kStock, lotLines(lots));
        store::consumeLots(firm.path(kStock), firm.path(QStringLiteral("vrl.tmp")), take, mode);
        QList<Lot> expected = lots;
        for (int i = 0; i < expected.size(); ++i)
            expected[i].remaining = remaining[i];
        QCOMPARE(firm.bytes(kStock), crlf(lotLines(expected)));
        QCOMPARE(firm.files(), QStringList{kStock});
    }

    // The same consumption into a change's new version.
    void consumeLotsInto_data() { consumeLots_data(); }
    void consumeLotsInto()
    {
        QFETCH(QList<Lot>, lots);
        QFETCH(Takes, take);
        QFETCH(QChar, mode);
        QFETCH(QList<double>, remaining);
        Firm firm;
        firm.put(kStock, lotLines(lots));
        QByteArray written;
        store::consumeLotsInto(firm.path(kStock), take, mode, [&](QByteArrayView line) { written += line; });
        QList<Lot> expected = lots;
        for (int i = 0; i < expected.size(); ++i)
            expected[i].remaining = remaining[i];
        QCOMPARE(written, crlf(lotLines(expected)));
    }

    // Lines it does not change stay as they are written (an older program's
    // " .5"); a last line without its end gets one; what the lots could not
    // give is returned.
    void consumeLotsIntoKeepsOtherLines()
    {
        Firm firm;
        const QByteArray other(" 4, 1,12-01-2026, 1, 9, .5, 1, 1, 1, 2, 2,0, 0, 0, 0\r\n");
        firm.put(kStock, other + QByteArray(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20"));
        QByteArray written;
        const Takes left = store::consumeLotsInto(firm.path(kStock), Takes{{7, 12}, {8, 1}}, u' ',
                                                  [&](QByteArrayView line) { written += line; });
        QCOMPARE(written, other + QByteArray(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 0,0, 0, 0, 20\r\n"));
        QCOMPARE(left, (Takes{{7, 2}, {8, 1}}));
    }

    // Lines that name the goods to be taken but are no lot (too few or too
    // many items, a code with blanks after it, a lot with nothing left) are
    // copied as they stand, and the stock is taken from the lots after them.
    void consumeLotsIntoPassesLinesThatAreNoLot()
    {
        Firm firm;
        const QByteArray others(" 4, 1,12-01-2026\r\n"
                                " 4, 1,12-01-2026, 1, 7\r\n"
                                " 4, 1,12-01-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20, 5\r\n"
                                " 4, 1,12-01-2026, 1, 7, 8, 10, 11, 12, 10, 0,0, 0, 0, 20\r\n"
                                "\r\n");
        firm.put(kStock, others + QByteArray(" 4, 2,12-02-2026, 1, 7 , 8, 10, 11, 12, 10, 10,0, 0, 0, 20\r\n"
                                             " 4, 3,12-03-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20\r\n"));
        QByteArray written;
        const Takes left = store::consumeLotsInto(firm.path(kStock), Takes{{7, 13}}, u' ',
                                                  [&](QByteArrayView line) { written += line; });
        QCOMPARE(written, others + QByteArray(" 4, 2,12-02-2026, 1, 7, 8, 10, 11, 12, 10, 0,0, 0, 0, 20\r\n"
                                              " 4, 3,12-03-2026, 1, 7, 8, 10, 11, 12, 10, 7,0, 0, 0, 20\r\n"));
        QCOMPARE(left, Takes{});
    }

    // A lot of supplier 4's invoice 1211, written back after taking 5 of its 10.
    void consumedLotLine()
    {
        Firm firm;
        firm.put(kStock, QByteArray(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20\r\n"));
        store::consumeLots(firm.path(kStock), firm.path(QStringLiteral("vrl.tmp")), Takes{{7, 5}}, u' ');
        QCOMPARE(firm.bytes(kStock), QByteArray(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 5,0, 0, 0, 20\r\n"));
    }

    void stockAndPrices_data()
    {
        QTest::addColumn<QList<Lot>>("lots");
        QTest::addColumn<QChar>("mode");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price1");
        QTest::addColumn<double>("purchase");
        QTest::addColumn<double>("stockedPurchase");
        QTest::newRow("price of the last lot") << QList<Lot>{{1, 7, 3, 11, 8}, {2, 9, 1, 50, 40}, {3, 7, 2, 12.5, 9}}
                                               << QChar(u' ') << true << 5.0 << 12.5 << 9.0 << 9.0;
        QTest::newRow("a spent last lot still sets the price")
            << QList<Lot>{{1, 7, 3, 11, 8}, {2, 7, 0, 12.5, 9}} << QChar(u' ') << true << 3.0 << 12.5 << 9.0 << 8.0;
        const QList<Lot> series{{5, 7, 3, 11, 8}, {-4, 7, 6, 99, 90}};
        QTest::newRow("mode blank ignores lot -4") << series << QChar(u' ') << true << 3.0 << 11.0 << 8.0 << 8.0;
        QTest::newRow("mode 0 counts lot -4") << series << QChar(u'0') << true << 9.0 << 99.0 << 90.0 << 90.0;
        QTest::newRow("mode minus counts only lot -4") << series << QChar(u'-') << true << 6.0 << 99.0 << 90.0 << 90.0;
        QTest::newRow("no visible lot") << QList<Lot>{{5, 7, 3}} << QChar(u'-') << false << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("empty file") << QList<Lot>() << QChar(u'0') << false << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void stockAndPrices()
    {
        QFETCH(QList<Lot>, lots);
        QFETCH(QChar, mode);
        QFETCH(bool, listed);
        QFETCH(double, quantity);
        QFETCH(double, price1);
        QFETCH(double, purchase);
        QFETCH(double, stockedPurchase);
        Firm firm;
        firm.put(kStock, lotLines(lots));
        std::optional<store::Malformed> malformed;
        const QHash<qint64, GoodsStock> stock = stockByGoods(firm.path(kStock), mode, &malformed);
        QVERIFY(!malformed);
        QCOMPARE(stock.contains(7), listed);
        const GoodsStock s = stock.value(7);
        QCOMPARE(s.hasLots, listed);
        QCOMPARE(s.quantity, quantity);
        QCOMPARE(s.price1, price1);
        QCOMPARE(s.purchase, purchase);
        // A transfer takes its purchase price from the last lot that still holds stock.
        QCOMPARE(s.stockedPurchase, stockedPurchase);
        if (listed) {
            QCOMPARE(s.price2, 11.0);
            QCOMPARE(s.price3, 12.0);
        }
    }

    void damagedLotIsNamed()
    {
        Firm firm;
        firm.put(kStock, QStringList{u" 4, 1, 12-01-2026, 1, 7, 8"_s});
        std::optional<store::Malformed> malformed;
        stockByGoods(firm.path(kStock), u' ', &malformed);
        QVERIFY(malformed);
        QCOMPARE(malformed->line, 1);
        QCOMPARE(malformed->file, firm.path(kStock));
    }

    void visibility_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QChar>("mode");
        QTest::addColumn<bool>("visible");
        QTest::newRow("main in blank") << 5.0 << QChar(u' ') << true;
        QTest::newRow("zero in blank") << 0.0 << QChar(u' ') << true;
        QTest::newRow("second in blank") << -4.0 << QChar(u' ') << false;
        QTest::newRow("main in 0") << 5.0 << QChar(u'0') << true;
        QTest::newRow("second in 0") << -4.0 << QChar(u'0') << true;
        QTest::newRow("main in minus") << 5.0 << QChar(u'-') << false;
        QTest::newRow("zero in minus") << 0.0 << QChar(u'-') << false;
        QTest::newRow("second in minus") << -4.0 << QChar(u'-') << true;
    }
    void visibility()
    {
        QFETCH(double, number);
        QFETCH(QChar, mode);
        QFETCH(bool, visible);
        QCOMPARE(isVisible(number, mode), visible);
    }

    void appendAndReadBack()
    {
        Firm firm;
        StockLot lot;
        lot.supplier = 6;
        lot.number = -12;
        lot.date = u"01-05-2027"_s;
        lot.basis = 2;
        lot.goods = 9;
        lot.purchase = 1234.5;
        lot.price1 = 0.5;
        lot.price2 = 2;
        lot.price3 = 2.25;
        lot.received = 4.125;
        lot.remaining = 4.125;
        lot.settled = u"-1"_s;
        lot.ak = 1.5;
        lot.nds = 20;
        StockLot second = lot;
        second.number = 0;
        second.settled = u"12-20-2026"_s;
        second.paid = 99.99;
        appendLots(firm.path(kStock), {lot});
        appendLots(firm.path(kStock), {second});
        QCOMPARE(firm.bytes(kStock), QByteArray(" 6,-12,01-05-2027, 2, 9, 1234.5, 0.5, 2, 2.25, 4.125, 4.125,-1, 0, 1.5, 20\r\n"
                                                " 6, 0,01-05-2027, 2, 9, 1234.5, 0.5, 2, 2.25, 4.125, 4.125,12-20-2026, 99.99, 1.5, 20\r\n"));
        const QVector<StockLot> read = readStockFile(firm.path(kStock));
        QCOMPARE(read.size(), 2);
        QCOMPARE(stockLotLine(read[0]), stockLotLine(lot));
        QCOMPARE(read[1].paid, 99.99);
        QCOMPARE(read[1].settled, u"12-20-2026"_s);
    }

    // A change that reads only the lots it changes writes what the change
    // made on every lot read whole writes, whatever shape the lots are in.
    void changeOfSomeLots_data()
    {
        QTest::addColumn<QByteArray>("lots");
        const QByteArray plain(" 4, 9,12-09-2026, 1, 3, 8, 10, 11, 12, 1, 1,-1, 0, 0, 20\r\n"
                               " 4, 2,12-02-2026, 1, 3, 8.5, 10, 11, 12, 2.5, 1,0, 0, 1.5, 20\r\n");
        QTest::newRow("record form") << plain + plain;
        QTest::newRow("other number forms") << plain + "4,2.0,12-02-2026,1,03,8,10,11,12,1,1, 0 ,0,0,20\r\n" + plain;
        QTest::newRow("blank lines and LF") << "\r\n" + plain + "  \n" + plain;
        QTest::newRow("code page bytes") << plain + " 4, 2,12-02-2026, 1, 3, 8, 10, 11, 12, 1, 1,\xc4, 0, 0, 20\r\n" + plain;
        QTest::newRow("record across lines") << plain + " 4, 2,12-02-2026, 1, 3, 8, 10,\r\n 11, 12, 1, 1,0, 0, 0, 20\r\n" + plain;
    }
    void changeOfSomeLots()
    {
        QFETCH(QByteArray, lots);
        const auto change = [](StockLot &lot) {
            if (lot.number == 2)
                lot.settled = lot.date;
            return lot.purchase != 8.5;
        };
        Firm firm;
        firm.put(kStock, lots);
        firm.put(u"vorna/vorna/copy.3"_s, lots);
        std::optional<Malformed> malformedBefore;
        readStockFile(firm.path(kStock), &malformedBefore);
        try {
            rewriteStockFile(firm.path(kStock), firm.path(u"vorna/1"_s), change);
        } catch (const MalformedFile &) {
            QVERIFY(malformedBefore);
        }
        try {
            Rewrite changed(firm.path(u"vorna/vorna/copy.3"_s), firm.path(u"vorna/2"_s));
            writeStockLots(changed, firm.path(u"vorna/vorna/copy.3"_s), change,
                           [](std::span<const QByteArrayView> items) { return numberOfItem(items[kLotNumber]) != 2; });
            changed.commit();
            QVERIFY(!malformedBefore);
        } catch (const MalformedFile &error) {
            QVERIFY(malformedBefore);
            QCOMPARE(error.where().line, malformedBefore->line);
        }
        QCOMPARE(firm.bytes(u"vorna/vorna/copy.3"_s), firm.bytes(kStock));
    }

    void rewriteOfNoRecordsLeavesAnEmptyFile()
    {
        Firm firm;
        firm.put(kStock, lotLines({{1, 7, 5}}));
        rewriteStockFile(firm.path(kStock), firm.path(QStringLiteral("vorna/vrd.tmp")), [](StockLot &) { return false; });
        QVERIFY(firm.exists(kStock));
        QCOMPARE(firm.bytes(kStock), QByteArray());
        QCOMPARE(firm.files(), QStringList{kStock});
    }

    void warehouseNumbers_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << "sklad.3" << 3;
        QTest::newRow("two digits") << "Магазин на Ленина.12" << 12;
        QTest::newRow("no number") << "sklad" << 0;
        QTest::newRow("text after the point") << "sklad.abc" << 0;
        QTest::newRow("point in the name") << "a_b.c.7" << 7;
    }
    void warehouseNumbers()
    {
        QFETCH(QString, fileName);
        QFETCH(int, number);
        QCOMPARE(warehouseNumber(fileName), number);
    }

    void warehouseListOrder()
    {
        Firm firm;
        for (const QString &name : {u"beta.2"_s, u"Alpha.1"_s, u"gamma.3"_s, u"Delta.4"_s})
            firm.put(u"vorna/vorna/"_s + name, QByteArray());
        QCOMPARE(warehouseFiles(firm.paths), (QStringList{u"Alpha.1"_s, u"beta.2"_s, u"Delta.4"_s, u"gamma.3"_s}));
    }

    // A warehouse directory that cannot be listed is no firm without
    // warehouses (a task would pass over every stock file); a missing one is.
    void unlistableWarehouseDirectoryIsAnError()
    {
        Firm firm;
        QVERIFY(QDir(firm.paths.warehouseDir()).removeRecursively());
        QCOMPARE(warehouseFiles(firm.paths), QStringList());
        firm.put(u"vorna/vorna"_s, QByteArray("not a directory"));
        try {
            warehouseFiles(firm.paths);
            QFAIL("an unlistable directory was taken for one without warehouses");
        } catch (const StoreError &e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(firm.paths.warehouseDir())), qPrintable(e.message()));
        }
    }
};

VORNA_TEST(TestStock)
#include "test_stock.moc"
