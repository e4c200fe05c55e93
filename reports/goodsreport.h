#pragma once
// The goods report of one warehouse over a period, and the expense list:
// the two texts of the period window Tov that are no list of documents.
#include "reports/reportkit.h"
#include "sheets/table.h"

#include <QString>
#include <QStringList>

namespace reports {

// What came in (at purchase prices, by supplier), what went out (at sale
// prices, by client) and what the remaining stock is worth. The total is
// summed apart from every client's sum; a code that has no line in the
// ClientDirectory is listed after the directory's clients under
// "Потерянный клиент с кодом N", so that the listed sums add up to the total.
QStringList goodsReport(const ReportSession &session, const QString &warehouse, const Period &period,
                        bool includeTransfers);
// The same report as typed rows (section, client, sum; the totals below),
// and its printed text made from them: the spreadsheet and the printout are
// two renderings of one table.
sheets::Table goodsReportTable(const ReportSession &session, const QString &warehouse, const Period &period,
                               bool includeTransfers);
QStringList goodsReportText(const ReportSession &session, const QString &warehouse, const sheets::Table &table);

// The expenses of the period that the numbering mode lists; empty (nothing
// to show) when the expense file is empty.
QStringList expenseList(const ReportSession &session, const Period &period);
// The same as typed rows (date, expense, sum; the total below; no columns
// when the file is empty) and its text made from them.
sheets::Table expenseListTable(const ReportSession &session, const Period &period);
QStringList expenseListText(const ReportSession &session, const sheets::Table &table);

} // namespace reports
