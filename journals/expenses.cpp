#include "journals/expenses.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "journals/texts.h"
#include "platform/dialogs.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "printing/previewhooks.h"
#include "store/error.h"
#include "store/changeset.h"
#include "store/dates.h"
#include "store/money.h"
#include "store/numbers.h"

#include <QSet>
#include <algorithm>

using desk::Text;

namespace journals {
namespace {

QString withPoint(QString amount)
{
    const qsizetype comma = amount.indexOf(u',');
    if (comma >= 0)
        amount[comma] = u'.';
    return amount;
}

QStringList recordLines(const store::Expense &e)
{
    return {e.date, e.description, store::numberItem(e.amount)};
}

// An expense line of the list: "|" after the date and after the description.
bool isExpenseLine(QStringView line) { return line.size() >= 63 && line[10] == u'|' && line[61] == u'|'; }

// The amount ends the line after the bar; a long one has widened its cell.
store::Money listedAmount(QStringView line)
{
    return store::Money::fromValue(store::parseNumber(withPoint(line.mid(62).trimmed().toString())));
}

} // namespace

ExpenseAdded addExpense(const store::Paths &paths, int day, int month, int year, const QString &description,
                        const QString &amount)
{
    QString text = description;
    text.remove(u'\r');
    text.remove(u'\n');
    if (text.isEmpty() || amount.trimmed().isEmpty())
        return ExpenseAdded::Ignored;
    bool wellFormed = false;
    const double value = store::parseNumber(withPoint(amount.trimmed()), &wellFormed);
    if (!wellFormed)
        return ExpenseAdded::NotANumber;
    if (value == 0)
        return ExpenseAdded::Ignored;
    const QString date = store::fileDate(QDate(year, month, day));
    const QString fallback = QStringLiteral("%1-%2-%3")
                                 .arg(month, 2, 10, QChar(u'0'))
                                 .arg(day, 2, 10, QChar(u'0'))
                                 .arg(year, 4, 10, QChar(u'0'));
    store::appendLines(paths.expenses(), recordLines({date.isEmpty() ? fallback : date, text, value}));
    return ExpenseAdded::Added;
}

QString notANumberText(const QString &amount, int language)
{
    return ownText(language, u"Сумма расходов должна быть числом: ", u"Сума витрат має бути числом: ",
                   u"Сума выдаткаў павiнна быць лiкам: ")
        + amount;
}

QStringList expenseDescriptions(const store::Paths &paths)
{
    QStringList out;
    QSet<QString> seen;
    store::forEachExpense(paths.expenses(), [&](const store::Expense &e) {
        if (!seen.contains(e.description)) {
            seen.insert(e.description);
            out << e.description;
        }
    });
    return out;
}

std::optional<store::Malformed> sortExpenses(const store::Paths &paths)
{
    QVector<store::Expense> all;
    std::optional<store::Malformed> malformed;
    store::forEachExpense(paths.expenses(), [&](const store::Expense &e) { all.append(e); }, &malformed);
    if (malformed || all.isEmpty())
        return malformed;
    std::stable_sort(all.begin(), all.end(), [](const store::Expense &a, const store::Expense &b) {
        return store::dateKeyText(a.date) + a.description < store::dateKeyText(b.date) + b.description;
    });
    store::ChangeSet change(paths);
    store::NewVersion &out = change.rewrite(paths.expenses());
    for (const store::Expense &e : all) {
        for (const QString &line : recordLines(e))
            out.writeLine(line);
    }
    change.commit();
    return std::nullopt;
}

ExpenseDeletion deleteExpense(const store::Paths &paths, QStringView line, int language)
{
    ExpenseDeletion result;
    result.message = ownText(language, u"Такого расхода в файле нет: на диске ничего не удалено.",
                             u"Такої витрати у файлi немає: на диску нiчого не видалено.",
                             u"Такога выдатку ў файле няма: на дыску нiчога не выдалена.");
    if (!isExpenseLine(line))
        return result;
    const QString date = store::windowToFile(line.left(10));
    const QStringView description = line.mid(11, 50);
    const store::Money amount = listedAmount(line);
    QVector<store::Expense> all;
    std::optional<store::Malformed> malformed;
    int match = -1;
    store::forEachExpense(paths.expenses(), [&](const store::Expense &e) {
        if (match < 0 && e.date == date && e.description.leftJustified(50, u' ', true) == description
            && store::inMoneyFormat(store::Money::fromValue(e.amount), language) == amount)
            match = int(all.size());
        all.append(e);
    }, &malformed);
    if (match < 0)
        return result;
    if (malformed) {
        result.message = ownText(language, u"Файл расходов испорчен, на диске ничего не удалено: ",
                                 u"Файл витрат зiпсовано, на диску нiчого не видалено: ",
                                 u"Файл выдаткаў пашкоджаны, на дыску нiчога не выдалена: ")
            + malformed->file + QStringLiteral(", ") + QString::number(malformed->line);
        return result;
    }
    store::ChangeSet change(paths);
    store::NewVersion &out = change.rewrite(paths.expenses());
    for (int i = 0; i < all.size(); ++i) {
        if (i == match)
            continue;
        for (const QString &l : recordLines(all[i]))
            out.writeLine(l);
    }
    change.commit();
    result.deleted = true;
    result.message = tx(language, Text::RecordDeleted);
    return result;
}

QStringList withoutExpenseLine(QStringList lines, int row, int language)
{
    if (row < 0 || row >= lines.size() - 1)
        return lines;
    lines.removeAt(row);
    lines.last() = expenseTotalLine(lines, language);
    return lines;
}

QString expenseTotalLine(const QStringList &lines, int language)
{
    store::Money total;
    for (int i = 0; i < lines.size() - 1; ++i) {
        if (isExpenseLine(lines[i]))
            total += listedAmount(lines[i]);
    }
    return store::formatMoney(total, language).rightJustified(72);
}

void registerExpenseDeletion(const desk::App &session)
{
    static QObject owner;
    printing::LineDeletion hooks;
    hooks.deleting = [&session](printing::LForm &preview, int row) {
        const int language = session.session.languageIndex;
        const QStringList lines = preview.lines();
        if (row < 0 || row >= lines.size() - 1)
            return false;
        const platform::Answer answer = platform::ask({tx(language, Text::AdditionalQuestion), tx(language, Text::DeleteRecordFromDisk), platform::Buttons::YesNo,
                                                       platform::Icon::Question, platform::Answer::No, true},
                                                      &preview);
        if (answer != platform::Answer::Yes)
            return true;
        try {
            const ExpenseDeletion d = deleteExpense(session.paths, lines[row], language);
            platform::ask({QString(), d.message, platform::Buttons::Ok,
                           d.deleted ? platform::Icon::Information : platform::Icon::Warning},
                          &preview);
            return d.deleted;
        } catch (const store::StoreError &e) {
            desk::showFailure(e, &preview);
            return false;
        }
    };
    hooks.deleted = [&session](printing::LForm &preview, int) {
        const int last = preview.lineCount() - 1;
        if (last >= 0)
            preview.replaceLine(last, expenseTotalLine(preview.lines(), session.session.languageIndex));
    };
    printing::registerLineDeletion(&owner, desk::Operation::ExpenseList, hooks);
}

} // namespace journals
