#include "tools/zelcount/inventory.h"

#include "sheets/write.h"
#include "store/config.h"
#include "store/numbers.h"
#include "tools/common/textcells.h"

namespace zelcount {
namespace {

using tools::cell;
using tools::rightAligned;

QString money(double value) { return store::formatPattern(value, u"#0.00"); }

const QString kRule = QString(75, u'-');

// The empty cells of a continuation row.
const QString kEmptyCells = QStringLiteral("        |        |         |");

} // namespace

double lotPrice(const store::StockLot &lot, const PriceBoxes &boxes)
{
    double price = 0;
    if (boxes.purchase)
        price = lot.purchase;
    if (boxes.list1)
        price = lot.price1;
    if (boxes.list2)
        price = lot.price2;
    if (boxes.list3)
        price = lot.price3;
    return price;
}

bool parsePriceBoxes(const QString &text, PriceBoxes *boxes)
{
    PriceBoxes parsed{false, false, false, false};
    for (const QString &word : text.split(u',')) {
        const QString w = word.trimmed();
        if (w == u"purchase")
            parsed.purchase = true;
        else if (w == u"1")
            parsed.list1 = true;
        else if (w == u"2")
            parsed.list2 = true;
        else if (w == u"3")
            parsed.list3 = true;
        else
            return false;
    }
    *boxes = parsed;
    return true;
}

QHash<qint64, GoodsCount> countGoods(const store::Paths &paths, const QStringList &warehouses,
                                     const PriceBoxes &boxes)
{
    QHash<qint64, GoodsCount> counts;
    for (const QString &file : warehouses) {
        store::forEachLot(paths.stockFile(file), [&](const store::StockLot &lot) {
            GoodsCount &count = counts[store::codeOf(lot.goods)];
            count.total = store::quantitySum(count.total, lot.remaining);
            count.price = lotPrice(lot, boxes);
        });
    }
    return counts;
}

store::Money rowAmount(const GoodsCount &count) { return store::amountOf(count.total, count.price); }

namespace {

enum Column { kRowNumber, kName, kUnit, kQuantity, kPrice, kAmount, kColumnCount };

sheets::Row goodsRow(int rowNumber, const store::GoodsRecord &goods, const GoodsCount &count)
{
    sheets::Row row(kColumnCount);
    row[kRowNumber] = sheets::Cell::ofNumber(rowNumber);
    row[kName] = sheets::Cell::ofText(goods.name);
    row[kUnit] = sheets::Cell::ofText(goods.unit);
    row[kQuantity] = sheets::Cell::ofNumber(count.total);
    row[kPrice] = sheets::Cell::ofNumber(count.price);
    row[kAmount] = sheets::Cell::ofMoney(rowAmount(count));
    return row;
}

// The printed rows of one table row.
QStringList printedRows(const sheets::Row &row)
{
    const QString &name = row[kName].text;
    QStringList rows{tools::padded(tools::plainNumber(int(row[kRowNumber].number)), 4) + u'|' + cell(name, 31) + u'|'
                     + cell(row[kUnit].text, 8) + u'|' + rightAligned(store::numberItem(row[kQuantity].number), 8) + u'|'
                     + rightAligned(money(row[kPrice].number), 9) + u'|' + rightAligned(money(row[kAmount].number), 10)};
    // A long name goes on in one or two more rows.
    for (int from = 31; from < 93 && from < name.size(); from += 31)
        rows << u"    |" + cell(QStringView(name).mid(from), 31) + u'|' + kEmptyCells;
    return rows;
}

} // namespace

QStringList goodsRows(int rowNumber, const store::GoodsRecord &goods, const GoodsCount &count)
{
    return printedRows(goodsRow(rowNumber, goods, count));
}

sheets::Table inventoryTable(const QStringList &warehouses, const store::GoodsTable &catalogue,
                             const QHash<qint64, GoodsCount> &counts)
{
    sheets::Table table;
    table.title = QStringLiteral("Инвентарная накладная");
    table.period = u"Склад : " + warehouses.join(QStringLiteral(", "));
    table.columns = {{QStringLiteral("N"), sheets::Kind::Text},           {QStringLiteral("Наименование товара"), sheets::Kind::Text},
                     {QStringLiteral("Ед.изм."), sheets::Kind::Text},     {QStringLiteral("Кол-во"), sheets::Kind::Quantity},
                     {QStringLiteral("Цена"), sheets::Kind::Money},       {QStringLiteral("Сумма"), sheets::Kind::Money}};
    int rowNumber = 0;
    store::Money grandTotal; // exact kopecks
    for (const store::GoodsRecord &goods : catalogue.rows) {
        const GoodsCount count = counts.value(goods.code);
        if (count.total <= 0)
            continue;
        table.rows << goodsRow(++rowNumber, goods, count);
        grandTotal += rowAmount(count);
    }
    sheets::Row total(kColumnCount);
    total[kAmount] = sheets::Cell::columnSum(grandTotal.value());
    table.totals << total;
    return table;
}

QStringList inventoryText(const QString &firmName, const QStringList &warehouses, const sheets::Table &table)
{
    QStringList lines{
        u"Организация : " + firmName,
        QStringLiteral("                                                =___=_________ _____г."),
        QStringLiteral("                           Инвентарная накладная N - ______"),
    };
    for (const QString &warehouse : warehouses)
        lines << u"Склад       : " + warehouse;
    lines << QStringLiteral("Основание   : Инвентаризация") << kRule
          << u"Цены указаны со склада " + warehouses.value(warehouses.size() - 1) << kRule
          << QStringLiteral("    |    Наименование товара        | Ед.изм.| Кол-во |  Цена   |  Сумма")
          << QStringLiteral("----+----------------------------------------+--------+---------+----------");
    for (const sheets::Row &row : table.rows)
        lines += printedRows(row);
    lines << kRule << QString(65, u' ') + rightAligned(money(table.totals.value(0).value(kAmount).number), 10);
    lines << QStringLiteral(" ") << QStringLiteral("          Сдал _____________________      Принял _____________________");
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral(" ");
    lines << QString(80, u'=');
    return lines;
}

QStringList inventoryLines(const QString &firmName, const QStringList &warehouses,
                           const store::GoodsTable &catalogue, const QHash<qint64, GoodsCount> &counts)
{
    return inventoryText(firmName, warehouses, inventoryTable(warehouses, catalogue, counts));
}

QString writeInventory(const store::Paths &paths, const QStringList &warehouses, const PriceBoxes &boxes)
{
    return writeInventory(paths, warehouses, boxes, QString());
}

QString writeInventory(const store::Paths &paths, const QStringList &warehouses, const PriceBoxes &boxes,
                       const QString &tableFile)
{
    const QString firmName = store::readSoundConfig(paths).firmName;
    const store::GoodsTable catalogue = store::loadGoodsTable(paths.catalogue());
    const sheets::Table table = inventoryTable(warehouses, catalogue, countGoods(paths, warehouses, boxes));
    const QString path = paths.report();
    store::writeLines(path, inventoryText(firmName, warehouses, table));
    if (!tableFile.isEmpty())
        sheets::writeTable(table, tableFile);
    return path;
}

} // namespace zelcount
