#include "platform/testing.h"
#include "store/codes.h"
#include "store/device.h"
#include "store/error.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/stock.h"
#include "store/testing/firm.h"

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

namespace {

// Of 11 December 2026 at the prices 8, 10, 11, 12 and the rate 20.
StockLot lot(double supplier, double number, double basis, double goods, double quantity)
{
    StockLot l = store::testing::lot(supplier, number, u"12-11-2026"_s, basis, goods, 8, 10, 11, 12, quantity, quantity);
    l.nds = 20;
    return l;
}

// Of 11 December 2026 at the price 10 and the rate 20.
JournalLine journalLine(double client, double number, double basis, double goods, double warehouse, double quantity)
{
    JournalLine l = store::testing::sale(client, number, u"12-11-2026"_s, basis, goods, warehouse, quantity, 10);
    l.nds = 20;
    return l;
}

// A small firm in which the value 4 stands in many items, so that a
// change of the wrong item shows. Client 4 supplies sklad.1 and bought on
// the journal; client 2 is in the journal only, client 5 in magazin.2 only;
// basis 4 and goods 4 are used in both kinds of file; goods 9 in the
// journal only, goods 7 in sklad.1 only.
struct Sample {
    QVector<StockLot> sklad{lot(4, 4, 1, 7, 4), lot(6, 12, 4, 4, 3)};
    QVector<StockLot> magazin{lot(5, 1, 2, 4, 4)};
    QVector<JournalLine> journal{journalLine(4, 4, 2, 9, 4, 4), journalLine(2, 5, 4, 4, 1, 2)};
    QVector<NamedEntry> clients{namedEntry(u"Иванов, 4"_s), namedEntry(u"Петров, 2"_s), namedEntry(u"sklad.1, 5"_s),
                                namedEntry(u"Сидоров, 9"_s), namedEntry(u"Новиков, 3"_s)};
    QVector<NamedEntry> bases{namedEntry(u"Нал, 1"_s), namedEntry(u"Банк, 2"_s), namedEntry(u"Бартер, 3"_s),
                              namedEntry(u"Кредит, 4"_s)};
    QVector<qint64> goods{4, 7, 9, 11};

    static QString goodsName(qint64 code) { return u"Товар "_s + QString::number(code); }

    void write(const Firm &firm) const
    {
        auto lots = [](const QVector<StockLot> &v) {
            QStringList out;
            for (const StockLot &l : v)
                out << stockLotLine(l);
            return out;
        };
        firm.put(QStringLiteral("vorna/vorna/sklad.1"), lots(sklad));
        firm.put(QStringLiteral("vorna/vorna/magazin.2"), lots(magazin));
        QStringList j;
        for (const JournalLine &l : journal)
            j << journalLineText(l);
        firm.put(QStringLiteral("vorna/naklout.vrd"), j);
        auto list = [](const QVector<NamedEntry> &v) {
            QStringList out;
            for (const NamedEntry &e : v)
                out << e.line;
            return out;
        };
        firm.put(QStringLiteral("vorna/klient.vrd"), list(clients));
        firm.put(QStringLiteral("vorna/oplata.vrd"), list(bases));
        QStringList towar;
        for (qint64 code : goods) {
            GoodsRecord g;
            g.name = goodsName(code);
            g.code = code;
            g.nds = 20;
            towar += goodsLines(g);
        }
        firm.put(QStringLiteral("vorna/towar.vrd"), towar);
    }

    // The entry of a code leaves its own file; a rewrite of a list file
    // leaves the other lines with their code as read, without the blank.
    void removeEntry(CodeKind kind, qint64 code)
    {
        if (kind == CodeKind::Goods) {
            goods.removeAll(code);
            return;
        }
        QVector<NamedEntry> &list = kind == CodeKind::Client ? clients : bases;
        list.removeIf([&](const NamedEntry &e) { return e.code == code; });
        for (NamedEntry &e : list)
            e.line = e.name + u',' + QString::number(e.code);
    }
};

const QStringList kFiles{u"vorna/klient.vrd"_s, u"vorna/naklout.vrd"_s, u"vorna/oplata.vrd"_s,
                         u"vorna/towar.vrd"_s, u"vorna/vorna/magazin.2"_s, u"vorna/vorna/sklad.1"_s};

void expectFiles(const Firm &firm, const Sample &expected)
{
    Firm reference;
    expected.write(reference);
    for (const QString &file : kFiles)
        QCOMPARE(firm.bytes(file), reference.bytes(file));
    QCOMPARE(firm.files(), kFiles);
}

} // namespace

