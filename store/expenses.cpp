#include "store/expenses.h"

#include "store/numbers.h"

namespace store {

void forEachExpense(const QString &path, const std::function<void(const Expense &)> &visit,
                    std::optional<Malformed> *malformed)
{
    RecordReader reader(path);
    while (!reader.atEnd()) {
        Expense e;
        e.date = reader.items(1).value(0);
        if (reader.atEndForLines()) {
            reader.noteMalformed(QStringLiteral("the file ends inside an expense"));
            break;
        }
        e.description = reader.wholeLine();
        if (reader.atEnd()) {
            reader.noteMalformed(QStringLiteral("the file ends inside an expense"));
            break;
        }
        const QString amount = reader.items(1).value(0);
        bool wellFormed = false;
        e.amount = parseNumber(amount, &wellFormed);
        if (!wellFormed)
            reader.noteMalformed(QStringLiteral("the amount of an expense is no number"));
        visit(e);
    }
    if (malformed)
        *malformed = reader.firstMalformed();
}

bool isVisibleExpense(const Expense &expense, QChar mode)
{
    if (mode == u'0')
        return true;
    const bool second = expense.description.startsWith(u'-');
    return mode == u'-' ? second : !second;
}

} // namespace store
