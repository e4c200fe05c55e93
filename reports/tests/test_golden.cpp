#include "reports/commandreports.h"
#include "reports/dbcheck.h"
#include "reports/debtors.h"
#include "reports/goodslists.h"
#include "reports/goodsreport.h"
#include "reports/movement.h"
#include "reportsfixture.h"

#include "platform/testing.h"

using namespace Qt::StringLiterals;
using reports::testing::golden;

// Every report on the fixture firm against its text made by hand, each file
// read whole and read in pieces side by side (a piece may start inside a
// line or a document, or hold no line at all).
class TestGolden : public QObject
{
    Q_OBJECT
private:
    static reports::Period period(int startMonth, int endMonth, const reports::ReportSession &s)
    {
        return *reports::makePeriod(1, startMonth, 2026, 31, endMonth, 2026, s);
    }
    static void readings()
    {
        QTest::addColumn<qint64>("leastPiece");
        QTest::newRow("whole files") << reports::ReportSession{}.leastPiece;
        QTest::newRow("files in pieces") << qint64(1);
    }

private Q_SLOTS:
    void periodReports_data() { readings(); }
    void periodReports()
    {
        QFETCH(qint64, leastPiece);
        reports::testing::FixtureFirm firm;
        firm.session.leastPiece = leastPiece;
        const reports::ReportSession &s = firm.session;
        COMPARE_LINES(reports::goodsReport(s, u"Основной.1"_s, period(5, 5, s), false), golden(u"goods-report.txt"_s));
        COMPARE_LINES(reports::expenseList(s, period(5, 5, s)), golden(u"expense-list.txt"_s));
        COMPARE_LINES(reports::debtList(s, reports::DebtList::Debtors, period(5, 5, s), false),
                      golden(u"debtors.txt"_s));
        COMPARE_LINES(reports::debtList(s, reports::DebtList::Creditors, period(5, 5, s), false),
                      golden(u"creditors.txt"_s));
        COMPARE_LINES(reports::clientMovement(s, 1, period(4, 5, s)), golden(u"client-movement.txt"_s));
        COMPARE_LINES(reports::goodsMovement(s, 2, period(4, 5, s), true), golden(u"goods-movement.txt"_s));
    }

    void commandListReports_data() { readings(); }
    void commandListReports()
    {
        QFETCH(qint64, leastPiece);
        reports::testing::FixtureFirm firm;
        firm.session.leastPiece = leastPiece;
        const reports::ReportSession &s = firm.session;
        COMPARE_LINES(reports::goodsList(s, u"Основной.1"_s), golden(u"goods-list.txt"_s));
        COMPARE_LINES(reports::inventorySheet(s, u"Основной.1"_s, {}), golden(u"inventory-sheet.txt"_s));
        reports::SheetChoice valuation;
        valuation.valuation = true;
        valuation.limit = 5;
        valuation.purchasePrice = true;
        valuation.showQuantities = false;
        COMPARE_LINES(reports::inventorySheet(s, u"Основной.1"_s, valuation), golden(u"stock-valuation.txt"_s));
        COMPARE_LINES(reports::priceList(s, u"Основной.1"_s, {.allThree = false, .discount = 10, .includeExhausted = false}),
                      golden(u"price-list.txt"_s));
        COMPARE_LINES(reports::supplyRequest(s, u"Основной.1"_s, 30), golden(u"supply-request.txt"_s));
        COMPARE_LINES(reports::activityAnalysis(s, 202605), golden(u"activity.txt"_s));
        COMPARE_LINES(reports::daysCash(s, u"05-10-2026"_s), golden(u"days-cash.txt"_s));
        const reports::DatabaseCheck check = reports::checkDatabase(s);
        COMPARE_LINES(check.lines, golden(u"database-check.txt"_s));
        QVERIFY(check.lostGoods.isEmpty());
    }
};

VORNA_TEST(TestGolden)
#include "test_golden.moc"
