#include "journals/browser.h"
#include "sheets/testing.h"
#include "journalsfixture.h"
#include "platform/testing.h"

using namespace journals;
using namespace journalstest;

namespace {

// Invoice 13 of 11 May 2026 to Иванов (2 lines), 14 of 20 May to Петров,
// 2 of 03 January 2025 to Иванов, a second-series -1 of 11 May, and one of
// another warehouse.
QStringList journal()
{
    return {
        QStringLiteral(" 3, 13,05-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20"),
        QStringLiteral(" 3, 13,05-11-2026, 1, 8, 2, 2, 0.5,0, 0, 0, 20"),
        QStringLiteral(" 4, 14,05-20-2026, 2, 7, 2, 1, 100,0, 0, 0, 20"),
        QStringLiteral(" 3, 2,01-03-2025, 1, 7, 2, 3, 10,0, 0, 0, 20"),
        QStringLiteral(" 5,-1,05-11-2026, 1, 7, 2, 1, 7,0, 0, 0, 20"),
        QStringLiteral(" 5, 15,05-11-2026, 1, 7, 3, 4, 2.5,0, 0, 0, 20"),
    };
}

desk::Period periodOf(const QString &answer)
{
    const desk::PeriodAnswer a = desk::readPeriodAnswer(answer, u"05-25-2026", 0);
    if (!a.period)
        qFatal("no period for %s", qPrintable(answer));
    return *a.period;
}

QStringList numbersOf(const Listing &listing)
{
    QStringList numbers;
    for (const InvoiceLine &line : listing.lines) {
        if (const auto &key = line.key)
            numbers << QString::number(key->number) + u'/' + key->date;
    }
    return numbers;
}

} // namespace

class TestBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void periodAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("invoices");
        QTest::newRow("5 is May of the working year") << "5" << QStringList{"13/05-11-2026", "14/05-20-2026", "15/05-11-2026"};
        QTest::newRow("05 the same") << "05" << QStringList{"13/05-11-2026", "14/05-20-2026", "15/05-11-2026"};
        QTest::newRow("0 every invoice of every year")
            << "0" << QStringList{"13/05-11-2026", "14/05-20-2026", "2/01-03-2025", "15/05-11-2026"};
        QTest::newRow("a date that day only") << "20-05-2026" << QStringList{"14/05-20-2026"};
        QTest::newRow("January of the working year has none") << "1" << QStringList{};
    }
    void periodAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, invoices);
        Firm firm;
        putDirectory(firm);
        firm.put("vorna/naklout.vrd", journal());
        const Listing listing = listOutgoing(firm.paths, Directory::load(firm.paths), periodOf(answer), u' ', 0, 0);
        QCOMPARE(numbersOf(listing), invoices);
    }

    // The lines of one warehouse, made by hand from the column table.
    void outgoingLines()
    {
        Firm firm;
        putDirectory(firm);
        firm.put("vorna/naklout.vrd", journal());
        const Listing listing = listOutgoing(firm.paths, Directory::load(firm.paths), periodOf("5"), u'0', 2, 0);
        const QString blanks15(15, u' ');
        QCOMPARE(textsOf(listing.lines),
                 (QStringList{
                     " 13    |11-05-2026|Иванов                           |     46.00|Склад" + blanks15,
                     " 14    |20-05-2026|Петров                           |    100.00|Склад" + blanks15,
                     "-1     |11-05-2026|Сидоров                          |      7.00|Склад" + blanks15,
                     QString(78, u'-'),
                     QString(57, u' ') + "153.00",
                 }));
        // Each invoice line carries its invoice; the dash and the total line none.
        QCOMPARE(listing.lines[0].key, (InvoiceKey{13, "05-11-2026", 3, 1, 2}));
        QCOMPARE(listing.lines[1].key, (InvoiceKey{14, "05-20-2026", 4, 2, 2}));
        QCOMPARE(listing.lines[2].key, (InvoiceKey{-1, "05-11-2026", 5, 1, 2}));
        QVERIFY(!listing.lines[3].key);
        QVERIFY(!listing.lines[4].key);
        QCOMPARE(listing.total, store::Money::fromKopecks(15300));
        QCOMPARE(browserHeader(BrowserMode::EditOutgoing, 0),
                 QStringLiteral("  №№   |Дата      |Клиент                           |Сумма     |Со склада"));
        QCOMPARE(browserCaption(BrowserMode::EditOutgoing, 0), QStringLiteral("Список накладных (Расходные)"));
    }

    // Two lots of one invoice separated by another invoice's lot: two lines;
    // the sale price of the chosen price list when purchase prices are declined.
    void incomingGroups()
    {
        Firm firm;
        putDirectory(firm);
        firm.put("vorna/vorna/Склад.2",
                 QStringList{" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20",
                             " 5, 7,05-11-2026, 1, 7, 8, 10, 11, 12, 1, 1,0, 0, 0, 20",
                             " 4, 1211,05-11-2026, 1, 8, 2, 3, 3, 3, 5, 5,0, 0, 0, 20"});
        const Directory directory = Directory::load(firm.paths);
        const Listing purchase = listIncoming(firm.paths, directory, {"Склад.2"}, periodOf("0"), u' ',
                                              IncomingPrice::Purchase, 0);
        QCOMPARE(purchase.lines.size(), 5);
        QVERIFY(purchase.lines[0].text.startsWith(" 1211  |11-05-2026|Петров"));
        QCOMPARE(purchase.lines[0].text.mid(53, 10), QStringLiteral("     80.00"));
        QCOMPARE(purchase.lines[0].text.mid(64), "Склад.2" + QString(15, u' '));
        QCOMPARE(purchase.lines[0].key, (InvoiceKey{1211, "05-11-2026", 4, 1, 2}));
        QCOMPARE(purchase.lines[2].text.mid(53, 10), QStringLiteral("     10.00"));
        QCOMPARE(purchase.lines[4].text.trimmed(), QStringLiteral("98.00"));
        const Listing sale = listIncoming(firm.paths, directory, {"Склад.2"}, periodOf("0"), u' ',
                                          salePriceOf(u"2"), 0);
        QCOMPARE(sale.lines[0].text.mid(53, 10), QStringLiteral("    110.00"));
    }

    // F5's list and its table from the same lines: outgoing (with Del in the
    // view: the total follows the rows left), incoming and the tax invoices'
    // list (no amounts, no total); numbers, dates and amounts as numbers.
    void listTables_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("deleted"); // a line taken out of the view first, or -1
        QTest::addColumn<int>("rows");
        QTest::newRow("outgoing") << int(BrowserMode::OutgoingDuplicate) << -1 << 3;
        QTest::newRow("outgoing, one line deleted") << int(BrowserMode::EditOutgoing) << 1 << 2;
        QTest::newRow("incoming") << int(BrowserMode::IncomingDuplicate) << -1 << 1;
        QTest::newRow("tax invoices") << int(BrowserMode::TaxInvoice) << -1 << 3;
    }
    void listTables()
    {
        QFETCH(int, mode);
        QFETCH(int, deleted);
        QFETCH(int, rows);
        Firm firm;
        putDirectory(firm);
        firm.put("vorna/naklout.vrd", journal());
        firm.put("vorna/vorna/Склад.2", QStringList{" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20"});
        const Directory directory = Directory::load(firm.paths);
        const auto m = BrowserMode(mode);
        QVector<InvoiceLine> view = m == BrowserMode::TaxInvoice ? taxInvoiceList(firm.paths, directory, periodOf("5"), u' ')
            : listsOutgoing(m) ? listOutgoing(firm.paths, directory, periodOf("5"), u'0', 2, 0).lines
                               : listIncoming(firm.paths, directory, {"Склад.2"}, periodOf("5"), u' ', IncomingPrice::Purchase, 0).lines;
        if (deleted >= 0)
            QVERIFY(removeFromView(view, deleted, 0));
        const sheets::Table t = browserTable(m, view, directory, periodText(periodOf("5"), 0), 0);
        QCOMPARE(t.title, browserCaption(m, 0));
        QCOMPARE(t.period, QStringLiteral("Май 2026"));
        QCOMPARE(t.rows.size(), rows);
        QCOMPARE(t.totals.size(), m == BrowserMode::TaxInvoice ? 0 : 1);
        const QStringList printed = browserPrintout(browserHeader(m, 0), textsOf(view));
        // "Итого" is the table's word: the total line shows the amount alone.
        const QString differ = sheets::testing::renderingsDiffer(t, printed, [](const sheets::Cell &cell, qsizetype, sheets::Kind kind) {
            return cell.holds == sheets::Cell::Holds::Text && cell.text == QStringLiteral("Итого") ? QString() : sheets::cellText(cell, kind);
        });
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        if (!t.totals.isEmpty())
            QCOMPARE(store::formatMoney(store::Money::fromValue(t.totals[0][3].number), 0), printed.last().trimmed());
    }

    // A damaged line is told with its file and line; the rest is listed.
    void damagedLine()
    {
        Firm firm;
        putDirectory(firm);
        QStringList lines = journal();
        lines.insert(1, " 3, 13,05-11-2026, 1");
        firm.put("vorna/naklout.vrd", lines);
        const Listing listing = listOutgoing(firm.paths, Directory::load(firm.paths), periodOf("0"), u' ', 0, 0);
        QVERIFY(listing.malformed);
        QCOMPARE(listing.malformed->line, 2);
        QVERIFY(listing.malformed->file.endsWith("naklout.vrd"));
        QCOMPARE(numbersOf(listing).size(), 4);
    }

    void deleteInView()
    {
        Firm firm;
        putDirectory(firm);
        firm.put("vorna/naklout.vrd", journal());
        QVector<InvoiceLine> view = listOutgoing(firm.paths, Directory::load(firm.paths), periodOf("5"), u'0', 2, 0).lines;
        const QStringList before = textsOf(view);
        QVERIFY(!removeFromView(view, 3, 0)); // the dash line
        QVERIFY(!removeFromView(view, 4, 0)); // the total line
        QCOMPARE(textsOf(view), before);
        QVERIFY(removeFromView(view, 1, 0));
        QCOMPARE(view.size(), 4);
        QCOMPARE(view.last().text, QString(58, u' ') + "53.00");
        QCOMPARE(view[1].key->number, -1.0);
    }

    // The list of tax invoices has no total line: Del takes a line out and
    // leaves the last invoice line as it was.
    void deleteInTaxInvoiceView()
    {
        Firm firm;
        putDirectory(firm);
        firm.put("vorna/naklout.vrd", journal());
        QVector<InvoiceLine> view = taxInvoiceList(firm.paths, Directory::load(firm.paths), periodOf("5"), u' ');
        QCOMPARE(view.size(), 3);
        const InvoiceLine last = view.last();
        QVERIFY(removeFromView(view, 0, 0));
        QCOMPARE(view.size(), 2);
        QCOMPARE(view.last().text, last.text);
        QCOMPARE(view.last().key, last.key);
    }

    // One line per invoice (two of one number and day to two clients are
    // two), only the second series in mode "-".
    void taxInvoiceListLines()
    {
        Firm firm;
        putDirectory(firm);
        QStringList lines = journal();
        lines << QStringLiteral(" 4, 13,05-11-2026, 2, 9, 2, 1, 1,0, 0, 0, 20");
        firm.put("vorna/naklout.vrd", lines);
        const Directory directory = Directory::load(firm.paths);
        const QVector<InvoiceLine> may = taxInvoiceList(firm.paths, directory, periodOf("5"), u' ');
        QCOMPARE(textsOf(may),
                 (QStringList{
                     " 13    |11-05-2026|Иванов                  |Наличные           |Склад      ",
                     " 14    |20-05-2026|Петров                  |Безнал             |Склад      ",
                     " 15    |11-05-2026|Сидоров                 |Наличные           |Магазин      ",
                     " 13    |11-05-2026|Петров                  |Безнал             |Склад      ",
                 }));
        QCOMPARE(may[0].key, (InvoiceKey{13, "05-11-2026", 3, 1, 2}));
        QCOMPARE(may[2].key, (InvoiceKey{15, "05-11-2026", 5, 1, 3}));
        QCOMPARE(may[3].key, (InvoiceKey{13, "05-11-2026", 4, 2, 2}));
        QCOMPARE(taxInvoiceList(firm.paths, directory, periodOf("0"), u'-').size(), 1);
        QCOMPARE(browserHeader(BrowserMode::TaxInvoice, 0),
                 QStringLiteral("  №№   |Дата      |Покупатель              |Основание          |Со склада"));
    }
};

VORNA_TEST(TestBrowser)
#include "test_browser.moc"
