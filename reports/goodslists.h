#pragma once
// The printed lists of one warehouse's goods: the goods list with an empty
// column for counting by hand, the inventory sheet and the stock valuation.
#include "reports/reportkit.h"
#include "sheets/table.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace reports {

// The name a goods list shows: the catalogue's name, and "(", the customs
// number without its first character and ")" when the number is not a single
// blank. It is built for the list only; the catalogue's name stays as it is.
QString nameWithCustoms(const store::GoodsRecord &goods);

// Goods received in the warehouse at some time, with the current price list's
// price of their last lot.
QStringList goodsList(const ReportSession &session, const QString &warehouse);
// The same as typed rows (group, number, name, price) and its text made from them.
sheets::Table goodsListTable(const ReportSession &session, const QString &warehouse);
QStringList goodsListText(const ReportSession &session, const QString &warehouse, const sheets::Table &table);

struct SheetChoice {
    bool valuation = false;      // stock valuation: goods sold out are listed too
    std::optional<double> limit; // valuation only: goods with more in stock are left out
    bool purchasePrice = false;  // the last lot's purchase price, else its sale price
    bool showQuantities = true;  // hidden quantities leave the total 0
};
// The inventory sheet (or stock valuation) in the form of an invoice, with
// the total in figures and in words and the signature lines.
QStringList inventorySheet(const ReportSession &session, const QString &warehouse, const SheetChoice &choice);
// The same as typed rows (group, number, name, unit, quantity, price, sum;
// the total below; hidden quantities leave quantity and sum blank) and its
// text made from them.
sheets::Table inventorySheetTable(const ReportSession &session, const QString &warehouse, const SheetChoice &choice);
QStringList inventorySheetText(const ReportSession &session, const QString &warehouse, const sheets::Table &table);

} // namespace reports
