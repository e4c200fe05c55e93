#pragma once
// The printed lists of one warehouse's goods: the goods list with an empty
// column for counting by hand, the inventory sheet and the stock valuation.
#include "reports/reportkit.h"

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

struct SheetChoice {
    bool valuation = false;      // stock valuation: goods sold out are listed too
    std::optional<double> limit; // valuation only: goods with more in stock are left out
    bool purchasePrice = false;  // the last lot's purchase price, else its sale price
    bool showQuantities = true;  // hidden quantities leave the total 0
};
// The inventory sheet (or stock valuation) in the form of an invoice, with
// the total in figures and in words and the signature lines.
QStringList inventorySheet(const ReportSession &session, const QString &warehouse, const SheetChoice &choice);

} // namespace reports
