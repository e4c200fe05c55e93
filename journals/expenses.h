#pragma once
// The expenses (window Rashody, file vorna/rashod.vrd): adding one, the
// descriptions already used, keeping the file in date order, and deleting
// the expense of a line of the expense list in the print preview.
#include "desk/app.h"
#include "store/expenses.h"
#include "store/files.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace journals {

enum class ExpenseAdded {
    Added,
    Ignored,   // an empty description or amount, or an amount of 0
    NotANumber // the amount is no number: nothing is written
};
// Appends date (mm-dd-yyyy), description and amount (its first "," a
// decimal point, written in number form).
ExpenseAdded addExpense(const store::Paths &paths, int day, int month, int year, const QString &description,
                        const QString &amount);
QString notANumberText(const QString &amount, int language);
// Every distinct description of the file, in the order first met.
QStringList expenseDescriptions(const store::Paths &paths);
// The file in ascending order of date and, within a date, of description
// (as text). A damaged file is left as it is and named in the result.
std::optional<store::Malformed> sortExpenses(const store::Paths &paths);

// Del on a line of the expense list: the line's date (columns 1-10,
// dd-mm-yyyy), description (12-61) and amount (63-72). Exactly one record
// goes, the first whose date, description cut or padded to 50 and amount as
// the list shows it are the line's; when none is, nothing changes.
struct ExpenseDeletion {
    bool deleted = false;
    QString message; // Text::RecordDeleted, or why nothing was deleted
};
ExpenseDeletion deleteExpense(const store::Paths &paths, QStringView previewLine, int language);
// The list after its line at `row` left it: the last line becomes the sum
// of the amounts of the expense lines, money format, right-aligned in 72.
QStringList withoutExpenseLine(QStringList lines, int row, int language);
QString expenseTotalLine(const QStringList &lines, int language); // over all lines but the last

// Del in the print preview of the expense list (Text::DeleteRecordFromDisk asked first): Yes
// deletes the line's expense on disk, and the line stays when none matches;
// No takes the line out of the preview only. Registered once at start; the
// paths and the language are read from session when a line is deleted.
void registerExpenseDeletion(const desk::App &session);

} // namespace journals