class TestCodes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void inUse_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<bool>("used");
        QTest::newRow("client in stock and journal") << int(CodeKind::Client) << qint64(4) << true;
        QTest::newRow("client in the journal only") << int(CodeKind::Client) << qint64(2) << true;
        QTest::newRow("client in the second warehouse only") << int(CodeKind::Client) << qint64(5) << true;
        QTest::newRow("client 9 is only a goods code") << int(CodeKind::Client) << qint64(9) << false;
        QTest::newRow("client 12 is only a number") << int(CodeKind::Client) << qint64(12) << false;
        QTest::newRow("basis in both") << int(CodeKind::Basis) << qint64(4) << true;
        QTest::newRow("basis in stock only") << int(CodeKind::Basis) << qint64(1) << true;
        QTest::newRow("basis unused") << int(CodeKind::Basis) << qint64(3) << false;
        QTest::newRow("goods in both") << int(CodeKind::Goods) << qint64(4) << true;
        QTest::newRow("goods in the journal only") << int(CodeKind::Goods) << qint64(9) << true;
        QTest::newRow("goods in stock only") << int(CodeKind::Goods) << qint64(7) << true;
        QTest::newRow("goods 5 is only a client") << int(CodeKind::Goods) << qint64(5) << false;
        QTest::newRow("goods unused") << int(CodeKind::Goods) << qint64(11) << false;
    }
    void inUse()
    {
        QFETCH(int, kind);
        QFETCH(qint64, code);
        QFETCH(bool, used);
        Firm firm;
        Sample().write(firm);
        QCOMPARE(codeInUse(firm.paths, CodeKind(kind), code), used);
    }

    void inUseOnEmptyFirm()
    {
        Firm firm;
        QVERIFY(!codeInUse(firm.paths, CodeKind::Client, 1));
        QVERIFY(!codeInUse(firm.paths, CodeKind::Goods, 0));
        QVERIFY(firm.files().isEmpty()); // a check creates nothing
    }

    // Replacing changes exactly the item of that kind wherever it holds the
    // old code, then removes the old entry from its own file.
    void replace_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("oldCode");
        QTest::addColumn<qint64>("newCode");
        QTest::newRow("client 4 by 9") << int(CodeKind::Client) << qint64(4) << qint64(9);
        QTest::newRow("client 5 by 2") << int(CodeKind::Client) << qint64(5) << qint64(2);
        QTest::newRow("basis 4 by 1") << int(CodeKind::Basis) << qint64(4) << qint64(1);
        QTest::newRow("goods 4 by 11") << int(CodeKind::Goods) << qint64(4) << qint64(11);
        QTest::newRow("goods 9 by 7") << int(CodeKind::Goods) << qint64(9) << qint64(7);
    }
    void replace()
    {
        QFETCH(int, kind);
        QFETCH(qint64, oldCode);
        QFETCH(qint64, newCode);
        Firm firm;
        Sample().write(firm);
        // While a party or basis replacement waits, the working file `1`
        // holds the entry to remove: the replacement writes through other
        // temporaries and leaves it alone.
        const QByteArray marked = crlf({u"\x10Иванов, 4"_s});
        const bool listKind = kind != int(CodeKind::Goods);
        if (listKind)
            firm.put(QStringLiteral("1"), marked);
        QVERIFY(replaceCode(firm.paths, CodeKind(kind), oldCode, newCode, QStringLiteral("ltowoutF9")));
        if (listKind) {
            QCOMPARE(firm.bytes(QStringLiteral("1")), marked);
            QFile::remove(firm.path(QStringLiteral("1")));
        }

        Sample expected;
        auto swap = [&](double &item) {
            if (item == oldCode)
                item = double(newCode);
        };
        for (QVector<StockLot> *file : {&expected.sklad, &expected.magazin})
            for (StockLot &l : *file)
                swap(kind == int(CodeKind::Client) ? l.supplier : kind == int(CodeKind::Basis) ? l.basis : l.goods);
        for (JournalLine &l : expected.journal)
            swap(kind == int(CodeKind::Client) ? l.client : kind == int(CodeKind::Basis) ? l.basis : l.goods);
        expected.removeEntry(CodeKind(kind), oldCode);
        expectFiles(firm, expected);
        QVERIFY(!codeInUse(firm.paths, CodeKind(kind), oldCode));
    }

    // A disk that fails while the new versions are written: no file of the
    // firm changed, not even the stock files done before the failure.
    void failedReplacementChangesNothing()
    {
        Firm firm;
        Sample().write(firm);
        firm.put(u"vorna/gashprih.vrd"_s, QStringList{u" 4,12-01-2026, 4,12-05-2026, 40"_s});
        QHash<QString, QByteArray> before;
        for (const QString &file : firm.files())
            before.insert(file, firm.bytes(file));
        bool told = false;
        {
            // The journal's new version cannot be synced.
            const device::FailingDevice disk({{.call = device::Call::SyncFile, .nth = 3}});
            try {
                replaceCode(firm.paths, CodeKind::Client, 4, 9);
            } catch (const StoreError &e) {
                told = !e.message().isEmpty();
            }
            QCOMPARE(disk.failures(), 1);
        }
        QVERIFY(told);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(firm.bytes(it.key()), it.value());
        // No temporary or commit record is left either.
        QCOMPARE(firm.files().size(), before.size());
    }

    // A replacement reads only the code item: other lines stay byte for byte
    // as older files wrote them, a changed line gets the code as a number item.
    void replacementKeepsOtherLinesAsWritten()
    {
        Firm firm;
        Sample().write(firm);
        firm.put(QStringLiteral("vorna/vorna/sklad.1"),
                 QStringList{u"4,1211,12-11-2026,1,7,8,10,11,12,10,5,0,0,0,20"_s, u" 4, 1211,12-11-2026, 1, 11, .5, 1, 1, 1, 2, 2,0, 0, 0, 20"_s});
        QVERIFY(replaceCode(firm.paths, CodeKind::Goods, 7, 9, QStringLiteral("ltowoutF9")));
        QCOMPARE(readAllLines(firm.path(u"vorna/vorna/sklad.1"_s)),
                 (QStringList{u"4,1211,12-11-2026,1, 9,8,10,11,12,10,5,0,0,0,20"_s,
                              u" 4, 1211,12-11-2026, 1, 11, .5, 1, 1, 1, 2, 2,0, 0, 0, 20"_s}));
    }

    // After client 4 became client 9, no 4 is left in any client item, the
    // payments of its invoices included.
    void noClient4Anywhere()
    {
        Firm firm;
        Sample().write(firm);
        firm.put(u"vorna/gashprih.vrd"_s, QStringList{u" 4,12-01-2026, 4,12-05-2026, 40"_s, u" 7,12-02-2026, 3,12-05-2026, 5"_s});
        firm.put(u"vorna/gashrash.vrd"_s, QStringList{u" 2,12-03-2026, 4,12-06-2026, 12.5"_s});
        replaceCode(firm.paths, CodeKind::Client, 4, 9);
        QCOMPARE(readAllLines(firm.path(u"vorna/gashprih.vrd"_s)),
                 (QStringList{u" 4,12-01-2026, 9,12-05-2026, 40"_s, u" 7,12-02-2026, 3,12-05-2026, 5"_s}));
        QCOMPARE(readAllLines(firm.path(u"vorna/gashrash.vrd"_s)), QStringList{u" 2,12-03-2026, 9,12-06-2026, 12.5"_s});
        for (const QString &file : warehouseFiles(firm.paths))
            for (const StockLot &l : readStockFile(firm.paths.inWarehouses(file)))
                QVERIFY(l.supplier != 4);
        for (const JournalLine &l : readJournal(firm.paths.inData(u"naklout.vrd")))
            QVERIFY(l.client != 4);
        for (const NamedEntry &e : readNamedList(firm.paths.inData(u"klient.vrd")))
            QVERIFY(e.code != 4);
        QCOMPARE(readNamedList(firm.paths.inData(u"klient.vrd")).size(), 4);
    }

    void deleteEntry_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("code");
        QTest::newRow("client 3") << int(CodeKind::Client) << qint64(3);
        QTest::newRow("basis 3") << int(CodeKind::Basis) << qint64(3);
        QTest::newRow("goods 11") << int(CodeKind::Goods) << qint64(11);
    }
    void deleteEntry()
    {
        QFETCH(int, kind);
        QFETCH(qint64, code);
        Firm firm;
        Sample().write(firm);
        QVERIFY(!codeInUse(firm.paths, CodeKind(kind), code));
        QVERIFY(deleteCodeEntry(firm.paths, CodeKind(kind), code, QStringLiteral("ltowoutF8")));
        Sample expected;
        expected.removeEntry(CodeKind(kind), code);
        expectFiles(firm, expected);
    }
};

VORNA_TEST(TestCodes)
#include "test_codes.moc"
