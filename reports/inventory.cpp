#include "reports/inventory.h"

#include "store/changeset.h"
#include "store/dates.h"
#include "store/namedlist.h"
#include "store/numbers.h"

using desk::Text;

namespace reports {

QVector<InventoryLine> inventoryLines(const ReportSession &s, const QString &warehouse, const QString &group)
{
    const int list = priceListNumber(s.priceList);
    QHash<qint64, InventoryLine> held;
    QHash<qint64, store::Quantity> books;
    scanRecords(s.paths.stockFile(warehouse), store::kStockLotItems,
                [&](Record &r) {
                    if (!store::isVisible(r.number(store::kLotNumber), s.numberingMode))
                        return;
                    const qint64 code = r.code(store::kLotGoods);
                    books[code] += store::Quantity::fromValue(r.number(store::kLotRemaining));
                    held[code].price = salePrice(r.number(store::kLotPrice1), r.number(store::kLotPrice2),
                                                 r.number(store::kLotPrice3), list);
                });
    for (auto it = books.cbegin(); it != books.cend(); ++it)
        held[it.key()].books = it.value().value();
    QVector<InventoryLine> lines;
    for (const store::GoodsRecord &g : s.goodsTable().rows) {
        if (!group.isEmpty() && g.group != group)
            continue;
        const auto it = held.constFind(g.code);
        if (it == held.constEnd() || it->books <= 0)
            continue;
        InventoryLine l = *it;
        l.code = g.code;
        l.name = g.name;
        l.counted = l.books;
        lines.append(l);
    }
    return lines;
}

namespace {

// The printed part of a list line: name, books and counted; a figure
// longer than its cell widens the line.
QString inventoryFigures(const InventoryLine &l)
{
    return cell(l.name, 45) + u'|' + padded(numberForm(l.books), 10) + u'|' + padded(numberForm(l.counted), 10) + u'|';
}

} // namespace

QString inventoryRow(const InventoryLine &l)
{
    return inventoryFigures(l) + QChar(1) + numberForm(double(l.code));
}

QString countPrompt(const ReportSession &s, const InventoryLine &l)
{
    return cell(l.name, 45) + u'\n' + repeated(u'-', 28) + u"\n\n" + s.tt(Text::InMemoryLabel) + numberForm(l.books) + u"\n\n"
           + s.tt(Text::ConfirmOrCorrect);
}

CountAnswer countAnswer(QStringView typed)
{
    if (typed.isEmpty())
        return {true, std::nullopt};
    const std::optional<double> count = parseCount(typed);
    return {count.has_value(), count};
}

InventoryResult inventoryResult(const ReportSession &s, const QString &warehouse, const QVector<InventoryLine> &lines)
{
    InventoryResult r;
    const QString today = store::windowDate(s.today);
    const QString header =
        cell(s.tt(Text::GoodsName), 45) + s.tt(Text::CountedActualHeading) + QString(s.tt(Text::Code) + s.tt(Text::GoodsFragment)).left(8);
    r.surplusText << s.tt(Text::InventoryResult) + s.tt(Text::BySurplusFragment) + today << warehouse << QString() << header << repeated(u'-', 75);
    r.reportText << s.tt(Text::InventoryResult) + today << warehouse << QString() << header << repeated(u'-', 75);
    for (const InventoryLine &l : lines) {
        const QString row = inventoryFigures(l);
        r.reportText << row;
        if (l.counted < l.books)
            r.hasShortage = true;
        if (l.counted > l.books) {
            r.hasSurplus = true;
            r.surplusText << row + numberForm(double(l.code));
        }
    }
    const QString dashes = repeated(u'-', 28);
    const auto finding = [&](bool found, const QString &file) -> QString {
        return found ? s.tt(Text::Present) + file + u'\n' + s.tt(Text::WriteInvoiceQuestion) : s.tt(Text::NoneFound);
    };
    r.question = s.tt(Text::WarehouseLabel) + warehouse + u'\n' + dashes + u'\n' + s.tt(Text::SurplusLabel) + finding(r.hasSurplus, u"(izlish.doc)"_qs)
                 + u'\n' + dashes + u'\n' + s.tt(Text::ShortageLabel) + finding(r.hasShortage, QString()) + u'\n' + dashes + u'\n'
                 + u"No      - " + s.tt(Text::ContinueEntry) + u'\n' + u"Cancel  - " + s.tt(Text::StopOperation);
    return r;
}

void writeInventoryTexts(const ReportSession &s, const InventoryResult &r)
{
    store::writeLines(s.paths.surplusReport(), r.surplusText);
    store::writeLines(s.paths.report(), r.reportText);
}

QVector<WriteOffLine> shortageLines(const QVector<InventoryLine> &lines)
{
    QVector<WriteOffLine> out;
    for (const InventoryLine &l : lines)
        if (const double shortage = store::quantityDifference(l.books, l.counted); shortage > 0)
            out.append({l.code, shortage});
    return out;
}

QVector<store::StockLot> surplusLots(const ReportSession &s, const QString &warehouse,
                                     const QVector<InventoryLine> &lines, qint64 client, qint64 basis)
{
    QHash<qint64, store::StockLot> last;
    scanRecords(s.paths.stockFile(warehouse), store::kStockLotItems, [&](Record &r) {
        store::StockLot &l = last[r.code(store::kLotGoods)];
        l.purchase = r.number(store::kLotPurchase);
        l.price1 = r.number(store::kLotPrice1);
        l.price2 = r.number(store::kLotPrice2);
        l.price3 = r.number(store::kLotPrice3);
        l.ak = r.number(store::kLotAk);
        l.nds = r.number(store::kLotNds);
    });
    QVector<store::StockLot> lots;
    for (const InventoryLine &l : lines) {
        if (l.counted <= l.books)
            continue;
        store::StockLot lot = last.value(l.code);
        lot.supplier = double(client);
        lot.number = s.today.month() * 100 + s.today.day();
        lot.date = store::fileDate(s.today);
        lot.basis = double(basis);
        lot.goods = double(l.code);
        lot.received = lot.remaining = store::quantityDifference(l.counted, l.books);
        lot.settled = QStringLiteral("0");
        lot.paid = 0;
        lots.append(lot);
    }
    return lots;
}

namespace {

// The code of the line named exactly `name`; one above the largest, with its
// line added to the change, when there is none.
qint64 entryNamed(store::ChangeSet &change, const QString &path, const QString &name)
{
    std::optional<store::Malformed> malformed;
    const QVector<store::NamedEntry> entries = store::readNamedList(path, &malformed);
    refuseDamaged(malformed);
    for (const store::NamedEntry &e : entries)
        if (e.name == name)
            return e.code;
    const qint64 code = store::nextCode(entries);
    change.append(path, {name + u',' + store::numberItem(double(code))});
    return code;
}

} // namespace

QVector<WriteOffLine> postInventory(const ReportSession &s, const QString &warehouse,
                                    const QVector<InventoryLine> &lines, const InventoryResult &result)
{
    // The texts without findings go, and the surplus comes in, as one change:
    // the client, the basis and the lots, or nothing.
    store::ChangeSet change(s.paths);
    if (!result.hasSurplus)
        change.remove(s.paths.surplusReport());
    if (!result.hasShortage)
        change.remove(s.paths.report());
    if (result.hasSurplus) {
        const QString name = s.tt(Text::InventoryWord);
        const qint64 client = entryNamed(change, s.paths.clients(), name);
        const qint64 basis = entryNamed(change, s.paths.bases(), name);
        QStringList lots;
        for (const store::StockLot &lot : surplusLots(s, warehouse, lines, client, basis))
            lots << store::stockLotLine(lot);
        change.append(s.paths.stockFile(warehouse), lots);
    }
    change.commit();
    return shortageLines(lines);
}

} // namespace reports
