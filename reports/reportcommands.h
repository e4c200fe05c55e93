#pragma once
// The command list's reports: each handler asks its questions, composes its
// report and shows it in the print preview.
#include "reports/reportkit.h"

namespace reports {

// The report inputs of the running program: its firm, session and catalogue,
// and today from the one clock.
ReportSession currentSession();
// A command that needs the selected warehouse says so when there is none.
bool haveWarehouse(const QString &warehouse);

// Wires the command list's reports (goods list, inventory sheet, stock
// valuation, price list, day's cash, supply request, activity analysis,
// database check) to the commands of the main window.
void registerCommands();
// The stock count and the repricing of the warehouse goods list.
void registerListCommands();

} // namespace reports
