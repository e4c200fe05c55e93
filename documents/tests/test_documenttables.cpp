// The printed documents and their tables: both are made from the same
// printed rows, on the documents whose texts test_printouts fixes line by
// line (the texts alone are the lines of these); the table's cells stand in
// the printed lines, and its CSV and workbook read back cell for cell.
#include "desk/texttable.h"
#include "documents/documentline.h"
#include "documents/printouts.h"
#include "printoutfixture.h"
#include "sheets/testing.h"
#include "store/money.h"

#include "platform/testing.h"

Q_DECLARE_METATYPE(documents::Document)

using namespace Qt::StringLiterals;
using namespace documents;
using namespace printouttest;

namespace {

enum class Print { Outgoing, Incoming, Transfer, Bill };

PrintedDocument printed(Print print, const Document &d)
{
    switch (print) {
    case Print::Outgoing:
        return printedOutgoingInvoice(d, fixtureGoods());
    case Print::Incoming:
        return printedIncomingInvoice(d, fixtureGoods());
    case Print::Transfer:
        return printedTransfer(d, fixtureGoods());
    case Print::Bill:
        return printedBill(d, fixtureGoods(), billFirm(), billClient());
    }
    return {};
}

// A cell as the document's lines print it: the goods text cut to its column,
// quantities and money in the document's forms; "Итого" stands in the words
// under the total, not on the total's line.
sheets::testing::PrintedCell printedBy(int nameWidth)
{
    return [nameWidth](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
        if (cell.holds == sheets::Cell::Holds::Text)
            return column == 1 && cell.text == u"Итого"_s ? QString() : cell.text.left(nameWidth);
        if (kind == sheets::Kind::Quantity)
            return store::numberItem(cell.number).trimmed();
        if (kind == sheets::Kind::Money)
            return store::formatMoney(store::Money::fromValue(cell.number), 0);
        return sheets::cellText(cell, kind);
    };
}

} // namespace

class TestDocumentTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    void renderingsAgree_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<Document>("document");
        QTest::addColumn<int>("nameWidth");  // of the goods column in the rows
        QTest::addColumn<int>("totalRows");  // total, VAT, weight, units
        QTest::newRow("outgoing") << int(Print::Outgoing) << discountedOutgoing() << 30 << 5;
        QTest::newRow("incoming at purchase prices") << int(Print::Incoming) << incomingOfNails(IncomingPrices::Purchase) << 30 << 3;
        QTest::newRow("incoming at sale prices") << int(Print::Incoming) << incomingOfNails(IncomingPrices::Sale) << 30 << 3;
        QTest::newRow("incoming at both prices") << int(Print::Incoming) << incomingOfNails(IncomingPrices::Both) << 17 << 3;
        QTest::newRow("transfer") << int(Print::Transfer) << transferOfNails() << 30 << 3;
        Document atSale = transferOfNails();
        atSale.transferAtSalePrices = true;
        QTest::newRow("transfer at sale prices") << int(Print::Transfer) << atSale << 30 << 3;
        QTest::newRow("bill") << int(Print::Bill) << billOfPaint(DocumentKind::Bill) << 30 << 2;
        QTest::newRow("requisition") << int(Print::Bill) << billOfPaint(DocumentKind::Requisition) << 30 << 2;
    }
    void renderingsAgree()
    {
        QFETCH(int, print);
        QFETCH(Document, document);
        QFETCH(int, nameWidth);
        QFETCH(int, totalRows);
        const PrintedDocument p = printed(Print(print), document);
        qsizetype goodsRows = 0;
        for (const DocumentLine &l : document.lines)
            goodsRows += l.quantity != 0;
        QCOMPARE(p.table.rows.size(), goodsRows);
        QCOMPARE(p.table.totals.size(), totalRows);
        for (const sheets::Column &c : p.table.columns)
            QVERIFY2(!c.heading.isEmpty(), qPrintable(p.table.title));
        const QString differ = sheets::testing::renderingsDiffer(p.table, p.lines, printedBy(nameWidth));
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        // The total is the amount column's sum: a formula in the workbook.
        QVERIFY(std::any_of(p.table.totals[0].begin(), p.table.totals[0].end(), [](const sheets::Cell &c) { return c.sumsColumn; }));
    }

    // The outgoing invoice's table as a spreadsheet shows it: its name, its
    // head, the columns and the figures as numbers.
    void outgoingInvoiceTable()
    {
        const sheets::Table t = printedOutgoingInvoice(discountedOutgoing(), fixtureGoods()).table;
        QCOMPARE(t.title, u"Расходная накладная № 13 от 11-12-2026"_s);
        QCOMPARE(t.notes, (QStringList{u"От кого : Фирма"_s, u"Со склада : Основной"_s, u"Кому : Иванов"_s,
                                       u"Основание : Наличные"_s}));
        QStringList headings;
        for (const sheets::Column &c : t.columns)
            headings << c.heading;
        QCOMPARE(headings, (QStringList{u"№"_s, u"Наименование товара"_s, u"Ед.изм."_s, u"Кол-во"_s, u"Цена"_s, u"Сумма"_s}));
        // The whole name, not the 30 characters of its printed column.
        QCOMPARE(t.rows[1][1].text, u"Краска масляная белая для наружных работ"_s);
        QCOMPARE(t.rows[0][4].number, 8.99);
        QCOMPARE(t.rows[0][5].number, 89.9);
        QCOMPARE(t.totals[0][5].number, 629.9);
        QCOMPARE(t.totals[1][1].text, u"В том числе НДС"_s);
        QCOMPARE(t.totals[1][5].number, 104.98);
        QVERIFY(!t.totals[1][5].sumsColumn);
        QCOMPARE(t.totals[2][3].number, 11.0); // the weight, kg
        QCOMPARE(t.totals[3][1].text, u"кг"_s);
        QCOMPARE(t.totals[3][3].number, 6.0);
    }

    // A line of quantity 0 is printed nowhere, nor is it in the table; the
    // table follows the rows: a changed price shows in both.
    void rowsMakeBoth()
    {
        Document d = discountedOutgoing();
        d.lines.append(line(9, u"м"_s, 0, 5, 10));
        const PrintedDocument p = printedOutgoingInvoice(d, fixtureGoods());
        QCOMPARE(p.table.rows.size(), 2);
        d.lines[0].price = 20;
        const PrintedDocument changed = printedOutgoingInvoice(d, fixtureGoods());
        QCOMPARE(changed.table.rows[0][4].number, 18.0);
        QVERIFY(changed.lines.join(u'\n').contains(u"18.00"_s));
        QVERIFY(sheets::testing::renderingsDiffer(changed.table, p.lines, printedBy(30)).contains(u"no printed line"_s));
    }
};

VORNA_TEST(TestDocumentTables)
#include "test_documenttables.moc"
