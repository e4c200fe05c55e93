#include "journals/salesreport.h"

#include "journals/invoices.h"
#include "journals/parallel.h"
#include "journals/texts.h"
#include "store/dates.h"
#include "store/numbers.h"
#include "store/rawrecords.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

using desk::Text;

namespace journals {
namespace {

constexpr qint64 kWhole = 1000000; // a unit of 1 in millionths
constexpr qint64 kMilli = 1000;    // a unit of 0.001
constexpr int kAmountScale = 12;

// A decimal as whole units of 10^-scale, half away from zero when it has more places.
store::WideInt scaled(store::Decimal d, int scale)
{
    if (d.scale <= scale)
        return store::WideInt(d.units) * store::powerOfTen(scale - d.scale);
    const store::WideInt divisor = store::powerOfTen(d.scale - scale);
    const store::WideInt magnitude = d.units < 0 ? -store::WideInt(d.units) : store::WideInt(d.units);
    store::WideInt whole = magnitude / divisor;
    if ((magnitude % divisor) * 2 >= divisor)
        ++whole;
    return d.units < 0 ? -whole : whole;
}

qint64 millionths(store::Decimal d) { return qint64(scaled(d, 6)); }

// quantity (millionths) x price, in 10^-12.
store::WideInt amountOf(qint64 quantity, store::Decimal price) { return store::WideInt(quantity) * scaled(price, 6); }

qint64 ceilDiv(qint64 a, qint64 b) { return (a + b - 1) / b; }

int keyOf(int year, int month, int day) { return year * 10000 + month * 100 + day; }

// yyyymmdd of a raw mm-dd-yyyy item, as store::dateKey reads it (0 for no date).
int dateKeyOf(QByteArrayView date)
{
    if (date.size() != 10 || date[2] != '-' || date[5] != '-')
        return 0;
    int key = 0;
    for (int i : {6, 7, 8, 9, 0, 1, 3, 4}) {
        const char c = date[i];
        if (c < '0' || c > '9')
            return 0;
        key = key * 10 + (c - '0');
    }
    return key;
}

// A figure's cell of a row: right-justified in ten characters, and the bar.
// A longer figure stays whole and widens its row.
void appendCell(QString &row, QStringView figure)
{
    if (figure.size() < 10)
        row.resize(row.size() + 10 - figure.size(), u' ');
    row.append(figure);
    row.append(u'|');
}
void appendBlankCell(QString &row) { appendCell(row, {}); }

double quantityValue(qint64 millionthsValue) { return store::Decimal{millionthsValue, 6}.value(); }

QString dotted(const QString &text, int width) { return text.leftJustified(width, u'.'); }

// The text regardless of case as QString::toCaseFolded makes it, a
// character at a time: letters of the code page fold alone, and ASCII and
// Cyrillic, nearly every name, without the Unicode tables.
QString foldedCase(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            *out++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 0x20) : u);
        else if (u >= 0x0410 && u <= 0x042F)
            *out++ = QChar(char16_t(u + 0x20));
        else if (u >= 0x0430 && u <= 0x045F)
            *out++ = c;
        else
            *out++ = c.toCaseFolded();
    }
    return folded;
}

} // namespace

store::Money moneyOfExact(store::WideInt amount)
{
    const store::WideInt divisor = store::powerOfTen(kAmountScale - 2);
    const store::WideInt magnitude = amount < 0 ? -amount : amount;
    store::WideInt whole = magnitude / divisor;
    if ((magnitude % divisor) * 2 >= divisor)
        ++whole;
    return store::Money::fromKopecks(qint64(amount < 0 ? -whole : whole));
}

void takeLot(GoodsSales &g, double received, double price)
{
    const qint64 r = millionths(store::Decimal::fromValue(received));
    const qint64 unit = r % kWhole == 0 ? kWhole : kMilli;
    qint64 units = r > 0 ? r / unit : 0;
    if (g.unmatchedBefore > 0 && units > 0) {
        const qint64 k = std::min(units, ceilDiv(g.unmatchedBefore, unit));
        g.unmatchedBefore -= k * unit;
        units -= k;
    }
    if (g.unmatchedBefore <= 0 && g.unmatched > 0 && units > 0) {
        const qint64 k = std::min(units, ceilDiv(g.unmatched, unit));
        g.unmatched -= k * unit;
        g.cost += amountOf(k * unit, store::Decimal::fromValue(price));
        g.hasCost = true;
    }
}

