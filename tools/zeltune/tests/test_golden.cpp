#include "platform/testing.h"
#include "sheets/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/zeltune/batch.h"
#include "tools/zeltune/optimizer.h"

using namespace zeltune;
using store::testing::Firm;

namespace {

const QString kRealistic = QStringLiteral(ZELTUNE_FIXTURES_DIR "/realistic");
const QString kGolden = QStringLiteral(ZELTUNE_GOLDEN_DIR "/realistic");

} // namespace

// The firm of the database test's golden run, after its repairs: settled up
// to the end of February and renumbered.
class TestGoldenFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settledAndRenumbered()
    {
        Firm firm(kRealistic);
        Operations ops;
        ops.settleUntil = settlementKey(28, 2, 2026);
        ops.renumber = true;
        const Result result = runOptimizer(firm.paths, ops, QDate(2026, 3, 15));
        QCOMPARE(result.state, Result::State::Done);
        // What it did as a table: the copies, each file settled, the three counts of the renumbering.
        const sheets::Table table = stepsTable(result, QDate(2026, 3, 15));
        QCOMPARE(table.rows.size(), result.report.size() + 2);
        QCOMPARE(table.rows.last()[0].text, QStringLiteral("Переиндексация"));
        const QString differ = sheets::testing::renderingsDiffer(table, result.report);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));

        // Every rewritten file line by line, every other file as it was; the
        // copies of the files before are all the run adds.
        QStringList compared;
        const QString diff = tools::testing::goldenTreeDifference(firm.work(), kRealistic, kGolden,
                                                                        QStringLiteral("vorna/zeltune-backup/"), &compared);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(compared.size(), 9);
    }
};

VORNA_TEST(TestGoldenFiles)
#include "test_golden.moc"
