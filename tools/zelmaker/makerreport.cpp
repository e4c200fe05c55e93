#include "tools/zelmaker/makerreport.h"
#include "tools/zelmaker/makersales.h"

#include "sheets/write.h"

#include "store/dates.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/money.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "store/stock.h"
#include "tools/common/commandline.h"
#include "tools/common/textcells.h"

#include <QHash>
#include <QSet>
#include <array>
#include <limits>
#include <unordered_map>
#include <vector>

namespace zelmaker {
namespace {

using tools::cell;
using tools::rightAligned;

const QString kRule = QString(118, u'-');

bool isEmptyMaker(const QString &maker) { return maker.isEmpty() || maker == u" "; }

} // namespace

const QStringList &monthNames()
{
    static const QStringList names{
        QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
        QStringLiteral("Апрель"), QStringLiteral("Май"),     QStringLiteral("Июнь"),
        QStringLiteral("Июль"),   QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
        QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")};
    return names;
}

QVector<CatalogueGoods> readCatalogueGoods(const store::Paths &paths)
{
    QVector<CatalogueGoods> goods;
    QSet<QString> makers; // each manufacturer's text held once
    store::forEachGoods(paths.catalogue(), [&](const store::GoodsRecord &g) {
        auto maker = makers.constFind(g.maker);
        if (maker == makers.cend())
            maker = makers.insert(g.maker);
        goods.append({g.code, g.name, *maker});
    });
    goods.squeeze();
    return goods;
}

QVector<store::NamedEntry> readClients(const store::Paths &paths) { return store::readSoundNamedList(paths.clients()); }

MakerSources readMakerSources(const store::Paths &paths)
{
    MakerSources sources;
    sources.goods = readCatalogueGoods(paths);
    sources.clients = readClients(paths);
    return sources;
}

QStringList manufacturerList(const QVector<CatalogueGoods> &goods)
{
    QSet<QString> seen;
    QStringList makers;
    for (const CatalogueGoods &g : goods) {
        if (!isEmptyMaker(g.maker) && !seen.contains(g.maker)) {
            seen.insert(g.maker);
            makers << g.maker;
        }
    }
    tools::sortAsList(makers);
    return makers;
}

QStringList manufacturerList(const store::Paths &paths) { return manufacturerList(readCatalogueGoods(paths)); }

QVector<ClientLine> clientList(const QVector<store::NamedEntry> &clients)
{
    QVector<ClientLine> lines;
    for (const store::NamedEntry &entry : clients)
        lines.append({entry.line, entry.code});
    return lines;
}

QVector<ClientLine> clientList(const store::Paths &paths) { return clientList(readClients(paths)); }

QList<int> journalYears(const store::Paths &paths, int currentYear)
{
    int first = 0;
    int last = 0;
    store::forEachJournalLine(paths.journal(), [&](const store::JournalLine &line) {
        const QDate date = store::parseFileDate(line.date);
        if (!date.isValid())
            return;
        if (first == 0)
            first = date.year();
        last = std::max(last, date.year());
    });
    QList<int> years;
    if (first == 0) {
        years << currentYear;
        return years;
    }
    for (int year = first; year <= last; ++year)
        years << year;
    return years;
}

int dateNumber(const ComboDate &date) { return date.year * 10000 + date.month * 100 + date.day; }

QString periodLine(const ComboDate &from, const ComboDate &to)
{
    // A date in a sentence names its month in the genitive; the month boxes
    // show the nominative of monthNames().
    static const QStringList genitive{
        QStringLiteral("января"),   QStringLiteral("февраля"), QStringLiteral("марта"),  QStringLiteral("апреля"),
        QStringLiteral("мая"),      QStringLiteral("июня"),    QStringLiteral("июля"),   QStringLiteral("августа"),
        QStringLiteral("сентября"), QStringLiteral("октября"), QStringLiteral("ноября"), QStringLiteral("декабря")};
    const auto text = [](const ComboDate &d) -> QString {
        return store::numberItem(d.day) + u' ' + genitive.value(d.month - 1) + store::numberItem(d.year);
    };
    return u"Период с " + text(from) + u" по " + text(to);
}

double firstInFirstOutPrice(std::span<const ReceivedLot> lots, double soldSoFar)
{
    const store::Quantity sold = store::Quantity::fromValue(soldSoFar);
    store::Quantity received;
    for (const ReceivedLot &lot : lots) {
        received += store::Quantity::fromValue(lot.received);
        if (received >= sold)
            return lot.purchase;
    }
    return 0;
}

QString markupCell(const Sale &sale)
{
    if (sale.quantity * sale.purchase <= 0)
        return QStringLiteral("         0");
    return rightAligned(store::formatPattern(sale.price * 100 / sale.purchase - 100, u"0.00"), 10);
}

QString resultRow(const Sale &sale)
{
    QString row;
    appendResultRow(row, sale);
    return row;
}

namespace {

enum Column { kDate, kNumber, kClient, kGoods, kQuantity, kPrice, kPurchase, kProfit, kMarkup, kColumnCount };

} // namespace

sheets::Row saleCells(const Sale &sale)
{
    sheets::Row row(kColumnCount);
    row[kDate] = sheets::fileDateCell(sale.date);
    row[kNumber] = sheets::Cell::ofNumber(sale.number);
    row[kClient] = sheets::Cell::ofText(sale.client.toString());
    row[kGoods] = sheets::Cell::ofText(sale.goods.toString());
    row[kQuantity] = sheets::Cell::ofNumber(sale.quantity);
    row[kPrice] = sheets::Cell::ofNumber(sale.price);
    row[kPurchase] = sheets::Cell::ofNumber(sale.purchase);
    row[kProfit] = sheets::Cell::ofNumber(sale.quantity * (sale.price - sale.purchase));
    // The markup as the row rounds it to two decimals.
    row[kMarkup] = sheets::Cell::ofNumber(markupCell(sale).toDouble());
    return row;
}


void appendRowStart(QString &row, QStringView fileDate, double number)
{
    store::appendSwappedDayMonth(row, fileDate); // as the window shows it
    row += u'|';
    tools::appendNumber(row, number, 5);
    row += u'|';
}

void appendResultRow(QString &row, const Sale &sale)
{
    appendRowStart(row, sale.date, sale.number);
    tools::appendCell(row, sale.client, 15);
    row += u'|';
    tools::appendCell(row, sale.goods, 30);
    row += u'|';
    for (const double value : {sale.quantity, sale.price, sale.purchase, sale.quantity * (sale.price - sale.purchase)}) {
        tools::appendNumber(row, value, 10);
        row += u'|';
    }
    row += markupCell(sale);
    row += u'|';
}

namespace {

QString titleOf(const MakerRequest &request)
{
    QString title = QStringLiteral("Прибыль, полученная от реализации товаров");
    if (request.makers.size() == 1)
        title += u" фирмы (Страны производителя):" + request.makers.first();
    return title;
}

QStringList headLines(const MakerRequest &request)
{
    const QString title = titleOf(request);
    return {
        kRule + QStringLiteral("          ."),
        QString(47, u' ') + QStringLiteral("Т О В А Р Н Ы Й   О Т Ч Е Т"),
        QString(),
        title,
        periodLine(request.from, request.to),
        kRule,
        QStringLiteral("  Дата    | №№№ | Получатель    |         Наименование         |  Кол-во  |Цена/реал.| "
                       "Зак/цена | Прибыль  |"),
        kRule,
    };
}

QStringList footLines(store::Money sales, store::Money cost)
{
    return {kRule, rightAligned(store::numberItem(sales), 85) + u'|', rightAligned(store::numberItem(cost), 96) + u'|',
            rightAligned(store::numberItem(sales - cost), 107) + u'|'};
}

// The table without rows: title, period, columns and the three totals.
sheets::Table emptyTable(const MakerRequest &request, store::Money sales, store::Money cost)
{
    sheets::Table table;
    table.title = titleOf(request);
    table.period = periodLine(request.from, request.to);
    table.columns = {{QStringLiteral("Дата"), sheets::Kind::Date},          {QStringLiteral("№№№"), sheets::Kind::Text},
                     {QStringLiteral("Получатель"), sheets::Kind::Text},    {QStringLiteral("Наименование"), sheets::Kind::Text},
                     {QStringLiteral("Кол-во"), sheets::Kind::Quantity},    {QStringLiteral("Цена/реал."), sheets::Kind::Money},
                     {QStringLiteral("Зак/цена"), sheets::Kind::Money},     {QStringLiteral("Прибыль"), sheets::Kind::Money},
                     {QStringLiteral("Наценка, %"), sheets::Kind::Money}};
    // As the foot prints them: the sales under the prices, the cost under
    // the purchase prices, the profit under the profits.
    const std::array<std::pair<Column, store::Money>, 3> totals{
        {{kPrice, sales}, {kPurchase, cost}, {kProfit, sales - cost}}};
    for (const auto &[column, amount] : totals) {
        sheets::Row row(kColumnCount);
        row[column] = sheets::Cell::ofMoney(amount);
        table.totals << row;
    }
    return table;
}

} // namespace

sheets::Table makerTable(const store::Paths &paths, const MakerRequest &request)
{
    QVector<sheets::Row> rows;
    const SalesTotals totals = forEachRowBatch(paths, readMakerSources(paths), request, kTableCells,
                                               [&rows](RowBatch &batch) { rows += batch.cells; });
    sheets::Table table = emptyTable(request, totals.sales, totals.cost);
    table.rows = std::move(rows);
    return table;
}

MakerReport computeMakerReport(const store::Paths &paths, const MakerRequest &request)
{
    MakerReport report;
    const SalesTotals totals = forEachRowBatch(paths, readMakerSources(paths), request, kRowTexts,
                                               [&report](RowBatch &batch) { report.rows += batch.rows; });
    report.sales = totals.sales;
    report.cost = totals.cost;
    report.profit = totals.sales - totals.cost;
    return report;
}

QStringList makerReportLines(const MakerReport &report, const MakerRequest &request)
{
    QStringList lines = headLines(request);
    lines += report.rows;
    lines += footLines(report.sales, report.cost);
    return lines;
}

QString writeMakerReport(const store::Paths &paths, const MakerRequest &request)
{
    return writeMakerReport(paths, request, QString());
}

QString writeMakerReport(const store::Paths &paths, const MakerRequest &request, const QString &tableFile)
{
    if (dateNumber(request.to) < dateNumber(request.from))
        return {};
    return writeMakerReport(paths, readMakerSources(paths), request, tableFile);
}

QString writeMakerReport(const store::Paths &paths, const MakerSources &sources, const MakerRequest &request,
                         const QString &tableFile)
{
    if (dateNumber(request.to) < dateNumber(request.from))
        return {};
    const QString path = paths.report();
    // The rows are written as they are made, a batch at a time (and kept as
    // the table's rows when one is asked for).
    store::Rewrite report(path, path + QStringLiteral(".new"));
    for (const QString &line : headLines(request))
        report.writeLine(line);
    QVector<sheets::Row> rows;
    const SalesTotals totals = forEachRowBatch(paths, sources, request, kReportText | (tableFile.isEmpty() ? 0 : kTableCells),
                                               [&](RowBatch &batch) {
                                                   report.writeRaw(batch.text);
                                                   rows += batch.cells;
                                               });
    for (const QString &line : footLines(totals.sales, totals.cost))
        report.writeLine(line);
    report.commit();
    if (!tableFile.isEmpty()) {
        sheets::Table table = emptyTable(request, totals.sales, totals.cost);
        table.rows = std::move(rows);
        sheets::writeTable(table, tableFile);
    }
    return path;
}

} // namespace zelmaker