SalesTable salesTable(const store::Paths &paths, const QString &warehouseFile, const SalesChoice &choice, QChar mode)
{
    SalesTable t;
    const int start = keyOf(choice.startYear, choice.startMonth, choice.startDay);
    const int end = keyOf(choice.endYear, choice.endMonth, choice.endDay);
    const int warehouse = store::warehouseNumber(warehouseFile);
    struct Part {
        QHash<qint64, GoodsSales> goods;
        store::WideInt totalSales = 0;
        std::optional<store::Malformed> malformed;
    };
    QVector<qint64> linesPerPart;
    const QVector<Part> parts = overRanges<Part>(paths.journal(), [&](store::RawRecords &raw, Part &part) {
        while (raw.next()) {
            if (codeOfItem(raw.item(5)) != warehouse || !raw.hasItems(store::kJournalLineItems))
                continue;
            const QByteArrayView settled = raw.item(8);
            if (store::decimalOfItem(settled).isNegative() && !(settled == "-1" && choice.withTransfers))
                continue;
            if (!store::isVisible(numberOfItem(raw.item(1)), mode))
                continue;
            const int d = dateKeyOf(raw.item(2));
            if (d > end)
                continue;
            GoodsSales &g = part.goods[codeOfItem(raw.item(4))];
            const qint64 q = millionths(store::decimalOfItem(raw.item(6)));
            if (d >= start) {
                g.sold += q;
                g.unmatched += q;
                const store::WideInt amount = amountOf(q, store::decimalOfItem(raw.item(7)));
                g.sales += amount;
                part.totalSales += amount;
                g.hasSales = true;
            } else {
                g.soldBefore += q;
                g.unmatchedBefore += q;
            }
        }
        part.malformed = raw.firstMalformed();
    }, &linesPerPart);
    // The parts' sums add up whatever the order of their lines.
    qint64 linesBefore = 0;
    for (int i = 0; i < parts.size(); ++i) {
        for (auto it = parts[i].goods.cbegin(); it != parts[i].goods.cend(); ++it) {
            GoodsSales &g = t.goods[it.key()];
            g.soldBefore += it->soldBefore;
            g.sold += it->sold;
            g.sales += it->sales;
            g.unmatchedBefore += it->unmatchedBefore;
            g.unmatched += it->unmatched;
            g.hasSales = g.hasSales || it->hasSales;
        }
        t.totalSales += parts[i].totalSales;
        if (!t.malformed)
            t.malformed = store::inWholeFile(parts[i].malformed, linesBefore);
        linesBefore += linesPerPart[i];
    }
    store::RawRecords raw(paths.stockFile(warehouseFile));
    while (raw.next()) {
        const auto it = t.goods.find(codeOfItem(raw.item(4)));
        if (it == t.goods.end() || (it->unmatchedBefore <= 0 && it->unmatched <= 0) || !raw.hasItems(store::kStockLotItems))
            continue;
        const store::WideInt before = it->cost;
        takeLot(*it, store::decimalOfItem(raw.item(9)).value(), store::decimalOfItem(raw.item(5)).value());
        t.totalCost += it->cost - before;
    }
    if (!t.malformed)
        t.malformed = raw.firstMalformed();
    return t;
}

