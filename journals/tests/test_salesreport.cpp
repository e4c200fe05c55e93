#include "desk/app.h"
#include "desk/testing.h"
#include "journals/ProdavPusk.h"
#include "journals/salesreport.h"
#include "platform/launcher.h"
#include "platform/scripteddialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include "journalsfixture.h"
#include "platform/testing.h"
#include "sheets/testing.h"

using namespace journals;
using namespace journalstest;

namespace {

store::GoodsTable goodsTable()
{
    store::GoodsTable t;
    t.add(store::GoodsRecord{.name = QStringLiteral("Гвозди"), .code = 7});
    t.add(store::GoodsRecord{.name = QStringLiteral("Шурупы"), .code = 8});
    t.add(store::GoodsRecord{.name = QStringLiteral("Клей"), .code = 9});
    return t;
}

// Goods 7: lots of 10 at 5.00 and 10 at 6.00, 8 sold before March and 5 in
// April at 9.00; goods 9: a lot of 2.5 at 2.00, all sold at 4.00 in May.
void putFirm(const Firm &firm)
{
    firm.put("vorna/vorna/Склад.2", QStringList{" 4, 1,01-05-2026, 1, 7, 5, 9, 9, 9, 10, 0,0, 0, 0, 20",
                                                " 4, 2,01-06-2026, 1, 9, 2, 4, 4, 4, 2.5, 0,0, 0, 0, 20",
                                                " 4, 3,01-07-2026, 1, 7, 6, 9, 9, 9, 10, 7,0, 0, 0, 20"});
    firm.put("vorna/naklout.vrd", QStringList{
                                      " 3, 1,02-10-2026, 1, 7, 2, 8, 9,0, 0, 0, 20",
                                      " 3, 2,04-15-2026, 1, 7, 2, 5, 9,0, 0, 0, 20",
                                      " 6, 3,04-16-2026, 1, 7, 2, 3, 1,-1, 0, 0, 20",
                                      " 3,-1,04-17-2026, 1, 7, 2, 4, 9,0, 0, 0, 20",
                                      " 3, 4,05-01-2026, 1, 9, 2, 2.5, 4,05-02-2026, 0, 0, 20",
                                      " 3, 5,04-20-2026, 1, 7, 3, 5, 9,0, 0, 0, 20",
                                      " 3, 6,06-10-2026, 1, 7, 2, 1, 9,0, 0, 0, 20",
                                  });
}

// That firm with the main program's session on it: its goods and firm name.
struct SalesSession : desk::testing::SessionFirm {
    SalesSession()
    {
        putFirm(firm);
        desk::app().goods = goodsTable();
        desk::app().session.firmName = QStringLiteral("ООО Ромашка");
    }
};

SalesChoice springOf2026()
{
    SalesChoice c;
    c.startDay = 1, c.startMonth = 3, c.startYear = 2026;
    c.endDay = 31, c.endMonth = 5, c.endYear = 2026;
    return c;
}

// The rule as it is written: the lot walked one unit at a time, in exact
// millionths (a unit of 1, or 0.001 for a fractional quantity).
GoodsSales stepped(GoodsSales g, qint64 receivedMillionths, qint64 priceCents)
{
    const qint64 unit = receivedMillionths % 1000000 == 0 ? 1000000 : 1000;
    for (qint64 step = 0; step < receivedMillionths / unit; ++step) {
        if (g.unmatchedBefore > 0) {
            g.unmatchedBefore -= unit;
        } else if (g.unmatched > 0) {
            g.cost += store::WideInt(unit) * priceCents * 10000; // millionths x cents in 10^-12
            g.hasCost = true;
            g.unmatched -= unit;
        }
    }
    return g;
}

} // namespace

class TestSalesReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void closedFormAgainstSteps_data()
    {
        QTest::addColumn<qint64>("before");   // millionths
        QTest::addColumn<qint64>("inPeriod"); // millionths
        QTest::addColumn<qint64>("received"); // millionths
        QTest::newRow("all before") << qint64(5000000) << qint64(2000000) << qint64(3000000);
        QTest::newRow("some of each") << qint64(2000000) << qint64(5000000) << qint64(10000000);
        QTest::newRow("more sold than received") << qint64(0) << qint64(15000000) << qint64(10000000);
        QTest::newRow("a fraction before a whole lot") << qint64(500000) << qint64(2000000) << qint64(3000000);
        QTest::newRow("fractional lot in 0.001 steps") << qint64(1000000) << qint64(1250000) << qint64(2500000);
        QTest::newRow("sales finer than the lot's unit") << qint64(1500) << qint64(2000400) << qint64(2500000);
        QTest::newRow("nothing sold") << qint64(0) << qint64(0) << qint64(4000000);
    }
    void closedFormAgainstSteps()
    {
        QFETCH(qint64, before);
        QFETCH(qint64, inPeriod);
        QFETCH(qint64, received);
        GoodsSales g;
        g.unmatchedBefore = before;
        g.unmatched = inPeriod;
        const GoodsSales expected = stepped(g, received, 250);
        takeLot(g, store::Decimal{received, 6}.value(), 2.5);
        QCOMPARE(g.unmatchedBefore, expected.unmatchedBefore);
        QCOMPARE(g.unmatched, expected.unmatched);
        QCOMPARE(qint64(g.cost), qint64(expected.cost));
        QCOMPARE(g.hasCost, expected.hasCost);
    }

    // A lot of 10 000 units costs one portion, exactly.
    void largeLot()
    {
        GoodsSales g;
        g.unmatched = 9999000000;
        takeLot(g, 10000, 0.1);
        QCOMPARE(g.unmatched, qint64(0));
        QCOMPARE(moneyOfExact(g.cost), store::Money::fromKopecks(99990));
    }

    void report()
    {
        Firm firm;
        putFirm(firm);
        const SalesTable t = salesTable(firm.paths, "Склад.2", springOf2026(), u' ');
        QCOMPARE(salesReportLines(t, goodsTable(), "ООО Ромашка", "Склад.2", springOf2026(), 0), golden("prodav.doc.txt"));
        QVERIFY(!t.malformed);
    }

    // The typed rows are the printed rows, in their order in every order of
    // the window, their figures as printed; the golden report's for the name order.
    void tableHoldsThePrintedRows_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("withZero");
        QTest::newRow("by name") << int(SalesChoice::ByName) << false;
        QTest::newRow("by quantity") << int(SalesChoice::ByQuantity) << false;
        QTest::newRow("by profit, with goods not sold") << int(SalesChoice::ByProfit) << true;
    }
    void tableHoldsThePrintedRows()
    {
        QFETCH(int, order);
        QFETCH(bool, withZero);
        Firm firm;
        putFirm(firm);
        SalesChoice c = springOf2026();
        c.order = SalesChoice::Order(order);
        c.withZero = withZero;
        const SalesReport report = salesReport(salesTable(firm.paths, "Склад.2", c, u' '), goodsTable(), "ООО Ромашка", "Склад.2", c, 0);
        QCOMPARE(report.lines, salesReportLines(salesTable(firm.paths, "Склад.2", c, u' '), goodsTable(), "ООО Ромашка", "Склад.2", c, 0));
        if (c.order == SalesChoice::ByName && !withZero)
            QCOMPARE(report.lines, golden("prodav.doc.txt"));
        const sheets::Table &table = report.table;
        QVERIFY(table.rows.size() > 1);
        QCOMPARE(table.totals.size(), 3);
        // The rows stand between the heading's rule and the totals' rule.
        const qsizetype first = 11;
        QCOMPARE(report.lines.value(first + table.rows.size()), QString(95, u'-'));
        for (qsizetype i = 0; i < table.rows.size(); ++i)
            QCOMPARE(report.lines[first + i].left(50).trimmed(), table.rows[i][0].text.left(50).trimmed());
        // A quantity as the row prints it: whole, or with three decimals.
        const auto onTheLine = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
            if (column == 0)
                return cell.text.left(50);
            if (column == 1)
                return store::formatPattern(cell.number, cell.number == std::floor(cell.number) ? u"#0" : u"#0.000");
            return sheets::cellText(cell, kind);
        };
        const QString differ = sheets::testing::renderingsDiffer(table, report.lines, onTheLine);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // Figures of ten characters and more stay whole: 10 000 000.00 of sales
    // and 1 000 000 units widen their row instead of losing their first digit.
    void largeFiguresStayWhole()
    {
        Firm firm;
        firm.put("vorna/vorna/Склад.2", QStringList{" 4, 1,01-05-2026, 1, 7, 5, 9, 9, 9, 2000000, 0,0, 0, 0, 20"});
        firm.put("vorna/naklout.vrd", QStringList{" 3, 1,04-15-2026, 1, 7, 2, 1000000, 10,0, 0, 0, 20"});
        const QStringList lines = salesReportLines(salesTable(firm.paths, "Склад.2", springOf2026(), u' '), goodsTable(),
                                                   "ООО Ромашка", "Склад.2", springOf2026(), 0);
        const qsizetype row = lines.indexOf(QRegularExpression(QStringLiteral("^Гвозди.*")));
        QVERIFY2(row >= 0, qPrintable(lines.join(u'\n')));
        QCOMPARE(lines[row], "Гвозди" + QString(44, u' ') + "|   1000000|10000000.00|5000000.00|5000000.00|");
    }

    void transfersAndSeries()
    {
        Firm firm;
        putFirm(firm);
        SalesChoice c = springOf2026();
        c.withTransfers = true;
        const SalesTable withTransfers = salesTable(firm.paths, "Склад.2", c, u' ');
        QCOMPARE(withTransfers.goods.value(7).sold, qint64(8000000));
        QCOMPARE(moneyOfExact(withTransfers.goods.value(7).sales), store::Money::fromKopecks(4800));
        const SalesTable both = salesTable(firm.paths, "Склад.2", springOf2026(), u'0');
        QCOMPARE(both.goods.value(7).sold, qint64(9000000));
        // Sold 8 before and 9 in the period: 2 x 5.00 + 7 x 6.00, the rest finds no lot.
        QCOMPARE(moneyOfExact(both.goods.value(7).cost), store::Money::fromKopecks(5200));
    }

    void ordersAndZeroRows()
    {
        Firm firm;
        putFirm(firm);
        SalesChoice c = springOf2026();
        c.order = SalesChoice::ByProfit;
        c.withZero = true;
        const QStringList lines =
            salesReportLines(salesTable(firm.paths, "Склад.2", c, u' '), goodsTable(), "Ф", "Склад.2", c, 0);
        QCOMPARE(lines.size(), 19);
        QVERIFY(lines[11].startsWith("Гвозди"));
        QVERIFY(lines[12].startsWith("Клей"));
        QCOMPARE(lines[13], "Шурупы" + QString(44, u' ') + '|' + QString(10, u' ') + '|' + QString(10, u' ') + '|'
                                + QString(10, u' ') + "|      0.00|");
        c.order = SalesChoice::ByQuantity;
        const QStringList byQuantity =
            salesReportLines(salesTable(firm.paths, "Склад.2", c, u' '), goodsTable(), "Ф", "Склад.2", c, 0);
        QVERIFY(byQuantity[11].startsWith("Гвозди"));
        QVERIFY(byQuantity[13].startsWith("Шурупы"));
    }

    // The order by name takes no account of case, in Latin and Cyrillic
    // letters alike: "Ябеда" before "яблоко", "Ё" after "я" as the
    // characters stand; names equal but for case by their characters.
    void nameOrderRegardlessOfCase()
    {
        Firm firm;
        putFirm(firm);
        const QStringList names{"ёлка", "Banana", "яблоко", "Ёжик", "apple", "Ябеда", "Apple"};
        store::GoodsTable goods;
        for (const QString &name : names)
            goods.add(store::GoodsRecord{.name = name, .code = 7});
        SalesChoice c = springOf2026();
        const QStringList lines = salesReportLines(salesTable(firm.paths, "Склад.2", c, u' '), goods, "Ф", "Склад.2", c, 0);
        QStringList order;
        for (int i = 11; i < 11 + names.size(); ++i)
            order << lines[i].left(lines[i].indexOf(u' '));
        QCOMPARE(order, (QStringList{"Apple", "apple", "Banana", "Ябеда", "яблоко", "Ёжик", "ёлка"}));
    }

    // The window: the period and order as chosen, Cancel to the transfer
    // question, prodav.doc written and shown.
    void window()
    {
        const SalesSession session;
        const Firm &firm = session.firm;
        ProdavPusk w(QStringLiteral("Склад.2"));
        auto box = [&](const char *name) { return w.findChild<QComboBox *>(QString::fromLatin1(name)); };
        QVERIFY(w.findChild<QCheckBox *>("Check3")->isChecked());
        box("Combo1")->setCurrentIndex(0);
        box("Combo2")->setCurrentIndex(2);
        box("Combo3")->setCurrentText(" 2026");
        box("Combo4")->setCurrentIndex(30);
        box("Combo5")->setCurrentIndex(4);
        box("Combo6")->setCurrentText(" 2026");
        w.findChild<QCheckBox *>("Check5")->click();
        QVERIFY(!w.findChild<QCheckBox *>("Check3")->isChecked());
        w.findChild<QCheckBox *>("Check5")->click(); // cleared: the report orders by name
        platform::ScopedDialogs dialogs;
        platform::ScopedRecordingLauncher launcher;
        dialogs->expectAsk({.title = QStringLiteral("Дополнительный запрос !"),
                            .text = QStringLiteral("Добавить в отчет данные по накладным на внутренние перемещения товара ?"),
                            .buttons = platform::Buttons::OkCancel, .defaultButton = platform::Answer::Cancel},
                           platform::Answer::Cancel);
        QVERIFY(w.makeReport());
        QCOMPARE(firm.bytes("prodav.doc"), crlf(golden("prodav.doc.txt")));
        QCOMPARE(launcher->shownFiles.size(), 1);
        QVERIFY(launcher->shownFiles.first().maximized);
        QVERIFY(!ProdavPusk(QStringLiteral("Склад")).makeReport());
    }

    // From the keyboard: Enter in a date box makes the report (the default
    // button), Esc closes the window.
    void windowTakesEnterAndEsc()
    {
        const SalesSession session;
        const Firm &firm = session.firm;
        QPointer<ProdavPusk> w = new ProdavPusk(QStringLiteral("Склад.2"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *month = w->findChild<QComboBox *>("Combo2");
        month->setFocus();
        {
            platform::ScopedDialogs dialogs;
            platform::ScopedRecordingLauncher launcher;
            dialogs->expectAsk({.text = QStringLiteral(
                                    "Добавить в отчет данные по накладным на внутренние перемещения товара ?")},
                               platform::Answer::Cancel);
            QTest::keyClick(month, Qt::Key_Return);
            QCOMPARE(launcher->shownFiles.size(), 1);
        }
        QVERIFY(firm.exists("prodav.doc"));
        QTest::keyClick(w->findChild<QCheckBox *>("Check1"), Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!w || !w->isVisible());
    }

    // "В таблицу" from the keyboard: Enter makes the report (prodav.doc
    // written and shown), Tab reaches the button, Enter asks the file's name
    // and writes the rows prodav.doc was made from; the button waits for a
    // report before it does anything.
    void tableByKeys()
    {
        const SalesSession session;
        const Firm &firm = session.firm;
        const platform::testing::FixedClock clock(QDateTime(QDate(2026, 5, 31), QTime(10, 0)));
        ProdavPusk w(QStringLiteral("Склад.2"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *toTable = w.findChild<QPushButton *>("Command3");
        QVERIFY(toTable && !toTable->isEnabled());
        QVERIFY(w.table().isEmpty());
        auto *month = w.findChild<QComboBox *>("Combo2");
        month->setFocus();
        platform::ScopedDialogs dialogs;
        platform::ScopedRecordingLauncher launcher;
        dialogs->expectAsk({.text = QStringLiteral("Добавить в отчет данные по накладным на внутренние перемещения товара ?")},
                           platform::Answer::Cancel);
        QTest::keyClick(month, Qt::Key_Return);
        QCOMPARE(launcher->shownFiles.size(), 1);
        QVERIFY(toTable->isEnabled());
        for (int i = 0; i < 20 && QApplication::focusWidget() != toTable; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), toTable);
        dialogs->expectInput({.title = QStringLiteral("В таблицу"), .proposed = firm.path(QStringLiteral(
                                  "Анализ товара по объемам продаж и прибыли Склад.2 31-05-2026.xlsx"))},
                             {true, QStringLiteral("продажи.xlsx")});
        QTest::keyClick(toTable, Qt::Key_Return);
        QVERIFY(dialogs->verifyDone());
        const QString read = sheets::testing::fileDiffers(w.table(), firm.path("продажи.xlsx"));
        QVERIFY2(read.isEmpty(), qPrintable(read));
        const auto onTheLine = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
            if (column == 0)
                return cell.text.left(50);
            if (column == 1)
                return store::formatPattern(cell.number, cell.number == std::floor(cell.number) ? u"#0" : u"#0.000");
            return sheets::cellText(cell, kind);
        };
        const QString printed = sheets::testing::renderingsDiffer(w.table(), firm.lines("prodav.doc"), onTheLine);
        QVERIFY2(printed.isEmpty(), qPrintable(printed));
        QVERIFY(w.table().rows.size() > 1);
    }

    void years()
    {
        Firm firm;
        QCOMPARE(salesYears(firm.paths, 2026), QStringList{" 2026"});
        putFirm(firm);
        firm.put("vorna/naklout.vrd", QStringList{" 3, 1,02-10-2024, 1, 7, 2, 8, 9,0, 0, 0, 20",
                                                  " 3, 1,02-10-2026, 1, 7, 2, 8, 9,0, 0, 0, 20"});
        QCOMPARE(salesYears(firm.paths, 2026), (QStringList{" 2024", " 2025", " 2026"}));
    }
};

VORNA_TEST(TestSalesReport)
#include "test_salesreport.moc"
