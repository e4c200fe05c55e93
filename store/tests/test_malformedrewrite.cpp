// A file whose reading meets a malformed record is never rewritten from that
// reading: every record after the fault was read shifted, so a rewrite would
// destroy them. The rewrite fails naming the file and the line, and the file
// stays byte for byte as it was.
#include "platform/testing.h"
#include "store/clients.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/settlements.h"
#include "store/sorting.h"
#include "store/stock.h"
#include "store/testing/firm.h"

#include <functional>

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

namespace {

using Rewriting = std::function<void(const Paths &)>;

const QString kLot = u" 3, 12,11-02-2026, 1, 7, 2, 5, 9, 0, 10, 6,0, 0, 0, 20"_s;
const QString kLine = u" 1, 1,12-01-2026, 1, 7, 2, 5, 9,0, 0, 0, 20"_s;

QStringList goodsRecord(const QString &code, const QString &line4 = u" 0, 20, 0,Группа, 1"_s)
{
    return {u"Болт"_s, code + u",01-01-2026"_s, u"Завод"_s, line4, QString(), u" шт."_s};
}

} // namespace

Q_DECLARE_METATYPE(Rewriting)

class TestMalformedRewrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("line");
        QTest::addColumn<Rewriting>("rewrite");

        const QString stock = u"vorna/vorna/Склад.1"_s;
        const Rewriting copyStock = [](const Paths &p) {
            rewriteStockFile(p.inWarehouses(u"Склад.1"), p.inData(u"~Склад.1"), [](StockLot &) { return true; },
                             Rewrite::Temp::KeepExisting);
        };
        QTest::newRow("stock: one item missing on line 1")
            << stock << crlf({kLot.section(u',', 0, 13), kLot, kLot}) << 1 << copyStock;
        QTest::newRow("stock: extra items on line 2") << stock << crlf({kLot, kLot + u", 5"_s, kLot}) << 2 << copyStock;
        QTest::newRow("stock: a text where a number belongs")
            << stock << crlf({kLot, kLot, QString(kLot).replace(u" 10,"_s, u" десять,"_s)}) << 3 << copyStock;
        QTest::newRow("stock: a byte of no character")
            << stock << crlf({kLot}) + QByteArray("\x98") + crlf({kLot}) << 2 << copyStock;
        QTest::newRow("stock: a NUL byte in a text item")
            << stock << crlf({kLot}) + crlf({kLot}).replace(",0,", QByteArray(",0\0,", 4)) << 2 << copyStock;
        QTest::newRow("stock: sorted") << stock << crlf({kLot, kLot + u",x"_s}) << 2
                                       << Rewriting([](const Paths &p) { sortStockFile(p, u"Склад.1"_s); });

        const QString journal = u"vorna/naklout.vrd"_s;
        QTest::newRow("journal: short record")
            << journal << crlf({kLine, kLine.section(u',', 0, 10), kLine}) << 2
            << Rewriting([](const Paths &p) {
                   rewriteJournal(p.inData(u"naklout.vrd"), p.inData(u"naklout"), [](JournalLine &) { return true; });
               });

        const QString catalogue = u"vorna/towar.vrd"_s;
        QTest::newRow("catalogue: a code that is no number")
            << catalogue << crlf(goodsRecord(u" 1"_s) + goodsRecord(u"один"_s)) << 8
            << Rewriting([](const Paths &p) { rewriteCatalogue(p, p.inWork(u"1"), u"place"_s, [](GoodsRecord &) { return true; }); });
        QTest::newRow("catalogue: sorted, line 4 short")
            << catalogue << crlf(goodsRecord(u" 2"_s, u" 0, 20"_s) + goodsRecord(u" 1"_s)) << 4
            << Rewriting([](const Paths &p) { sortCatalogue(p); });

        QTest::newRow("settlements: short record")
            << u"vorna/gashrash.vrd"_s << crlf({u" 1,01-02-2026, 3"_s, u" 2,01-02-2026, 3,01-03-2026, 5"_s}) << 1
            << Rewriting([](const Paths &p) {
                   rewriteSettlements(outgoingSettlementsPath(p), p.inData(u"gash"), [](SettlementRecord &) { return true; });
               });
        QTest::newRow("client details: a record without its code")
            << u"vorna/firmkl.vrd"_s << crlf(QStringList(18, u"x"_s)) << 1 << Rewriting([](const Paths &p) {
                   replaceClientDetails(p.inData(u"firmkl.vrd"), p.inWork(u"1"), QStringList(18, u" 1"_s));
               });
    }
    void refused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(int, line);
        QFETCH(Rewriting, rewrite);
        Firm firm;
        firm.put(file, content);
        // The other files stay as well.
        const QByteArray journal = crlf({kLine});
        if (file != u"vorna/naklout.vrd")
            firm.put(u"vorna/naklout.vrd"_s, journal);
        const QStringList before = firm.files();
        try {
            rewrite(firm.paths);
            QFAIL("a malformed file was rewritten");
        } catch (const MalformedFile &e) {
            QCOMPARE(e.where().line, qint64(line));
            QVERIFY2(e.message().contains(QFileInfo(file).fileName()), qPrintable(e.message()));
            QVERIFY2(e.message().contains(u"строка %1"_s.arg(line)), qPrintable(e.message()));
        }
        QCOMPARE(firm.bytes(file), content);
        QCOMPARE(firm.files(), before);
        if (file != u"vorna/naklout.vrd")
            QCOMPARE(firm.bytes(u"vorna/naklout.vrd"_s), journal);
    }
};

VORNA_TEST(TestMalformedRewrite)
#include "test_malformedrewrite.moc"
