#pragma once
// ProdavPusk: the analysis of goods by sales volume and profit of one
// warehouse over a period, into prodav.doc. The purchase cost of the units
// sold is found first-in, first-out over the warehouse's lots.
#include "sheets/table.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace journals {

struct SalesChoice {
    int startDay = 1, startMonth = 1, startYear = 0;
    int endDay = 31, endMonth = 12, endYear = 0;
    bool withTransfers = false; // the answer OK to Text::AddTransfersToReportQuestion
    bool withZero = false;      // Check1
    enum Order { ByName, ByQuantity, ByProfit } order = ByName;
};

// What the journal and the lots give one goods, in exact decimals
// (quantities in millionths, amounts in 10^-12).
struct GoodsSales {
    qint64 soldBefore = 0;    // row 0
    qint64 sold = 0;          // row 1
    store::WideInt sales = 0;       // row 2
    store::WideInt cost = 0;        // row 3
    qint64 unmatchedBefore = 0; // row 4
    qint64 unmatched = 0;     // row 5
    bool hasSales = false;    // rows 1 and 2 were set
    bool hasCost = false;     // row 3 was set
};

// The stepping rule in closed form: a lot of `received` units at purchase
// price `price` walked unit by unit (1, or 0.001 for a fractional
// quantity): units first go to what was sold before the period, then to
// what was sold in it, whose cost they carry. Whole portions at once.
void takeLot(GoodsSales &goods, double received, double price);

// The rows of the two passes, per goods code; `malformed` the first damaged record.
struct SalesTable {
    QHash<qint64, GoodsSales> goods;
    store::WideInt totalSales = 0;
    store::WideInt totalCost = 0;
    std::optional<store::Malformed> malformed;
};
SalesTable salesTable(const store::Paths &paths, const QString &warehouseFile, const SalesChoice &choice,
                      QChar numberingMode);

// The report as text and as typed rows made in one pass: each printed row
// (name, quantity and amount sold, cost, profit; a cell the row leaves blank
// blank) in the printed order, then the three totals.
struct SalesReport {
    QStringList lines;
    sheets::Table table;
};
SalesReport salesReport(const SalesTable &table, const store::GoodsTable &goods, const QString &firmName,
                        const QString &warehouseFile, const SalesChoice &choice, int language);
// The text of prodav.doc.
QStringList salesReportLines(const SalesTable &table, const store::GoodsTable &goods, const QString &firmName,
                             const QString &warehouseFile, const SalesChoice &choice, int language);
// prodav.doc in the working directory, replaced whole.
void writeSalesReport(const store::Paths &paths, const QStringList &lines);
// An amount of 10^-12 units rounded to kopecks.
store::Money moneyOfExact(store::WideInt amount);

// The years of the window's year lists: from the first journal line's year
// to the last year found; the current year alone for an empty journal.
QStringList salesYears(const store::Paths &paths, int currentYear);

} // namespace journals
