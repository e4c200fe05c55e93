#pragma once
// The goods rows of a printed document (an invoice, a transfer, a bill, the
// duplicate of an invoice) as typed values: the printed text lays them out
// in its columns, the table of "в таблицу" holds them as numbers. Both are
// made from the same rows, so their figures cannot differ.
#include "sheets/table.h"
#include "store/goods.h"
#include "store/money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace documents {

// One goods row as the document prints it.
struct PrintedRow {
    const store::GoodsRecord *goods = nullptr; // the catalogue's record (its continuation rows); none when it lacks the code
    QString text;          // the goods text: name and manufacturer
    QString unit;
    double quantity = 0;
    double price = 0;      // the price printed
    store::Money amount;   // quantity x price in the money format
    // An incoming invoice with both prices: the sale price and its amount.
    double salePrice = 0;
    store::Money saleAmount;
    bool wholeStock = false; // the row takes the whole stock (a "." after it)
};

// The quantities of a document by unit, the units in the order met.
struct UnitTotals {
    QStringList units;
    QHash<QString, double> quantities;
    void add(const QString &unit, double quantity);
};

// What the document prints below its rows.
struct PrintedFoot {
    store::Money total;               // the sum of the rows' amounts
    std::optional<store::Money> saleTotal; // both prices: the sum of the sale amounts
    std::optional<store::Money> vat;  // "В том числе НДС", when printed
    double weight = 0;                // kg, printed when above 0
    UnitTotals units;                 // the unit lines, in their printed order
};

// The columns a document's table has: the row number, the goods, the unit
// (unless `unitColumn` is false), the quantity, the price and the amount,
// and with `salePrices` the sale price and its amount.
struct GoodsColumns {
    bool unitColumn = true;
    QString priceHeading;     // the price column's heading as printed ("Цена", "З/цена", "По 1 пр/л")
    QString salePriceHeading; // non-empty: the sale price columns follow
};

// The table of a printed document: its name as the title ("Расходная
// накладная № 13 от 20-05-2026"), its head as notes ("Кому : Альфа"), one
// row a goods row, then the total (the sum of the amount column), the VAT,
// the weight and the quantity of each unit as the document prints them.
sheets::Table goodsTable(const QString &title, const QStringList &notes, const GoodsColumns &columns,
                         const QVector<PrintedRow> &rows, const PrintedFoot &foot, int language);

// A document's title for its table: the kind, the number and the day.
QString tableTitle(const QString &kind, const QString &number, const QDate &date, int language);
// A note of the head: a printed label ("Кому        : ", "Основание") and its value.
QString headNote(const QString &label, const QString &value);

// The printed text of a document and its table, made from the same rows.
struct PrintedDocument {
    QStringList lines;
    sheets::Table table;
};

} // namespace documents
