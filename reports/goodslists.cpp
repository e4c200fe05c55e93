#include "reports/goodslists.h"

#include "desk/texttable.h"
#include "printing/Sumprop.h"
#include "store/stock.h"

using desk::Text;

namespace reports {

QString nameWithCustoms(const store::GoodsRecord &goods)
{
    if (goods.customs.trimmed().isEmpty())
        return goods.name;
    return goods.name + u'(' + goods.customs.mid(1) + u')';
}

namespace {

const QString kSeparator = repeated(u'-', 75);

// R, Q and P of a goods over the warehouse's visible lots.
struct Holding {
    store::Quantity received;
    store::Quantity remaining;
    double price = 0;
};

QHash<qint64, Holding> holdings(const ReportSession &s, const QString &warehouse, bool purchasePrice)
{
    const int list = priceListNumber(s.priceList);
    QHash<qint64, Holding> out;
    scanRecords(s.paths.stockFile(warehouse), store::kStockLotItems,
                [&](Record &r) {
                    if (!store::isVisible(r.number(store::kLotNumber), s.numberingMode))
                        return;
                    Holding &h = out[r.code(store::kLotGoods)];
                    h.received += store::Quantity::fromValue(r.number(store::kLotReceived));
                    h.remaining += store::Quantity::fromValue(r.number(store::kLotRemaining));
                    h.price = purchasePrice ? r.number(store::kLotPurchase)
                                            : salePrice(r.number(store::kLotPrice1), r.number(store::kLotPrice2),
                                                        r.number(store::kLotPrice3), list);
                });
    return out;
}

enum GoodsColumn { kGroup, kNumber, kName };

// The catalogue's goods that `listed` accepts as rows: group, number within
// the group, name with the customs number, then what cells(goods) adds.
template <class Listed, class Cells>
QVector<sheets::Row> groupedRows(const ReportSession &s, Listed listed, Cells cells)
{
    QVector<sheets::Row> rows;
    QString group;
    int number = 0;
    for (const store::GoodsRecord &g : s.goodsTable().rows) {
        if (!listed(g))
            continue;
        if (rows.isEmpty() || g.group != group) {
            group = g.group;
            number = 0;
        }
        sheets::Row row{sheets::Cell::ofText(g.group), sheets::Cell::ofNumber(++number), sheets::Cell::ofText(nameWithCustoms(g))};
        row += cells(g);
        rows << row;
    }
    return rows;
}

// The rows' lines, with the group lines whenever the group changes;
// line(number, row, name pieces) adds a goods.
template <class Line>
void byGroups(QStringList &out, const QVector<sheets::Row> &rows, Line line)
{
    bool first = true;
    QString group;
    for (const sheets::Row &row : rows) {
        if (first || row[kGroup].text != group) {
            if (!first)
                out << kSeparator;
            out << repeated(u' ', 6) + row[kGroup].text << kSeparator;
            group = row[kGroup].text;
            first = false;
        }
        const QString &name = row[kName].text;
        QStringList pieces;
        for (int i = 0; i < 3 && (i == 0 || i * 31 < name.size()); ++i)
            pieces << cell(name.mid(i * 31, 31), 31);
        line(padded(plainNumber(row[kNumber].number), 4), row, pieces);
    }
}

QVector<sheets::Column> goodsColumns(const ReportSession &s)
{
    return {{s.tt(Text::Group), sheets::Kind::Text}, {QStringLiteral("№"), sheets::Kind::Text},
            {s.tt(Text::GoodsName), sheets::Kind::Text}};
}

store::Money moneyOfCell(const sheets::Cell &c) { return store::Money::fromValue(c.number); }

} // namespace

sheets::Table goodsListTable(const ReportSession &s, const QString &warehouse)
{
    const QHash<qint64, Holding> held = holdings(s, warehouse, false);
    sheets::Table t;
    t.title = s.tt(Text::GoodsListTitle) + u" : " + warehouse;
    t.columns = goodsColumns(s) + QVector<sheets::Column>{{s.tt(Text::Price), sheets::Kind::Money}};
    t.rows = groupedRows(
        s, [&](const store::GoodsRecord &g) { return held.value(g.code).received > store::Quantity(); },
        [&](const store::GoodsRecord &g) {
            return sheets::Row{sheets::Cell::ofMoney(moneyOf(held.value(g.code).price, s.language))};
        });
    return t;
}

QStringList goodsListText(const ReportSession &s, const QString &warehouse, const sheets::Table &t)
{
    QStringList out;
    out << s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment) + u" : " + warehouse << kSeparator
        << u"    |    " + s.tt(Text::GoodsName) + u"        |" + cell(s.tt(Text::Price), 9) + u'|' + s.tt(Text::ForReportingPeriod)
        << repeated(u'-', 4) + u'+' + repeated(u'-', 31) + u'+' + repeated(u'-', 9) + u'+' + repeated(u'-', 28);
    byGroups(out, t.rows, [&](const QString &number, const sheets::Row &row, const QStringList &pieces) {
        const QString price = moneyText(moneyOfCell(row[3]), s.language);
        out << number + u'|' + pieces[0] + u'|' + rightAligned(price, 9) + u'|' + repeated(u'_', 28);
        for (qsizetype i = 1; i < pieces.size(); ++i)
            out << repeated(u' ', 4) + u'|' + pieces[i] + u'|' + repeated(u' ', 9) + u'|';
    });
    out << kSeparator << repeated(u'=', 80);
    return out;
}

QStringList goodsList(const ReportSession &s, const QString &warehouse)
{
    return goodsListText(s, warehouse, goodsListTable(s, warehouse));
}