SalesReport salesReport(const SalesTable &t, const store::GoodsTable &goods, const QString &firmName,
                        const QString &warehouseFile, const SalesChoice &choice, int language)
{
    auto money = [&](store::WideInt amount) { return store::formatMoney(moneyOfExact(amount), language); };
    const QString indent(16, u' ');
    auto dateLine = [&](Text entry, int day, int month, int year) -> QString {
        return indent + tx(language, entry) + u' ' + store::numberItem(day) + u' ' + desk::monthOfDate(language, month)
            + store::numberItem(year);
    };
    QStringList out{u' ' + firmName,
                    QStringLiteral(" "),
                    indent + tx(language, Text::SalesAndProfitAnalysis),
                    dateLine(Text::StartDate, choice.startDay, choice.startMonth, choice.startYear),
                    dateLine(Text::EndDate, choice.endDay, choice.endMonth, choice.endYear),
                    indent + tx(language, Text::Data) + tx(language, Text::ByWarehouseFragment) + QStringLiteral(" : ") + warehouseFile,
                    QStringLiteral(" "),
                    QString(95, u'-')};
    auto cell10 = [&](Text entry) -> QString { return tx(language, entry).leftJustified(10, u' ', true) + u'|'; };
    out << tx(language, Text::GoodsName).leftJustified(50, u' ', true) + u'|' + cell10(Text::Sold) + cell10(Text::Sold) + cell10(Text::Sum) + cell10(Text::Profit);
    out << QString(50, u' ') + u'|' + cell10(Text::Quantity) + cell10(Text::Sum) + cell10(Text::CostsGenitive) + QString(10, u' ') + u'|';
    out << QString(95, u'-');

    // A row as printed: the name in 50, then the four cells of ten, each
    // after a bar; the sort reads the cells in place.
    constexpr qsizetype kNameWidth = 50, kCell = 11;
    struct Row {
        QString line;
        QString folded; // the name regardless of case, made once for the sort
        qsizetype goods = 0; // the catalogue row
        store::WideInt figure = 0; // the leading figure of the two figure orders
        QStringView name() const { return QStringView(line).first(kNameWidth); }
        QStringView cell(int i) const { return QStringView(line).sliced(kNameWidth + 1 + i * kCell, kCell - 1); }
    };
    enum Cell { Quantity, Sales, Cost, Profit };
    // The rows of a run of the catalogue's goods; many runs side by side.
    auto rowsOf = [&](qsizetype from, qsizetype to, QVector<Row> &rows) {
        rows.reserve(to - from);
        for (qsizetype i = from; i < to; ++i) {
            const store::GoodsRecord &g = goods.rows[i];
            const auto found = t.goods.constFind(g.code);
            if (!choice.withZero && (found == t.goods.cend() || !found->hasSales))
                continue;
            const GoodsSales s = found == t.goods.cend() ? GoodsSales{} : *found;
            if (!s.hasSales && !choice.withZero)
                continue;
            Row row;
            row.line.reserve(kNameWidth + 1 + 4 * kCell);
            row.line.append(QStringView(g.name).left(kNameWidth));
            row.line.resize(kNameWidth, u' ');
            row.line.append(u'|');
            if (s.hasSales) {
                appendCell(row.line, store::formatPattern(quantityValue(s.sold), s.sold % kWhole == 0 ? u"#0" : u"#0.000"));
                appendCell(row.line, money(s.sales));
            } else {
                appendBlankCell(row.line);
                appendBlankCell(row.line);
            }
            if (s.hasCost)
                appendCell(row.line, money(s.cost));
            else
                appendBlankCell(row.line);
            appendCell(row.line, money(s.sales - s.cost));
            if (choice.order == SalesChoice::ByQuantity)
                row.figure = s.sold;
            else if (choice.order == SalesChoice::ByProfit)
                row.figure = moneyOfExact(s.sales - s.cost).kopecks;
            row.folded = foldedCase(row.name());
            row.goods = i;
            rows.append(std::move(row));
        }
    };
    const qsizetype goodsCount = goods.rows.size();
    const int runs = goodsCount > 4096 ? readerThreads() : 1;
    QVector<QVector<Row>> runRows(runs);
    inParallel(runs, [&](int r) { rowsOf(goodsCount * r / runs, goodsCount * (r + 1) / runs, runRows[r]); });
    QVector<Row> rows;
    rows.reserve(std::accumulate(runRows.cbegin(), runRows.cend(), qsizetype(0),
                                 [](qsizetype n, const QVector<Row> &run) { return n + run.size(); }));
    for (QVector<Row> &run : runRows)
        std::move(run.begin(), run.end(), std::back_inserter(rows));
    // A row's text key: the name, then the cells but the order's figure.
    // Each cell has its width, so keys compare name first, then cell by cell.
    const auto keyCells = [&](const Row &r) -> std::array<QStringView, 4> {
        switch (choice.order) {
        case SalesChoice::ByQuantity:
            return {r.cell(Sales), r.cell(Cost), r.cell(Profit), {}};
        case SalesChoice::ByProfit:
            return {r.cell(Quantity), r.cell(Sales), r.cell(Cost), {}};
        case SalesChoice::ByName:
            break;
        }
        return {r.cell(Quantity), r.cell(Sales), r.cell(Cost), r.cell(Profit)};
    };
    // The figure orders compare the figures as numbers, so that "5" comes
    // after "2.500" and a loss before a profit; then the key regardless of
    // case, then the key as it is (the cells have no letters to fold).
    QVector<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype i, qsizetype j) {
        const Row &a = rows[i];
        const Row &b = rows[j];
        if (a.figure != b.figure)
            return a.figure < b.figure;
        if (const int byFolded = QStringView(a.folded).compare(b.folded))
            return byFolded < 0;
        const auto ca = keyCells(a), cb = keyCells(b);
        for (size_t k = 0; k < ca.size(); ++k) {
            if (const int byCell = ca[k].compare(cb[k]))
                return byCell < 0;
        }
        return a.name() < b.name();
    });
    if (choice.order != SalesChoice::ByName)
        std::reverse(order.begin(), order.end());
    SalesReport report;
    sheets::Table &table = report.table;
    table.title = tx(language, Text::SalesAndProfitAnalysis) + u": " + warehouseFile;
    table.period = dateLine(Text::StartDate, choice.startDay, choice.startMonth, choice.startYear).trimmed() + u", "
                   + dateLine(Text::EndDate, choice.endDay, choice.endMonth, choice.endYear).trimmed();
    table.columns = {{tx(language, Text::GoodsName), sheets::Kind::Text},
                     {tx(language, Text::Sold) + u' ' + tx(language, Text::Quantity), sheets::Kind::Quantity},
                     {tx(language, Text::Sold) + u' ' + tx(language, Text::Sum), sheets::Kind::Money},
                     {tx(language, Text::Sum) + u' ' + tx(language, Text::CostsGenitive), sheets::Kind::Money},
                     {tx(language, Text::Profit), sheets::Kind::Money}};
    // Each row's cells from the figures its line was made of, in its order.
    table.rows.reserve(order.size());
    for (const qsizetype i : order) {
        const store::GoodsRecord &g = goods.rows[rows[i].goods];
        const GoodsSales s = t.goods.value(g.code);
        const auto amount = [](store::WideInt exact) { return sheets::Cell::ofMoney(moneyOfExact(exact)); };
        table.rows << sheets::Row{sheets::Cell::ofText(g.name),
                                  s.hasSales ? sheets::Cell::ofNumber(quantityValue(s.sold)) : sheets::Cell::blank(),
                                  s.hasSales ? amount(s.sales) : sheets::Cell::blank(),
                                  s.hasCost ? amount(s.cost) : sheets::Cell::blank(), amount(s.sales - s.cost)};
    }
    const auto totalRow = [&](const QString &label, int column, store::WideInt exact) {
        sheets::Row row(5);
        row[0] = sheets::Cell::ofText(label);
        row[column] = sheets::Cell::ofMoney(moneyOfExact(exact));
        table.totals << row;
    };
    totalRow(tx(language, Text::RevenueLabel), 2, t.totalSales);
    totalRow(tx(language, Text::Sum) + tx(language, Text::CostsLabel), 3, t.totalCost);
    totalRow(tx(language, Text::Profit), 4, t.totalSales - t.totalCost);

    out.reserve(out.size() + order.size() + 6);
    for (const qsizetype i : order)
        out.append(std::move(rows[i].line));

    const QString margin(15, u' ');
    out << QString(95, u'-') << margin + tx(language, Text::Total) + u':';
    out << margin + dotted(tx(language, Text::RevenueLabel), 35) + u':' + money(t.totalSales).rightJustified(21, u'.');
    out << margin + dotted(tx(language, Text::Sum) + tx(language, Text::CostsLabel), 35) + u':' + money(t.totalCost).rightJustified(32, u'.');
    out << margin + dotted(tx(language, Text::Profit), 35) + u':' + money(t.totalSales - t.totalCost).rightJustified(43, u'.');
    report.lines = std::move(out);
    return report;
}

QStringList salesReportLines(const SalesTable &t, const store::GoodsTable &goods, const QString &firmName,
                             const QString &warehouseFile, const SalesChoice &choice, int language)
{
    return salesReport(t, goods, firmName, warehouseFile, choice, language).lines;
}

void writeSalesReport(const store::Paths &paths, const QStringList &lines) { store::writeLines(paths.salesReport(), lines); }

QStringList salesYears(const store::Paths &paths, int currentYear)
{
    int first = 0, last = 0;
    store::RawRecords raw(paths.journal());
    while (raw.next()) {
        const QByteArrayView date = raw.item(2);
        if (date.size() < 7)
            continue;
        const int year = date.sliced(6).toByteArray().toInt();
        if (first == 0)
            first = last = year;
        else if (year > last || year > first)
            last = std::max(last, year);
    }
    QStringList years;
    if (first == 0) {
        years << store::numberItem(currentYear);
        return years;
    }
    for (int y = first; y <= last; ++y)
        years << store::numberItem(y);
    return years;
}

} // namespace journals
