#pragma once
// The debtors list (outgoing invoices not yet settled, from the journal) and
// the creditors list (incoming invoices not yet paid, from every stock file):
// one row per document with its due date, sum and paid part.
#include "reports/reportkit.h"
#include "sheets/table.h"

#include <QString>
#include <QStringList>

namespace reports {

enum class DebtList { Debtors, Creditors };

// One list of the period: the documents dated in it that are open (or
// transfers, when they are included) in the numbering mode.
QStringList debtList(const ReportSession &session, DebtList which, const Period &period, bool includeTransfers);
// The same as typed rows (number, date, due date, party, sum, paid; then the
// debt, the paid part and the remainder) and the list's text made from them.
sheets::Table debtTable(const ReportSession &session, DebtList which, const Period &period, bool includeTransfers);
QStringList debtText(const ReportSession &session, DebtList which, const sheets::Table &table);

// The payment term in days that a basis name holds: the number that starts at
// its first digit 1..9 ("Отсрочка 30 дней" -> 30); 0 when it has none.
double paymentTerm(QStringView basisName);

} // namespace reports
