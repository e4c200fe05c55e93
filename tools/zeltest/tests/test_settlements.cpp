#include "platform/testing.h"
#include "store/settlements.h"
#include "tools/common/tooltesting.h"

using namespace store;

// The settlement logs gashprih.vrd and gashrash.vrd.
class TestSettlementLogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineForm_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("written");
        QTest::newRow("placeholder") << kSettlementPlaceholder << " 0,00-00-0000, 0,00-00-0000, 0";
        QTest::newRow("payment") << " 101,01-10-2026, 4,01-20-2026, 21800" << " 101,01-10-2026, 4,01-20-2026, 21800";
        QTest::newRow("kopecks") << "8,03-14-2026,1,03-14-2026,869.97" << " 8,03-14-2026, 1,03-14-2026, 869.97";
        QTest::newRow("second series") << "-3,03-14-2026, 1,03-15-2026, .5" << "-3,03-14-2026, 1,03-15-2026, 0.5";
    }
    void lineForm()
    {
        QFETCH(QString, read);
        QFETCH(QString, written);
        const store::testing::Firm firm;
        const Paths &paths = firm.paths;
        appendLine(incomingSettlementsPath(paths), read);
        std::optional<Malformed> malformed;
        const QVector<SettlementRecord> records = readSettlements(incomingSettlementsPath(paths), &malformed);
        QVERIFY(!malformed);
        QCOMPARE(records.size(), 1);
        QCOMPARE(settlementLine(records[0]), written);
    }

    void readsItsItems()
    {
        const SettlementRecord r = settlementFromItems({" 101", "01-10-2026", " 4", "01-20-2026", " 21800"});
        QCOMPARE(r.number, 101.0);
        QCOMPARE(r.invoiceDate, QStringLiteral("01-10-2026"));
        QCOMPARE(r.client, 4.0);
        QCOMPARE(r.paymentDate, QStringLiteral("01-20-2026"));
        QCOMPARE(r.amount, 21800.0);
    }

    void appendAndRewrite()
    {
        const store::testing::Firm firm;
        const Paths &paths = firm.paths;
        const QString log = outgoingSettlementsPath(paths);
        QVERIFY(log.endsWith(u"/vorna/gashrash.vrd"));
        appendLine(log, kSettlementPlaceholder);
        appendSettlement(log, {5, "03-01-2026", 3, "03-02-2026", 40});
        appendSettlement(log, {6, "03-01-2026", 4, "03-02-2026", 10.5});
        // Compacting: the lines of amount 0 go, a client changes.
        rewriteSettlements(log, paths.inWork(u"tmp.tmp"), [](SettlementRecord &r) {
            if (r.client == 4)
                r.client = 2;
            return r.amount != 0;
        });
        QCOMPARE(store::testing::readCrlfLines(log),
                 (QStringList{" 5,03-01-2026, 3,03-02-2026, 40", " 6,03-01-2026, 2,03-02-2026, 10.5"}));
        QVERIFY(!QFileInfo::exists(paths.inWork(u"tmp.tmp")));
    }

    void damagedLineIsReported()
    {
        const store::testing::Firm firm;
        const Paths &paths = firm.paths;
        appendLines(incomingSettlementsPath(paths), {" 5,03-01-2026, 3,03-02-2026, 40", " 6,03-01-2026, 3,03-02-2026"});
        std::optional<Malformed> malformed;
        readSettlements(incomingSettlementsPath(paths), &malformed);
        QVERIFY(malformed);
        QCOMPARE(malformed->line, 2);
    }
};

VORNA_TEST(TestSettlementLogs)
#include "test_settlements.moc"
