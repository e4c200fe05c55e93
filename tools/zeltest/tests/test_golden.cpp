#include "platform/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/zeltest/tests/fonts.h"

using namespace zeltest;
using zeltest::testing::oneFixedFamily;
using store::testing::Firm;

namespace {

const QString kRealistic = QStringLiteral(ZELTEST_FIXTURES_DIR "/realistic");
const QString kGolden = QStringLiteral(ZELTEST_GOLDEN_DIR "/realistic");

} // namespace

// A firm as an operator's directory looks after some years: a duplicate
// client record, a lot of goods the catalogue lost, a payment of a client
// that was merged away, unused codes and the print settings of the set-up.
class TestGoldenLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void realisticFirm()
    {
        Firm firm(kRealistic);
        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily);
        QCOMPARE(run.outcome, Outcome::Finished);

        // The log and every repaired file, whole, line by line; the other
        // files as they were.
        QStringList compared;
        const QString diff =
            tools::testing::goldenTreeDifference(firm.work(), kRealistic, kGolden, QString(), &compared);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(compared.size(), 5);
    }
};

VORNA_TEST(TestGoldenLog)
#include "test_golden.moc"
