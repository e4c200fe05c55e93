#include "documents/tableimport.h"

#include "catalogue/cardvalues.h"
#include "store/files.h"
#include "store/numbers.h"

#include <algorithm>
#include <array>

namespace documents {

int ImportPlan::newGoodsCount() const
{
    return int(std::count_if(lines.cbegin(), lines.cend(), [](const ImportedLine &l) { return l.goodsRow < 0; }));
}

namespace {

QString key(const QString &name, const QString &maker)
{
    return name.simplified().toCaseFolded() + u'\n' + maker.simplified().toCaseFolded();
}

} // namespace

ImportPlan planImport(DocumentKind kind, const sheets::Candidates &candidates, const store::GoodsTable &goods,
                      const QString &group, const QHash<qint64, store::GoodsStock> &stock, NewGoods newGoods)
{
    // The first goods of each name with its maker, and of each name alone (the card's rule).
    QHash<QString, int> byNameAndMaker, byName;
    for (int row = 0; row < goods.rows.size(); ++row) {
        const store::GoodsRecord &g = goods.rows[row];
        if (g.name.isEmpty())
            continue;
        byNameAndMaker.insert(key(g.name, g.maker), row);
        byName.insert(g.name, row);
    }
    // insert() keeps the last; the card takes the first of a name.
    for (int row = int(goods.rows.size()) - 1; row >= 0; --row) {
        const store::GoodsRecord &g = goods.rows[row];
        if (!g.name.isEmpty()) {
            byNameAndMaker[key(g.name, g.maker)] = row;
            byName[g.name] = row;
        }
    }
    ImportPlan plan;
    QHash<QString, int> planned; // a new goods named twice in the table is one goods
    QHash<qint64, double> taken;
    QVector<sheets::BadRow> refused;
    for (const sheets::CandidateLine &c : candidates.lines) {
        ImportedLine line;
        line.values = c;
        const QString name = catalogue::catalogueName(c.name);
        const QString maker = catalogue::catalogueItemText(c.maker);
        line.values.name = name;
        line.values.maker = maker;
        if (const auto exact = byNameAndMaker.constFind(key(name, maker)); exact != byNameAndMaker.constEnd())
            line.goodsRow = exact.value();
        else if (const auto named = byName.constFind(name); named != byName.constEnd())
            line.goodsRow = named.value();
        if (line.goodsRow < 0 && (kind != DocumentKind::Incoming || newGoods == NewGoods::Refused)) {
            refused.append({c.row, QStringLiteral("товара «%1» нет в каталоге").arg(name)});
            continue;
        }
        if (line.goodsRow >= 0 && (kind == DocumentKind::Outgoing || kind == DocumentKind::Transfer)) {
            const qint64 code = goods.rows[line.goodsRow].code;
            const double held = stock.value(code).quantity;
            double &sum = taken[code];
            if (sum + c.quantity > held + 1e-9) {
                refused.append({c.row, QStringLiteral("товара «%1» на складе %2, а нужно %3")
                                           .arg(name, quantityText(held - sum), quantityText(c.quantity))});
                continue;
            }
            sum += c.quantity;
        }
        if (line.goodsRow < 0) {
            store::GoodsRecord &g = line.newGoods;
            g.name = name;
            g.maker = maker;
            g.group = group.isEmpty() ? QStringLiteral("Без группы") : catalogue::catalogueItemText(group);
            if (!c.unit.isEmpty())
                g.unit = catalogue::withoutLineBreaks(c.unit);
            if (c.vat)
                g.nds = *c.vat;
            if (const auto earlier = planned.constFind(name); earlier != planned.constEnd())
                line.newGoods.code = -earlier.value(); // the same new goods as an earlier line
            else
                planned.insert(name, int(plan.lines.size()) + 1);
        }
        plan.lines.append(line);
    }
    plan.bad = candidates.bad + refused;
    std::sort(plan.bad.begin(), plan.bad.end(), [](const sheets::BadRow &a, const sheets::BadRow &b) { return a.row < b.row; });
    return plan;
}

void addNewGoods(const store::Paths &paths, store::GoodsTable &goods, ImportPlan &plan)
{
    QStringList lines;
    store::GoodsTable added = goods;
    for (ImportedLine &line : plan.lines) {
        if (line.goodsRow >= 0 || line.newGoods.code < 0)
            continue;
        line.newGoods.code = added.maxCode + 1;
        lines += store::goodsLines(line.newGoods);
        added.add(line.newGoods);
        line.goodsRow = int(added.rows.size()) - 1;
    }
    if (!lines.isEmpty())
        store::appendLines(paths.catalogue(), lines); // the table changes only once this is on disk
    goods = std::move(added);
    for (ImportedLine &line : plan.lines) {
        if (line.goodsRow < 0 && line.newGoods.code < 0) {
            const ImportedLine &first = plan.lines[int(-line.newGoods.code) - 1];
            line.goodsRow = first.goodsRow;
            line.newGoods.code = first.newGoods.code;
        }
    }
}

ListLine importedLine(DocumentKind kind, const ImportedLine &line, const store::GoodsTable &goods, ListLine listed,
                      int languageIndex)
{
    const store::GoodsRecord &g = goods.rows[line.goodsRow];
    const sheets::CandidateLine &c = line.values;
    auto money = [&](double value) { return store::roundMoney(value, languageIndex); };
    listed.name = g.name;
    listed.group = g.group;
    listed.goodsRow = line.goodsRow;
    DocumentLine &v = listed.values;
    v.code = g.code;
    v.unit = g.unit.trimmed();
    v.quantity = c.quantity;
    if (kind == DocumentKind::Incoming) {
        if (c.purchase)
            v.purchase = money(*c.purchase);
        v.price = v.purchase;
        for (int i = 0; i < 3; ++i) {
            double &price = i == 0 ? v.price1 : i == 1 ? v.price2 : v.price3;
            if (c.prices[size_t(i)])
                price = money(*c.prices[size_t(i)]);
        }
    } else if (isOutgoingLayout(kind) && c.prices[0]) {
        v.price = money(*c.prices[0]);
    }
    return listed;
}

int repriceFromTable(const store::Paths &paths, const QString &warehouseFile, const store::GoodsTable &goods,
                     const ImportPlan &plan)
{
    QHash<qint64, std::array<std::optional<double>, 3>> prices;
    for (const ImportedLine &line : plan.lines)
        if (line.goodsRow >= 0)
            prices.insert(goods.rows[line.goodsRow].code, line.values.prices);
    int repriced = 0;
    store::rewriteStockFile(paths.stockFile(warehouseFile), paths.workTemporary(), [&](store::StockLot &lot) {
        const auto found = prices.constFind(store::codeOf(lot.goods));
        if (found == prices.constEnd())
            return true;
        double *const targets[3] = {&lot.price1, &lot.price2, &lot.price3};
        for (int i = 0; i < 3; ++i)
            if (found.value()[size_t(i)])
                *targets[i] = *found.value()[size_t(i)];
        ++repriced;
        return true;
    });
    return repriced;
}

namespace {

QString encodingText(sheets::Encoding e)
{
    return e == sheets::Encoding::Utf8 ? QStringLiteral("utf-8") : e == sheets::Encoding::Windows1251 ? QStringLiteral("windows-1251") : QStringLiteral("auto");
}

sheets::Encoding encodingOf(QStringView text)
{
    return text == u"utf-8" ? sheets::Encoding::Utf8 : text == u"windows-1251" ? sheets::Encoding::Windows1251 : sheets::Encoding::Detect;
}

} // namespace

std::optional<SupplierTable> supplierTable(const store::Paths &paths, qint64 supplier)
{
    for (const QString &line : store::readAllLines(paths.tableMappings())) {
        const QStringList items = line.split(u'\t');
        if (items.size() < 4 || items[0].toLongLong() != supplier)
            continue;
        const std::optional<sheets::Mapping> mapping = sheets::mappingOfText(items[1]);
        if (!mapping)
            continue;
        return SupplierTable{*mapping, encodingOf(items[2]), items[3]};
    }
    return std::nullopt;
}

void keepSupplierTable(const store::Paths &paths, qint64 supplier, const SupplierTable &table)
{
    QStringList lines;
    for (const QString &line : store::readAllLines(paths.tableMappings()))
        if (line.section(u'\t', 0, 0).toLongLong() != supplier && !line.trimmed().isEmpty())
            lines.append(line);
    lines.append(QString::number(supplier) + u'\t' + sheets::mappingText(table.mapping) + u'\t' + encodingText(table.encoding)
                 + u'\t' + catalogue::withoutLineBreaks(table.group).replace(u'\t', u' '));
    store::writeLines(paths.tableMappings(), lines);
}

QStringList badRowTexts(const QVector<sheets::BadRow> &bad)
{
    QStringList texts;
    for (const sheets::BadRow &b : bad)
        texts.append(QStringLiteral("строка %1: %2").arg(b.row).arg(b.reason));
    return texts;
}

} // namespace documents