namespace {
enum SheetColumn { kUnit = 3, kQuantity, kPrice, kSum };
}

sheets::Table inventorySheetTable(const ReportSession &s, const QString &warehouse, const SheetChoice &choice)
{
    const int lang = s.language;
    const QHash<qint64, Holding> held = holdings(s, warehouse, choice.purchasePrice);
    sheets::Table t;
    t.title = (choice.valuation ? desk::ownText(lang, u"Оценка запасов", u"Оцiнка запасiв", u"Ацэнка запасаў")
                                : desk::ownText(lang, u"Инвентарная накладная", u"Iнвентарна накладна", u"Iнвентарная накладная"))
              + u" : " + warehouse;
    t.columns = goodsColumns(s)
                + QVector<sheets::Column>{{s.tt(Text::Unit), sheets::Kind::Text}, {s.tt(Text::Quantity), sheets::Kind::Quantity},
                                          {s.tt(Text::Price), sheets::Kind::Money}, {s.tt(Text::Sum), sheets::Kind::Money}};
    store::Money total;
    const auto listed = [&](const store::GoodsRecord &g) {
        const Holding h = held.value(g.code);
        if (h.received.isZero())
            return false;
        if (!choice.valuation)
            return !h.remaining.isZero();
        return !choice.limit || h.remaining.value() <= *choice.limit;
    };
    t.rows = groupedRows(s, listed, [&](const store::GoodsRecord &g) {
        const Holding h = held.value(g.code);
        sheets::Row cells{sheets::Cell::ofText(g.unit), sheets::Cell::blank(), sheets::Cell::ofMoney(moneyOf(h.price, lang)),
                          sheets::Cell::blank()};
        // Hidden quantities leave the quantity and the sum to be written in by hand.
        if (choice.showQuantities) {
            const store::Money v = lineAmount(h.remaining.value(), h.price, lang);
            total += v;
            cells[1] = sheets::Cell::ofNumber(h.remaining.value());
            cells[3] = sheets::Cell::ofMoney(v);
        }
        return cells;
    });
    sheets::Row totalRow(kSum + 1);
    totalRow[kName] = sheets::Cell::ofText(s.tt(Text::Total));
    totalRow[kSum] = sheets::Cell::columnSum(total.value());
    t.totals << totalRow;
    return t;
}

QStringList inventorySheetText(const ReportSession &s, const QString &warehouse, const sheets::Table &t)
{
    const int lang = s.language;
    QStringList out;
    out << s.tt(Text::OrganizationLabel) + s.firmName << repeated(u' ', 48) + u"=___=_________ _____г."
        << repeated(u' ', 27) + s.tt(Text::Invoice) + u" № - ______" << s.tt(Text::FromWhomLabel) + s.firmName
        << s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment) + u" : " + warehouse << s.tt(Text::ToWhomLabel) << cell(s.tt(Text::Basis), 12) + u": " << kSeparator
        << u"    |" + cell(s.tt(Text::GoodsName), 31) + u'|' + cell(s.tt(Text::Unit), 8) + u'|' + cell(s.tt(Text::Quantity), 8) + u'|'
               + cell(s.tt(Text::Price), 9) + u'|' + s.tt(Text::Sum)
        << repeated(u'-', 4) + u'+' + repeated(u'-', 40) + u'+' + repeated(u'-', 8) + u'+' + repeated(u'-', 9) + u'+'
               + repeated(u'-', 10);
    byGroups(out, t.rows, [&](const QString &number, const sheets::Row &row, const QStringList &pieces) {
        const bool shown = !row[kQuantity].isBlank();
        const QString quantity = shown ? numberForm(row[kQuantity].number) : QStringLiteral(".....");
        const QString value = shown ? moneyText(moneyOfCell(row[kSum]), lang) : QStringLiteral(".....");
        out << number + u'|' + pieces[0] + u'|' + cell(row[kUnit].text, 8) + u'|' + rightAligned(quantity, 8) + u'|'
                   + rightAligned(moneyText(moneyOfCell(row[kPrice]), lang), 9) + u'|' + rightAligned(value, 10);
        for (qsizetype i = 1; i < pieces.size(); ++i)
            out << repeated(u' ', 4) + u'|' + pieces[i] + u'|' + repeated(u' ', 8) + u'|' + repeated(u' ', 8) + u'|'
                       + repeated(u' ', 9) + u'|';
    });
    const store::Money total = moneyOfCell(t.totals[0][kSum]);
    out << kSeparator << repeated(u' ', 65) + rightAligned(moneyText(total, lang), 10);
    if (total.kopecks > 0) {
        const printing::AmountInWords words = printing::Sumprop(total.value(), lang);
        const QString first = s.tt(Text::Total) + u" : " + words.line1;
        if (!words.line2.isEmpty()) {
            out << first << repeated(u' ', 8) + words.line2 + words.kopecks;
        } else if (first.size() + words.kopecks.size() < 79) {
            out << first + words.kopecks;
        } else {
            out << first << words.kopecks;
        }
    }
    out << u" "_qs << repeated(u' ', 10) + s.tt(Text::HandedOver) + repeated(u'_', 22) + repeated(u' ', 5) + s.tt(Text::Accepted)
                          + repeated(u'_', 22)
        << u" "_qs << u" "_qs << u" "_qs << u" "_qs << repeated(u'=', 80);
    return out;
}

QStringList inventorySheet(const ReportSession &s, const QString &warehouse, const SheetChoice &choice)
{
    return inventorySheetText(s, warehouse, inventorySheetTable(s, warehouse, choice));
}

} // namespace reports
