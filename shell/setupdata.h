#pragma once
// The date dialog as the main window opens it: with the tag "menu" the chosen
// working date is also stored as value 3 of vorna.cnf (month first).
#include "desk/app.h"
#include "desk/setupdata.h"

namespace shell {

using desk::dateFieldOf;
using desk::journalYears;
using desk::setupdata;

// Opens the dialog for a caller; for "menu" the date goes into vorna.cnf
// first. A vorna.cnf that cannot be written, or does not hold all five
// values, is left unchanged: the operator is told and the dialog stays open.
// session gives the firm directory, the firm and the language.
setupdata *openDateDialog(QWidget *caller, const QString &tag, const desk::App &session);

} // namespace shell
