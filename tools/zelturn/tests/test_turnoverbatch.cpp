#include "platform/clock.h"
#include "platform/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/zelturn/turnoverbatch.h"

using namespace tools::testing;

namespace {

BatchOutcome runTurnover(const Firm &firm, const QStringList &arguments)
{
    return runBatch(zelturn::turnoverTool(), firm, arguments);
}

} // namespace

class TestTurnoverBatch : public QObject
{
    Q_OBJECT
    // Every test of the class runs on this day.
    const platform::testing::FixedClock m_clock{tools::testing::runMoment()};

private Q_SLOTS:

    void realisticFirmMatchesTheGoldenReport()
    {
        Firm firm(realisticFirm());
        const BatchOutcome o = runTurnover(firm, {"--client", "1", "--goods", "7"});
        QCOMPARE(o.code, 0);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        QCOMPARE(o.out.trimmed(), firm.paths.inWork(u"kruvo.doc"));
        const QString diff =
            lineDifference(firm.outputLines("kruvo.doc"), readCrlfLines(ZELTURN_GOLDEN_DIR "/kruvo.doc"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such client") << QStringList{"--client", "99", "--goods", "7"} << "klient.vrd";
        QTest::newRow("no client") << QStringList{"--goods", "7"} << "--client";
        QTest::newRow("no such goods") << QStringList{"--client", "1", "--goods", "70"} << "towar.vrd";
        QTest::newRow("goods is no code") << QStringList{"--client", "1", "--goods", "Молоток"} << "Молоток";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Firm firm(realisticFirm());
        const BatchOutcome o = runTurnover(firm, arguments);
        QCOMPARE(o.code, tools::kExitUsage);
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        QVERIFY(!firm.exists("kruvo.doc"));
    }

    // A line of the client directory or the basis list without its code
    // stops the report with the file and the line.
    void damagedListsStopTheReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("client directory") << "vorna/klient.vrd";
        QTest::newRow("basis list") << "vorna/oplata.vrd";
    }
    void damagedListsStopTheReport()
    {
        QFETCH(QString, file);
        Firm firm(realisticFirm());
        firm.put(file, QStringList{QStringLiteral("Без кода"), QStringLiteral("Торговый дом Север, 1")});
        const BatchOutcome o = runTurnover(firm, {"--client", "1", "--goods", "7"});
        QCOMPARE(o.code, tools::kExitFailed);
        QVERIFY2(o.err.contains(QFileInfo(file).fileName()) && o.err.contains(u"строка 1 "), qPrintable(o.err));
        QVERIFY(!firm.exists("kruvo.doc"));
    }
};

VORNA_TEST(TestTurnoverBatch)
#include "test_turnoverbatch.moc"
