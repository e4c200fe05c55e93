#pragma once
// The commands of the main window's list that open the journal browser:
// the duplicates, the edits of posted invoices and the invoice list for
// invoice-factures. Called once at start.

namespace journals {

void registerCommands();

} // namespace journals
