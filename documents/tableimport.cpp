#include "documents/tableimport.h"

#include "catalogue/cardvalues.h"
#include "desk/texttable.h"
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
            refused.append({c.row, sheets::RowProblem::NotInCatalogue, sheets::Field::Name, name});
            continue;
        }
        if (line.goodsRow >= 0 && (kind == DocumentKind::Outgoing || kind == DocumentKind::Transfer)) {
            const qint64 code = goods.rows[line.goodsRow].code;
            const double held = stock.value(code).quantity;
            double &sum = taken[code];
            if (sum + c.quantity > held + 1e-9) {
                refused.append({c.row, sheets::RowProblem::ShortInStock, sheets::Field::Quantity, name, held - sum, c.quantity});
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

QString fieldText(sheets::Field field, int languageIndex)
{
    const auto say = [&](QStringView ru, QStringView uk, QStringView be) { return desk::ownText(languageIndex, ru, uk, be); };
    switch (field) {
    case sheets::Field::Name: return say(u"Наименование", u"Найменування", u"Найменне");
    case sheets::Field::Maker: return say(u"Производитель", u"Виробник", u"Вытворца");
    case sheets::Field::Unit: return say(u"Ед. изм.", u"Од. вим.", u"Адз. вым.");
    case sheets::Field::Quantity: return say(u"Количество", u"Кiлькiсть", u"Колькасць");
    case sheets::Field::Purchase: return say(u"Цена закупки", u"Цiна закупiвлi", u"Цана закупкi");
    case sheets::Field::Price1: return say(u"Цена 1", u"Цiна 1", u"Цана 1");
    case sheets::Field::Price2: return say(u"Цена 2", u"Цiна 2", u"Цана 2");
    case sheets::Field::Price3: return say(u"Цена 3", u"Цiна 3", u"Цана 3");
    case sheets::Field::Vat: return say(u"НДС, %", u"ПДВ, %", u"ПДВ, %");
    }
    return {};
}

QString unreadableText(const sheets::TableRefusal &refusal, int languageIndex)
{
    using sheets::Unreadable;
    const auto say = [&](QStringView ru, QStringView uk, QStringView be) { return desk::ownText(languageIndex, ru, uk, be); };
    const int megabytes = int(sheets::kLargestTable / (1024 * 1024));
    // A sheet's own fault, told at its row.
    const auto atRow = [&](QStringView ru, QStringView uk, QStringView be) -> QString {
        return say(u"строка %1 листа: ", u"рядок %1 аркуша: ", u"радок %1 аркуша: ").arg(refusal.row) + say(ru, uk, be);
    };
    switch (refusal.kind) {
    case Unreadable::None: return {};
    case Unreadable::TooLarge:
        if (refusal.file.isEmpty())
            return say(u"файл больше %1 МБ", u"файл бiльший за %1 МБ", u"файл большы за %1 МБ").arg(megabytes);
        return say(u"файл %1 больше %2 МБ", u"файл %1 бiльший за %2 МБ", u"файл %1 большы за %2 МБ")
            .arg(refusal.file)
            .arg(megabytes);
    case Unreadable::NotOpened:
        return say(u"файл %1 не открывается: %2", u"файл %1 не вiдкривається: %2", u"файл %1 не адкрываецца: %2")
            .arg(refusal.file, refusal.detail);
    case Unreadable::QuoteNotClosed:
        return say(u"строка %1: кавычка не закрыта до конца файла", u"рядок %1: лапки не закрито до кiнця файлу",
                   u"радок %1: двукоссе не закрыта да канца файла")
            .arg(refusal.row);
    case Unreadable::NotZip:
        return say(u"это не книга XLSX (не архив zip)", u"це не книга XLSX (не архiв zip)", u"гэта не кнiга XLSX (не архiў zip)");
    case Unreadable::DamagedZip:
        return say(u"архив книги повреждён: ", u"архiв книги пошкоджено: ", u"архiў кнiгi пашкоджаны: ") + refusal.detail;
    case Unreadable::UnpackedTooLarge:
        return say(u"книга больше %1 МБ в распакованном виде", u"книга бiльша за %1 МБ у розпакованому виглядi",
                   u"кнiга большая за %1 МБ у распакаваным выглядзе")
            .arg(megabytes);
    case Unreadable::NoSheet: return say(u"в книге нет листа", u"у книзi немає аркуша", u"у кнiзе няма аркуша");
    case Unreadable::DamagedStrings:
        return say(u"общие строки книги повреждены: ", u"спiльнi рядки книги пошкоджено: ", u"агульныя радкi кнiгi пашкоджаны: ")
            + refusal.detail;
    case Unreadable::RowOutOfOrder:
        return atRow(u"номер строки не по порядку", u"номер рядка не по порядку", u"нумар радка не па парадку");
    case Unreadable::TooManyCells:
        return atRow(u"в листе слишком много ячеек", u"в аркушi забагато комiрок", u"у аркушы зашмат вочак");
    case Unreadable::ColumnOutside:
        return atRow(u"столбец за пределами листа", u"стовпець за межами аркуша", u"слупок за межамi аркуша");
    case Unreadable::NoSharedString:
        return atRow(u"ссылка на общую строку, которой нет", u"посилання на спiльний рядок, якого немає",
                     u"спасылка на агульны радок, якога няма");
    case Unreadable::DamagedSheet:
        return atRow(u"лист повреждён: ", u"аркуш пошкоджено: ", u"аркуш пашкоджаны: ") + refusal.detail;
    }
    return {};
}

QString badRowText(const sheets::BadRow &bad, int languageIndex)
{
    using sheets::RowProblem;
    const auto say = [&](QStringView ru, QStringView uk, QStringView be) { return desk::ownText(languageIndex, ru, uk, be); };
    QString reason;
    switch (bad.problem) {
    case RowProblem::NoName: reason = say(u"нет наименования", u"немає найменування", u"няма найменння"); break;
    case RowProblem::NotANumber:
        reason = say(u"в столбце «%1» не число: «%2»", u"у стовпцi «%1» не число: «%2»", u"у слупку «%1» не лiк: «%2»")
                     .arg(fieldText(bad.field, languageIndex), bad.text);
        break;
    case RowProblem::Negative:
        reason = say(u"в столбце «%1» число меньше нуля: %2", u"у стовпцi «%1» число менше нуля: %2",
                     u"у слупку «%1» лiк меншы за нуль: %2")
                     .arg(fieldText(bad.field, languageIndex), bad.text);
        break;
    case RowProblem::NoQuantity: reason = say(u"нет количества", u"немає кiлькостi", u"няма колькасцi"); break;
    case RowProblem::NotInCatalogue:
        reason = say(u"товара «%1» нет в каталоге", u"товару «%1» немає в каталозi", u"тавару «%1» няма ў каталогу").arg(bad.text);
        break;
    case RowProblem::ShortInStock:
        reason = say(u"товара «%1» на складе %2, а нужно %3", u"товару «%1» на складi %2, а потрiбно %3",
                     u"тавару «%1» на складзе %2, а трэба %3")
                     .arg(bad.text, quantityText(bad.held), quantityText(bad.wanted));
        break;
    }
    return say(u"строка %1: %2", u"рядок %1: %2", u"радок %1: %2").arg(bad.row).arg(reason);
}

QStringList badRowTexts(const QVector<sheets::BadRow> &bad, int languageIndex)
{
    QStringList texts;
    for (const sheets::BadRow &b : bad)
        texts.append(badRowText(b, languageIndex));
    return texts;
}

} // namespace documents
