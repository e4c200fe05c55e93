#pragma once
// The multi-warehouse inventory: the combined stock of chosen warehouses as
// an inventory sheet ("Инвентарная накладная"), every goods with its total
// remainder, a price and the value. Written to report.doc in the working
// directory.
#include "sheets/table.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/money.h"
#include "store/stock.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace zelcount {

// The price check boxes, checked in this order; each set one overrides the
// price taken before, so the last set one decides.
struct PriceBoxes {
    bool purchase = false;
    bool list1 = true;
    bool list2 = false;
    bool list3 = false;
};
// The price a lot gives (0 with no box set).
double lotPrice(const store::StockLot &lot, const PriceBoxes &boxes);
// "purchase,1,2,3" or any part of it; false for an unknown or empty word.
bool parsePriceBoxes(const QString &text, PriceBoxes *boxes);

struct GoodsCount {
    double total = 0; // remaining, summed over the warehouses
    double price = 0; // from the last lot read
};
// Every lot of the chosen warehouses, in list order.
QHash<qint64, GoodsCount> countGoods(const store::Paths &paths, const QStringList &warehouses,
                                     const PriceBoxes &boxes);

// The rows of one goods: the row itself and, for a long name, one or two
// continuation rows.
QStringList goodsRows(int rowNumber, const store::GoodsRecord &goods, const GoodsCount &count);
// The amount of a row as it is shown: total x price, rounded once to kopecks.
store::Money rowAmount(const GoodsCount &count);

// The whole text of report.doc.
QStringList inventoryLines(const QString &firmName, const QStringList &warehouses,
                           const store::GoodsTable &catalogue, const QHash<qint64, GoodsCount> &counts);

// The same as typed rows: each goods with a remainder (row number, name,
// unit, quantity, price, amount), then the total; and the text made from them.
sheets::Table inventoryTable(const QStringList &warehouses, const store::GoodsTable &catalogue,
                             const QHash<qint64, GoodsCount> &counts);
QStringList inventoryText(const QString &firmName, const QStringList &warehouses, const sheets::Table &table);

// Writes report.doc for the chosen warehouses (at least one) and returns its path.
QString writeInventory(const store::Paths &paths, const QStringList &warehouses, const PriceBoxes &boxes);
// The same, and the rows as a table (.xlsx or .csv) in `tableFile` too.
QString writeInventory(const store::Paths &paths, const QStringList &warehouses, const PriceBoxes &boxes,
                       const QString &tableFile);

} // namespace zelcount
