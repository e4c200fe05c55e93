#pragma once
// The movement reports of one client and of one goods, warehouse by
// warehouse over a period.
#include "reports/reportkit.h"
#include "sheets/table.h"

#include <QString>
#include <QStringList>

namespace reports {

// Everything done with one client: its deliveries with what was paid and
// sold of them, the goods of those deliveries still in stock, the invoices
// issued to it, and a summary. Each warehouse is summed on its own: its goods
// table and summary hold that warehouse's values only.
QStringList clientMovement(const ReportSession &session, qint64 client, const Period &period);
// The same as typed rows (each warehouse's documents received, the goods
// of them still in stock, the invoices issued; each part's totals and the
// summary figure by figure below) and its text made from them.
sheets::Table clientMovementTable(const ReportSession &session, qint64 client, const Period &period);
QStringList clientMovementText(const ReportSession &session, const sheets::Table &table);

// Every receipt and issue of one goods, each lot and journal line a row of
// its own, with per-warehouse quantities, values and payments.
QStringList goodsMovement(const ReportSession &session, qint64 goods, const Period &period, bool includeTransfers);
// The same as typed rows (warehouse, receipt or issue, number, date, partner,
// quantity, the settlement; each warehouse's eight totals below, in the
// order it prints them) and its text made from them.
sheets::Table goodsMovementTable(const ReportSession &session, qint64 goods, const Period &period, bool includeTransfers);
QStringList goodsMovementText(const ReportSession &session, qint64 goods, const sheets::Table &table);

// The name a warehouse's stock file "<name>.<n>" shows in these reports.
QString warehouseName(const QString &stockFile);
// A settlement item as a row shows it: a date mm-dd-yyyy as dd-mm-yyyy,
// "0" and "-1" as they are.
QString settlementShown(QStringView settled);

} // namespace reports
