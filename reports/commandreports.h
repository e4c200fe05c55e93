#pragma once
// The reports the command list makes itself: activity analysis, supply
// request, price list and the day's cash.
#include "reports/reportkit.h"
#include "sheets/table.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace reports {

// Activity analysis: receipts, outlays and expenses by the month in which they
// were settled, with a running result; `detailMonth` (yyyymm, 0 for none)
// also lists the operations of one month. A document paid in part and not
// settled counts in the month of its date.
QStringList activityAnalysis(const ReportSession &session, int detailMonth);
// The same as typed rows (each month's revenue, costs, result and the
// result so far; the detail month's operations before its month; the
// whole period's three totals) and its text made from them.
sheets::Table activityAnalysisTable(const ReportSession &session, int detailMonth);
QStringList activityAnalysisText(const ReportSession &session, const sheets::Table &table);
// The month answer: 1..12 is that month of today's year (yyyymm); 0 or a date
// is no detail (0); an answer that is neither is refused.
std::optional<int> parseActivityMonth(QStringView typed, QDate today);

// Supply request: the need for `days` days from the sales since the cut-off
// date (a month before today), less what is in stock.
QStringList supplyRequest(const ReportSession &session, const QString &warehouse, double days);
// The same as typed rows (goods, the need in whole units) and its text made from them.
sheets::Table supplyRequestTable(const ReportSession &session, const QString &warehouse, double days);
QStringList supplyRequestText(const ReportSession &session, const sheets::Table &table);
// The cut-off date as yyyymmdd: the day number minus 30, or the same day
// number in the month before when that is 0 or less.
int supplyCutOff(QDate today);

struct PriceListChoice {
    bool allThree = false;       // the three-price layout
    double discount = 0;         // percent
    bool includeExhausted = false;
};
QStringList priceList(const ReportSession &session, const QString &warehouse, const PriceListChoice &choice);
// The same as typed rows (group, number, name, unit, the price or the three
// prices; a group whose first goods is left out as its name alone) and its
// text made from them.
sheets::Table priceListTable(const ReportSession &session, const QString &warehouse, const PriceListChoice &choice);
QStringList priceListText(const ReportSession &session, const QString &warehouse, const PriceListChoice &choice,
                          const sheets::Table &table);

// The day's cash: the invoices settled on `day` (mm-dd-yyyy), warehouse by
// warehouse, with the totals paid out, received and their balance.
QStringList daysCash(const ReportSession &session, const QString &day);
// The same as typed rows (warehouse, paid out or received, number, date,
// partner, amount; then paid, revenue, remainder) and the text made from them.
sheets::Table daysCashTable(const ReportSession &session, const QString &day);
QStringList daysCashText(const ReportSession &session, const sheets::Table &table);

} // namespace reports
