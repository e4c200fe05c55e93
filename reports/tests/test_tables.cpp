// The reports made of typed rows: the printed text (the golden one) and the
// spreadsheets are renderings of one table, compared cell for cell.
#include "reports/commandreports.h"
#include "reports/debtors.h"
#include "reports/goodslists.h"
#include "reports/goodsreport.h"
#include "reports/movement.h"
#include "reportsfixture.h"
#include "sheets/testing.h"
#include "store/dates.h"

#include "platform/testing.h"

using namespace Qt::StringLiterals;
using reports::testing::golden;

namespace {

// A report of typed rows on the fixture firm: its table, its text made from
// a table, its golden text, and how its printed line shows a cell.
struct TableReport {
    QString golden;
    std::function<sheets::Table(const reports::ReportSession &)> table;
    std::function<QStringList(const reports::ReportSession &, const sheets::Table &)> text;
    sheets::testing::PrintedCell onTheLine;
    qsizetype rows = 0, totals = 0;
    // The printed lines as the rows stand in them (a figure's words and the
    // figure on lines of their own joined into one); as they are by default.
    std::function<QStringList(const QStringList &)> joined = [](const QStringList &lines) { return lines; };
};

reports::Period may(const reports::ReportSession &s) { return *reports::makePeriod(1, 5, 2026, 31, 5, 2026, s); }

// A grouped goods list: the group stands as a heading above its rows, a name
// is cut to its column's width (the rest on the lines below).
sheets::testing::PrintedCell groupedCell(int nameWidth, bool numberForm)
{
    return [=](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
        if (column == 0)
            return QString();
        if (column == 1 && cell.holds == sheets::Cell::Holds::Number)
            return numberForm ? reports::numberForm(cell.number) : reports::plainNumber(cell.number);
        if (column == 2)
            return cell.text.left(nameWidth);
        if (kind == sheets::Kind::Quantity)
            return reports::plainNumber(cell.number);
        return sheets::cellText(cell, kind);
    };
}

const QVector<TableReport> &tableReports()
{
    static const QVector<TableReport> all = [] {
        using S = reports::ReportSession;
        using T = sheets::Table;
        QVector<TableReport> r;
        const QString warehouse = u"Основной.1"_s;
        r << TableReport{u"goods-list.txt"_s, [=](const S &s) { return reports::goodsListTable(s, warehouse); },
                         [=](const S &s, const T &t) { return reports::goodsListText(s, warehouse, t); }, groupedCell(31, false), 3, 0};
        r << TableReport{u"inventory-sheet.txt"_s, [=](const S &s) { return reports::inventorySheetTable(s, warehouse, {}); },
                         [=](const S &s, const T &t) { return reports::inventorySheetText(s, warehouse, t); },
                         // The total prints its amount alone; "Итого" stands before its words.
                         [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) {
                             return cell.text == u"Итого"_s ? QString() : groupedCell(31, false)(cell, column, kind);
                         },
                         3, 1};
        reports::SheetChoice valuation;
        valuation.valuation = true;
        valuation.limit = 5;
        valuation.purchasePrice = true;
        valuation.showQuantities = false;
        r << TableReport{u"stock-valuation.txt"_s, [=](const S &s) { return reports::inventorySheetTable(s, warehouse, valuation); },
                         [=](const S &s, const T &t) { return reports::inventorySheetText(s, warehouse, t); },
                         [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) {
                             return cell.text == u"Итого"_s ? QString() : groupedCell(31, false)(cell, column, kind);
                         },
                         2, 1};
        const reports::PriceListChoice prices{.allThree = false, .discount = 10, .includeExhausted = false};
        r << TableReport{u"price-list.txt"_s, [=](const S &s) { return reports::priceListTable(s, warehouse, prices); },
                         [=](const S &s, const T &t) { return reports::priceListText(s, warehouse, prices, t); }, groupedCell(41, true), 3, 0};
        r << TableReport{u"supply-request.txt"_s, [=](const S &s) { return reports::supplyRequestTable(s, warehouse, 30); },
                         [](const S &s, const T &t) { return reports::supplyRequestText(s, t); },
                         [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) {
                             return column == 0 ? cell.text.left(64) : sheets::cellText(cell, kind);
                         },
                         1, 0};
        r << TableReport{u"expense-list.txt"_s, [](const S &s) { return reports::expenseListTable(s, may(s)); },
                         [](const S &s, const T &t) { return reports::expenseListText(s, t); },
                         // The total's word stands on the line of the period, its amount below.
                         [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
                             if (cell.holds == sheets::Cell::Holds::Date)
                                 return store::windowDate(cell.date);
                             return column == 1 ? (cell.text == u"Итого"_s ? QString() : cell.text.left(50)) : sheets::cellText(cell, kind);
                         },
                         2, 1};
        const reports::Period aprilMay = *reports::makePeriod(1, 4, 2026, 31, 5, 2026, reports::testing::FixtureFirm().session);
        r << TableReport{u"goods-movement.txt"_s, [=](const S &s) { return reports::goodsMovementTable(s, 2, aprilMay, true); },
                         [](const S &s, const T &t) { return reports::goodsMovementText(s, 2, t); },
                         // The warehouse stands in its part's heading, a total's words before its figure.
                         [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
                             if (column == 0 || (column == 1 && (cell.text == u"Приход"_s || cell.text == u"Расход"_s)))
                                 return QString();
                             if (column == 1)
                                 return cell.text.startsWith(u"Остаток"_s) ? u"Остаток"_s : cell.text.left(19);
                             if (column == 2 || column == 5)
                                 return reports::numberForm(cell.number);
                             if (cell.holds == sheets::Cell::Holds::Date)
                                 return store::windowDate(cell.date);
                             return sheets::cellText(cell, kind);
                         },
                         5, 16};
        TableReport activity{u"activity.txt"_s, [](const S &s) { return reports::activityAnalysisTable(s, 202605); },
                             [](const S &s, const T &t) { return reports::activityAnalysisText(s, t); },
                             [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
                                 if (column == 1 && cell.holds == sheets::Cell::Holds::Date)
                                     return QStringLiteral("%1|").arg(cell.date.day(), 2, 10, QChar(u'0'));
                                 if (cell.holds == sheets::Cell::Holds::Date)
                                     return store::windowDate(cell.date);
                                 if (column == 3)
                                     return reports::plainNumber(cell.number);
                                 return column == 4 ? cell.text.left(32) : sheets::cellText(cell, kind);
                             },
                             8, 3};
        // A month's figures stand on the lines below its "mm.yyyy".
        activity.joined = [](const QStringList &lines) {
            QStringList out;
            for (qsizetype i = 0; i < lines.size(); ++i)
                out << (QRegularExpression(u"^\\d\\d\\.\\d{4}$"_s).match(lines[i]).hasMatch() ? lines.mid(i, 5).join(u' ') : lines[i]);
            return out;
        };
        r << activity;
        TableReport client{u"client-movement.txt"_s, [=](const S &s) { return reports::clientMovementTable(s, 1, aprilMay); },
                           [](const S &s, const T &t) { return reports::clientMovementText(s, t); },
                           // The warehouse and the part stand in the part's heading; a name cut to its column; a
                           // summary figure under its words without the side it belongs to.
                           [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
                               if (column <= 1)
                                   return cell.text.contains(u": "_s) ? cell.text.section(u": "_s, -1) : QString();
                               if (cell.holds == sheets::Cell::Holds::Date)
                                   return store::windowDate(cell.date);
                               if (column == 4)
                                   return cell.text.left(21);
                               if (cell.holds == sheets::Cell::Holds::Number && (column == 2 || column == 6 || kind == sheets::Kind::Quantity))
                                   return reports::plainNumber(cell.number);
                               return sheets::cellText(cell, kind);
                           },
                           8, 22};
        // A part's total prints its three figures on lines of their own.
        client.joined = [](const QStringList &lines) {
            QStringList out;
            for (qsizetype i = 0; i < lines.size(); ++i)
                out << (lines[i].contains(u"|Итого "_s) ? lines.mid(i, 3).join(u' ') : lines[i]);
            return out;
        };
        r << client;
        return r;
    }();
    return all;
}

void tableReportRows()
{
    QTest::addColumn<int>("report");
    for (qsizetype i = 0; i < tableReports().size(); ++i)
        QTest::newRow(qPrintable(tableReports()[i].golden)) << int(i);
}

} // namespace

class TestTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The printed text made from the table is the golden one, and every row
    // of the table stands in it, in the CSV and in the workbook.
    void reportTables_data() { tableReportRows(); }
    void reportTables()
    {
        QFETCH(int, report);
        const TableReport &r = tableReports()[report];
        reports::testing::FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        const sheets::Table table = r.table(s);
        const QStringList printed = r.text(s, table);
        COMPARE_LINES(printed, golden(r.golden));
        QCOMPARE(table.rows.size(), r.rows);
        QCOMPARE(table.totals.size(), r.totals);
        QVERIFY(!table.title.isEmpty());
        for (const sheets::Row &row : table.rows + table.totals)
            QVERIFY(row.size() <= table.columns.size());
        const QString differ = sheets::testing::renderingsDiffer(table, r.joined(printed), r.onTheLine);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // A figure changed in a report's table shows in its text.
    void reportTextFollowsTheRows_data() { tableReportRows(); }
    void reportTextFollowsTheRows()
    {
        QFETCH(int, report);
        const TableReport &r = tableReports()[report];
        reports::testing::FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        sheets::Table table = r.table(s);
        bool changed = false;
        for (sheets::Row &row : table.rows) {
            for (qsizetype c = 0; c < row.size() && !changed; ++c) {
                const sheets::Kind kind = table.columns[c].kind;
                if (row[c].holds == sheets::Cell::Holds::Number && (kind == sheets::Kind::Money || kind == sheets::Kind::Quantity)) {
                    row[c].number = 98765;
                    changed = true;
                }
            }
        }
        QVERIFY(changed);
        QVERIFY(r.text(s, table).join(u'\n').contains(u"98765"_s));
        QVERIFY(!golden(r.golden).join(u'\n').contains(u"98765"_s));
    }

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
