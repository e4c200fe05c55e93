#include "reports/goodslists.h"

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

// Goes through the catalogue's goods that `listed` accepts, adding the group
// lines whenever the group changes; line(number, goods, name pieces) adds a goods.
template <class Listed, class Line>
void byGroups(const ReportSession &s, QStringList &out, Listed listed, Line line)
{
    bool first = true;
    QString group;
    int number = 0;
    for (const store::GoodsRecord &g : s.goodsTable().rows) {
        if (!listed(g))
            continue;
        if (first || g.group != group) {
            if (!first)
                out << kSeparator;
            out << repeated(u' ', 6) + g.group << kSeparator;
            group = g.group;
            first = false;
            number = 0;
        }
        ++number;
        const QString name = nameWithCustoms(g);
        QStringList pieces;
        for (int i = 0; i < 3 && (i == 0 || i * 31 < name.size()); ++i)
            pieces << cell(name.mid(i * 31, 31), 31);
        line(padded(plainNumber(number), 4), g, pieces);
    }
}

} // namespace

QStringList goodsList(const ReportSession &s, const QString &warehouse)
{
    const QHash<qint64, Holding> held = holdings(s, warehouse, false);
    QStringList out;
    out << s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment) + u" : " + warehouse << kSeparator
        << u"    |    " + s.tt(Text::GoodsName) + u"        |" + cell(s.tt(Text::Price), 9) + u'|' + s.tt(Text::ForReportingPeriod)
        << repeated(u'-', 4) + u'+' + repeated(u'-', 31) + u'+' + repeated(u'-', 9) + u'+' + repeated(u'-', 28);
    byGroups(
        s, out, [&](const store::GoodsRecord &g) { return held.value(g.code).received > store::Quantity(); },
        [&](const QString &number, const store::GoodsRecord &g, const QStringList &pieces) {
            const QString price = moneyText(moneyOf(held.value(g.code).price, s.language), s.language);
            out << number + u'|' + pieces[0] + u'|' + rightAligned(price, 9) + u'|' + repeated(u'_', 28);
            for (qsizetype i = 1; i < pieces.size(); ++i)
                out << repeated(u' ', 4) + u'|' + pieces[i] + u'|' + repeated(u' ', 9) + u'|';
        });
    out << kSeparator << repeated(u'=', 80);
    return out;
}

QStringList inventorySheet(const ReportSession &s, const QString &warehouse, const SheetChoice &choice)
{
    const int lang = s.language;
    const QHash<qint64, Holding> held = holdings(s, warehouse, choice.purchasePrice);
    QStringList out;
    out << s.tt(Text::OrganizationLabel) + s.firmName << repeated(u' ', 48) + u"=___=_________ _____г."
        << repeated(u' ', 27) + s.tt(Text::Invoice) + u" № - ______" << s.tt(Text::FromWhomLabel) + s.firmName
        << s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment) + u" : " + warehouse << s.tt(Text::ToWhomLabel) << cell(s.tt(Text::Basis), 12) + u": " << kSeparator
        << u"    |" + cell(s.tt(Text::GoodsName), 31) + u'|' + cell(s.tt(Text::Unit), 8) + u'|' + cell(s.tt(Text::Quantity), 8) + u'|'
               + cell(s.tt(Text::Price), 9) + u'|' + s.tt(Text::Sum)
        << repeated(u'-', 4) + u'+' + repeated(u'-', 40) + u'+' + repeated(u'-', 8) + u'+' + repeated(u'-', 9) + u'+'
               + repeated(u'-', 10);
    store::Money total;
    const auto listed = [&](const store::GoodsRecord &g) {
        const Holding h = held.value(g.code);
        if (h.received.isZero())
            return false;
        if (!choice.valuation)
            return !h.remaining.isZero();
        return !choice.limit || h.remaining.value() <= *choice.limit;
    };
    byGroups(s, out, listed, [&](const QString &number, const store::GoodsRecord &g, const QStringList &pieces) {
        const Holding h = held.value(g.code);
        const store::Money price = moneyOf(h.price, lang);
        QString quantity = QStringLiteral(".....");
        QString value = QStringLiteral(".....");
        if (choice.showQuantities) {
            const store::Money v = lineAmount(h.remaining.value(), h.price, lang);
            total += v;
            quantity = numberForm(h.remaining.value());
            value = moneyText(v, lang);
        }
        out << number + u'|' + pieces[0] + u'|' + cell(g.unit, 8) + u'|' + rightAligned(quantity, 8) + u'|'
                   + rightAligned(moneyText(price, lang), 9) + u'|' + rightAligned(value, 10);
        for (qsizetype i = 1; i < pieces.size(); ++i)
            out << repeated(u' ', 4) + u'|' + pieces[i] + u'|' + repeated(u' ', 8) + u'|' + repeated(u' ', 8) + u'|'
                       + repeated(u' ', 9) + u'|';
    });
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

} // namespace reports
