// The reports made of typed rows: the printed text (the golden one) and the
// spreadsheets are renderings of one table, compared cell for cell.
#include "reports/commandreports.h"
#include "reports/debtors.h"
#include "reports/goodsreport.h"
#include "reportsfixture.h"
#include "sheets/testing.h"
#include "store/dates.h"

#include "platform/testing.h"

using namespace Qt::StringLiterals;
using reports::testing::golden;

class TestTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void goodsReport()
    {
        reports::testing::FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        const reports::Period may = *reports::makePeriod(1, 5, 2026, 31, 5, 2026, s);
        const sheets::Table table = reports::goodsReportTable(s, u"Основной.1"_s, may, false);
        const QStringList printed = reports::goodsReportText(s, u"Основной.1"_s, table);
        COMPARE_LINES(printed, golden(u"goods-report.txt"_s));
        QCOMPARE(table.rows.size(), 2);
        QCOMPARE(table.totals.size(), 6);
        QCOMPARE(table.period, may.shown());
        // The section stands above its rows as a heading, the rest on the row's line.
        const auto onTheLine = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) {
            return column == 0 && kind == sheets::Kind::Text && !cell.text.startsWith(u"Итого"_s) && !cell.text.startsWith(u"Остаток"_s)
                ? QString() : sheets::cellText(cell, kind);
        };
        const QString differ = sheets::testing::renderingsDiffer(table, printed, onTheLine);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    void debtLists_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("golden");
        QTest::newRow("debtors") << int(reports::DebtList::Debtors) << u"debtors.txt"_s;
        QTest::newRow("creditors") << int(reports::DebtList::Creditors) << u"creditors.txt"_s;
    }
    void debtLists()
    {
        QFETCH(int, which);
        QFETCH(QString, golden);
        reports::testing::FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        const reports::Period may = *reports::makePeriod(1, 5, 2026, 31, 5, 2026, s);
        const auto list = reports::DebtList(which);
        const sheets::Table table = reports::debtTable(s, list, may, false);
        const QStringList printed = reports::debtText(s, list, table);
        COMPARE_LINES(printed, reports::testing::golden(golden));
        QVERIFY(!table.rows.isEmpty());
        QCOMPARE(table.totals.size(), 3);
        QCOMPARE(table.title, printed.value(1));
        // A date as the list shows it, day first.
        const auto onTheLine = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
            return column == 0 ? reports::numberForm(cell.number)
                 : cell.holds == sheets::Cell::Holds::Date ? store::windowDate(cell.date) : sheets::cellText(cell, kind);
        };
        const QString differ = sheets::testing::renderingsDiffer(table, printed, onTheLine);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    void daysCash()
    {
        reports::testing::FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        const sheets::Table table = reports::daysCashTable(s, u"05-10-2026"_s);
        const QStringList printed = reports::daysCashText(s, table);
        COMPARE_LINES(printed, golden(u"days-cash.txt"_s));
        QVERIFY(!table.rows.isEmpty());
        QCOMPARE(table.totals.size(), 3);
        QCOMPARE(table.title, printed.value(0));
        // The warehouse and the section stand in the section's heading.
        const auto onTheLine = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
            if (column <= 1)
                return QString();
            if (column == 2)
                return reports::numberForm(cell.number);
            return cell.holds == sheets::Cell::Holds::Date ? store::windowDate(cell.date) : sheets::cellText(cell, kind);
        };
        const QString differ = sheets::testing::renderingsDiffer(table, printed, onTheLine);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        // Each row stands in the section of its warehouse and kind.
        for (const sheets::Row &row : table.rows) {
            const qsizetype heading = printed.indexOf(QRegularExpression(u".* : "_s + QRegularExpression::escape(row[0].text) + u"$"_s));
            QVERIFY2(heading >= 0, qPrintable(row[0].text));
        }
    }

    // A figure changed in the table shows in the text: the text is made from the rows, not beside them.
    void textFollowsTheRows()
    {
        reports::testing::FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        sheets::Table table = reports::goodsReportTable(s, u"Основной.1"_s, *reports::makePeriod(1, 5, 2026, 31, 5, 2026, s), false);
        table.rows[0][2] = sheets::Cell::ofMoney(store::Money::fromKopecks(12345));
        const QStringList printed = reports::goodsReportText(s, u"Основной.1"_s, table);
        QVERIFY(printed.join(u'\n').contains(u"123.45"_s));
        QVERIFY(sheets::testing::renderingsDiffer(table, golden(u"goods-report.txt"_s), [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) {
                    return column == 0 ? QString() : sheets::cellText(cell, kind);
                }).contains(u"no printed line"_s));
    }
};

VORNA_TEST(TestTables)
#include "test_tables.moc"
