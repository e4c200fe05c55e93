#pragma once
// The expenses vorna/rashod.vrd: three lines per expense (date, description
// read whole, amount).
#include "store/records.h"

#include <QString>
#include <functional>
#include <optional>

namespace store {

struct Expense {
    QString date;        // mm-dd-yyyy
    QString description; // a whole line; "-" in front: the second series
    double amount = 0;
};

// Calls visit for each expense in file order; a file that ends inside a
// record, or an amount that is no number, is noted in `malformed`.
void forEachExpense(const QString &path, const std::function<void(const Expense &)> &visit,
                    std::optional<Malformed> *malformed = nullptr);

// Whether the numbering mode lists an expense: every one in mode "0"; in
// " " those whose description does not begin with "-"; in "-" those that do.
bool isVisibleExpense(const Expense &expense, QChar numberingMode);

} // namespace store
