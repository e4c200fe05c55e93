#include "documents/documenttable.h"

#include "desk/texttable.h"
#include "store/numbers.h"

using desk::Text;
using sheets::Cell;
using sheets::Kind;

namespace documents {

void UnitTotals::add(const QString &unit, double quantity)
{
    if (!quantities.contains(unit))
        units.append(unit);
    quantities[unit] = store::quantitySum(quantities[unit], quantity);
}

QString tableTitle(const QString &kind, const QString &number, const QDate &date, int language)
{
    QString title = kind;
    if (!number.trimmed().isEmpty())
        title += QStringLiteral(" № ") + number.trimmed();
    if (date.isValid())
        title += u' ' + desk::ownText(language, u"от", u"вiд", u"ад") + u' ' + date.toString(QStringLiteral("dd-MM-yyyy"));
    return title;
}

QString headNote(const QString &label, const QString &value)
{
    QString name = label.simplified();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed() + QStringLiteral(" : ") + value.trimmed();
}

sheets::Table goodsTable(const QString &title, const QStringList &notes, const GoodsColumns &columns,
                         const QVector<PrintedRow> &rows, const PrintedFoot &foot, int language)
{
    const auto t = [language](Text entry) { return desk::text(language, entry); };
    sheets::Table table;
    table.title = title;
    table.notes = notes;
    table.columns = {{QStringLiteral("№"), Kind::Text}, {t(Text::GoodsName), Kind::Text}};
    if (columns.unitColumn)
        table.columns.append({t(Text::Unit), Kind::Text});
    const qsizetype quantityColumn = table.columns.size();
    table.columns.append({t(Text::Quantity), Kind::Quantity});
    table.columns.append({columns.priceHeading, Kind::Money});
    const qsizetype amountColumn = table.columns.size();
    table.columns.append({t(Text::Sum), Kind::Money});
    const bool sale = !columns.salePriceHeading.isEmpty();
    if (sale) {
        table.columns.append({columns.salePriceHeading, Kind::Money});
        table.columns.append({t(Text::Sum), Kind::Money});
    }
    int n = 0;
    for (const PrintedRow &r : rows) {
        sheets::Row row{Cell::ofNumber(++n), Cell::ofText(r.text)};
        if (columns.unitColumn)
            row.append(Cell::ofText(r.unit));
        row << Cell::ofNumber(r.quantity) << Cell::ofMoney(store::Money::fromValue(r.price)) << Cell::ofMoney(r.amount);
        if (sale)
            row << Cell::ofMoney(store::Money::fromValue(r.salePrice)) << Cell::ofMoney(r.saleAmount);
        table.rows.append(row);
    }
    const qsizetype width = table.columns.size();
    const auto totalRow = [&](const QString &label) -> sheets::Row & {
        sheets::Row row(width);
        row[1] = Cell::ofText(label);
        table.totals.append(row);
        return table.totals.last();
    };
    sheets::Row &total = totalRow(t(Text::Total));
    total[amountColumn] = Cell::columnSum(foot.total.value());
    if (foot.saleTotal)
        total[amountColumn + 2] = Cell::columnSum(foot.saleTotal->value());
    if (foot.vat)
        totalRow(t(Text::IncludingVat))[amountColumn] = Cell::ofMoney(*foot.vat);
    if (foot.weight > 0)
        totalRow(t(Text::WeightKg))[quantityColumn] = Cell::ofNumber(foot.weight);
    for (const QString &unit : foot.units.units)
        totalRow(unit.trimmed())[quantityColumn] = Cell::ofNumber(foot.units.quantities.value(unit));
    return table;
}

} // namespace documents
