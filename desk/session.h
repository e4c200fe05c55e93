#pragma once
// SessionState: the values of the running main program that its windows
// hand to each other, each a named value; text only where a value leaves the
// program (the access flag of a started program's command line, PrintKind as
// the record of setprn.vrd).
#include "store/config.h"
#include "store/printsettings.h"

#include <QString>

namespace desk {

// What the operator is doing, set by the dispatcher and the windows it opens.
enum class Operation {
    None,
    Receive,      // an incoming invoice is being written
    Issue,        // an outgoing invoice is being written
    Transfer,     // a transfer between warehouses
    Bill,         // a bill for payment
    EditOutgoing, // a posted outgoing invoice is being edited
    Reprice,      // repricing from the warehouse goods list
    ExpenseList,  // the list of expenses is shown in the print preview
    Refresh,      // the main window is being loaded again
};

// What the password gave: full access, or viewing and printing only.
enum class Access { Limited, Full };
// The access flag as started programs receive it: "1" for full access, else empty.
QString accessFlagText(Access access);

struct SessionState {
    QString firmName;
    Access access = Access::Limited;
    QChar numberingMode = u' ';         // ' ', '0' or '-'
    Operation operation = Operation::None;
    int languageIndex = 0;
    store::PrintKind printKind = store::PrintKind::IncomingInvoice;
    QString priceList = QStringLiteral("1"); // "1", "2" or "3"

    bool hasAccess() const { return access == Access::Full; }
};

// Every reader of the main program takes the session's firm name in place of
// value 2 of vorna.cnf and the language from value 5.
store::Config readConfigForSession(const store::Paths &paths, SessionState &session);

} // namespace desk
