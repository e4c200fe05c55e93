#include "tools/zelmaker/makerreport.h"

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

// The goods of the listed manufacturers, each with a slot of its own. The
// slots of catalogue codes that run densely from 1 (as every firm's do)
// stand in a table; other codes are looked up by hash.
class ListedGoods
{
public:
    ListedGoods(const store::Paths &paths, const QStringList &makers)
    {
        const QSet<QString> wanted(makers.begin(), makers.end());
        QHash<qint64, int> slots;
        qint64 largest = 0;
        qint64 entries = 0;
        store::forEachGoods(paths.catalogue(), [&](const store::GoodsRecord &g) {
            ++entries;
            largest = std::max(largest, g.code);
            if (wanted.contains(g.maker) && !slots.contains(g.code)) {
                slots.insert(g.code, int(m_names.size()));
                m_names << g.name;
            }
        });
        if (largest < 4 * entries + 1024) {
            m_table.assign(size_t(largest + 1), -1);
            for (auto it = slots.cbegin(); it != slots.cend(); ++it)
                if (it.key() >= 0)
                    m_table[size_t(it.key())] = it.value();
        } else {
            m_hashed = std::move(slots);
        }
    }

    qsizetype count() const { return m_names.size(); }
    const QString &name(int slot) const { return m_names[slot]; }
    // The slot of the goods item of a record, or -1 when it is not listed.
    int slotOf(double goods) const
    {
        const qint64 code = store::codeOf(goods);
        if (m_table.empty())
            return m_hashed.value(code, -1);
        return code >= 0 && code < qint64(m_table.size()) ? m_table[size_t(code)] : -1;
    }

private:
    QStringList m_names;
    std::vector<int> m_table;
    QHash<qint64, int> m_hashed;
};

// The lots of the listed goods in one stock file, each goods' in file order,
// side by side in one array. Only the goods item of a lot is read unless
// it is listed.
class FileLots
{
public:
    FileLots(const QString &stockFile, const ListedGoods &goods) : m_starts(size_t(goods.count()) + 1, 0)
    {
        std::vector<std::pair<int, ReceivedLot>> read;
        store::RecordReader reader(stockFile);
        while (!reader.atEnd()) {
            const std::span<const QStringView> items = reader.itemViews(store::kStockLotItems);
            const int slot = goods.slotOf(store::parseNumber(items[store::kLotGoods]));
            if (slot >= 0)
                read.push_back({slot, {store::parseNumber(items[store::kLotReceived]),
                                       store::parseNumber(items[store::kLotPurchase])}});
        }
        // Lots read shifted would cost the sales wrong from the fault on.
        store::throwIfMalformed(reader.firstMalformed());
        for (const auto &[slot, lot] : read)
            ++m_starts[size_t(slot) + 1];
        for (size_t i = 1; i < m_starts.size(); ++i)
            m_starts[i] += m_starts[i - 1];
        m_lots.resize(read.size());
        std::vector<qsizetype> next(m_starts.begin(), m_starts.end() - 1);
        for (const auto &[slot, lot] : read)
            m_lots[size_t(next[size_t(slot)]++)] = lot;
    }

    std::span<const ReceivedLot> of(int slot) const
    {
        return std::span<const ReceivedLot>(m_lots).subspan(size_t(m_starts[size_t(slot)]),
                                                           size_t(m_starts[size_t(slot) + 1] - m_starts[size_t(slot)]));
    }

private:
    std::vector<qsizetype> m_starts; // by slot, and one past the last
    std::vector<ReceivedLot> m_lots;
};

// Stock files by WarehouseNumber, read when a sale first needs one.
class WarehouseLots
{
public:
    WarehouseLots(const store::Paths &paths, const ListedGoods &goods) : m_paths(paths), m_goods(goods)
    {
        for (const QString &file : store::warehouseFiles(paths)) {
            const int number = store::warehouseNumber(file);
            if (!m_files.contains(number))
                m_files.insert(number, file); // the first file of a number wins
        }
    }

    double purchasePrice(double warehouse, int slot, double soldSoFar)
    {
        // A warehouse item of a damaged line may be no number of a stock file at all.
        if (!(warehouse >= 0 && warehouse <= std::numeric_limits<int>::max()))
            return 0;
        const int number = int(warehouse);
        if (number != warehouse || !m_files.contains(number))
            return 0;
        auto loaded = m_lots.find(number);
        if (loaded == m_lots.end())
            loaded = m_lots.try_emplace(number, m_paths.stockFile(m_files.value(number)), m_goods).first;
        return firstInFirstOutPrice(loaded->second.of(slot), soldSoFar);
    }

private:
    const store::Paths &m_paths;
    const ListedGoods &m_goods;
    QHash<int, QString> m_files;
    std::unordered_map<int, FileLots> m_lots;
};

// The quantity sold so far of each listed goods, per warehouse it left: one
// array of the goods for each warehouse the journal names.
class SoldSoFar
{
public:
    explicit SoldSoFar(qsizetype goods) : m_goods(size_t(goods)) {}
    double add(int slot, double warehouse, double quantity)
    {
        size_t row = 0;
        while (row < m_warehouses.size() && !(m_warehouses[row] == warehouse))
            ++row;
        if (row == m_warehouses.size()) {
            m_warehouses.push_back(warehouse);
            m_sold.resize(m_sold.size() + m_goods, 0.0);
        }
        double &sold = m_sold[row * m_goods + size_t(slot)];
        sold = store::quantitySum(sold, quantity);
        return sold;
    }

private:
    size_t m_goods;
    std::vector<double> m_warehouses;
    std::vector<double> m_sold;
};

QHash<qint64, QString> clientNames(const store::Paths &paths)
{
    QHash<qint64, QString> names;
    for (const store::NamedEntry &entry : store::readSoundNamedList(paths.clients()))
        if (!names.contains(entry.code))
            names.insert(entry.code, entry.name);
    return names;
}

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

QStringList manufacturerList(const store::Paths &paths)
{
    QSet<QString> seen;
    QStringList makers;
    store::forEachGoods(paths.catalogue(), [&](const store::GoodsRecord &goods) {
        if (!isEmptyMaker(goods.maker) && !seen.contains(goods.maker)) {
            seen.insert(goods.maker);
            makers << goods.maker;
        }
    });
    tools::sortAsList(makers);
    return makers;
}

QVector<ClientLine> clientList(const store::Paths &paths)
{
    QVector<ClientLine> lines;
    for (const store::NamedEntry &entry : store::readSoundNamedList(paths.clients()))
        lines.append({entry.line, entry.code});
    return lines;
}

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

// The start of a row: its date and number.
void appendRowStart(QString &row, const Sale &sale)
{
    row += store::fileToWindow(sale.date);
    row += u'|';
    tools::appendNumber(row, sale.number, 5);
    row += u'|';
}

} // namespace

void appendResultRow(QString &row, const Sale &sale)
{
    appendRowStart(row, sale);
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

// A sale within the range as the report keeps it until its row is written:
// a few numbers in place of the row's text.
struct KeptSale {
    double number = 0;
    double quantity = 0;
    double price = 0;
    double purchase = 0;
    qint64 client = 0;
    int slot = 0;
    int dateLength = 0; // past the inline room: -1 - the index in the long dates
    char16_t date[10] = {};
};

// The sales of a report, in the order of their rows sorted as a list, and
// what their rows are made of.
class SortedSales
{
public:
    SortedSales(const store::Paths &paths, const MakerRequest &request);

    store::Money sales, cost;
    // Each row in order: visit(sale, row).
    template <class Visit>
    void forEachRow(Visit &&visit) const;

private:
    void keep(const Sale &sale, qint64 client, int slot);
    Sale saleOf(const KeptSale &kept) const;
    QString rowOf(const KeptSale &kept) const;

    ListedGoods m_goods;
    QHash<qint64, QString> m_names;
    std::vector<KeptSale> m_kept;
    QStringList m_longDates;
    // The keys of the rows' starts, with the sale of each: sorted by key,
    // sales of equal keys in file order.
    struct Key {
        tools::ListKey key;
        size_t sale = 0;
    };
    std::vector<Key> m_order;
};

SortedSales::SortedSales(const store::Paths &paths, const MakerRequest &request)
    : m_goods(paths, request.makers), m_names(clientNames(paths))
{
    QSet<qint64> clients;
    for (const qint64 code : request.clients)
        clients.insert(code);
    // Sold so far, by goods and warehouse: the lots a sale is costed on are
    // those of its own warehouse, so only that warehouse's sales move its
    // first-in, first-out position.
    SoldSoFar sold(m_goods.count());
    WarehouseLots lots(paths, m_goods);
    const int from = dateNumber(request.from);
    const int to = dateNumber(request.to);

    // Only the client and goods items of a journal line are read unless the
    // line is one of a listed client's listed goods.
    store::RecordReader reader(paths.journal());
    while (!reader.atEnd()) {
        const std::span<const QStringView> items = reader.itemViews(store::kJournalLineItems);
        const qint64 client = store::codeOf(reader.number(items[store::kLineClient]));
        if (!clients.contains(client))
            continue;
        const int slot = m_goods.slotOf(reader.number(items[store::kLineGoods]));
        if (slot < 0)
            continue;
        const double warehouse = reader.number(items[store::kLineWarehouse]);
        const double quantity = reader.number(items[store::kLineQuantity]);
        // Every sale to a listed client moves the position, whatever its date.
        const double soldSoFar = sold.add(slot, warehouse, quantity);
        const int date = store::dateKey(items[store::kLineDate]);
        if (date < from || date > to)
            continue;
        Sale sale;
        sale.date = items[store::kLineDate].toString();
        sale.number = reader.number(items[store::kLineNumber]);
        sale.quantity = quantity;
        sale.price = reader.number(items[store::kLinePrice]);
        sale.purchase = lots.purchasePrice(warehouse, slot, soldSoFar);
        keep(sale, client, slot);
        sales += store::amountOf(sale.quantity, sale.price);
        cost += store::amountOf(sale.quantity, sale.purchase);
    }
    // A report over a journal read shifted would be wrong from the fault on.
    store::throwIfMalformed(reader.firstMalformed());
    std::stable_sort(m_order.begin(), m_order.end(), [](const Key &a, const Key &b) { return a.key < b.key; });
}

void SortedSales::keep(const Sale &sale, qint64 client, int slot)
{
    KeptSale kept{sale.number, sale.quantity, sale.price, sale.purchase, client, slot, 0, {}};
    if (sale.date.size() <= qsizetype(std::size(kept.date))) {
        std::copy(sale.date.utf16(), sale.date.utf16() + sale.date.size(), kept.date);
        kept.dateLength = int(sale.date.size());
    } else {
        kept.dateLength = -1 - int(m_longDates.size());
        m_longDates << sale.date;
    }
    m_kept.push_back(kept);
    // The key of a row is that of its start unless the start is shorter.
    QString start;
    appendRowStart(start, saleOf(kept));
    if (start.size() < tools::kListKeyLength)
        start = rowOf(kept);
    m_order.push_back({tools::listKeyOf(start), m_kept.size() - 1});
}

Sale SortedSales::saleOf(const KeptSale &kept) const
{
    Sale sale;
    sale.date = kept.dateLength >= 0 ? QString(reinterpret_cast<const QChar *>(kept.date), kept.dateLength)
                                     : m_longDates[-1 - kept.dateLength];
    sale.number = kept.number;
    const auto name = m_names.constFind(kept.client);
    sale.client = name == m_names.cend() ? QStringView() : QStringView(*name);
    sale.goods = m_goods.name(kept.slot);
    sale.quantity = kept.quantity;
    sale.price = kept.price;
    sale.purchase = kept.purchase;
    return sale;
}

QString SortedSales::rowOf(const KeptSale &kept) const
{
    QString row;
    appendResultRow(row, saleOf(kept));
    return row;
}

template <class Visit>
void SortedSales::forEachRow(Visit &&visit) const
{
    // Only the rows of equal keys stand side by side, to be sorted whole.
    QStringList equal;
    for (size_t first = 0; first < m_order.size();) {
        size_t last = first + 1;
        while (last < m_order.size() && m_order[last].key == m_order[first].key)
            ++last;
        equal.clear();
        for (size_t i = first; i < last; ++i)
            equal << rowOf(m_kept[m_order[i].sale]);
        if (equal.size() == 1) {
            visit(saleOf(m_kept[m_order[first].sale]), equal.first());
        } else {
            for (const qsizetype at : tools::listOrder(equal))
                visit(saleOf(m_kept[m_order[first + size_t(at)].sale]), equal[at]);
        }
        first = last;
    }
}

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

enum Column { kDate, kNumber, kClient, kGoods, kQuantity, kPrice, kPurchase, kProfit, kMarkup, kColumnCount };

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
    const SortedSales sorted(paths, request);
    sheets::Table table = emptyTable(request, sorted.sales, sorted.cost);
    sorted.forEachRow([&table](const Sale &sale, const QString &) { table.rows << saleCells(sale); });
    return table;
}

MakerReport computeMakerReport(const store::Paths &paths, const MakerRequest &request)
{
    const SortedSales sorted(paths, request);
    MakerReport report;
    sorted.forEachRow([&report](const Sale &, const QString &row) { report.rows << row; });
    report.sales = sorted.sales;
    report.cost = sorted.cost;
    report.profit = sorted.sales - sorted.cost;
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
    const QString path = paths.report();
    const SortedSales sorted(paths, request);
    sheets::Table table = emptyTable(request, sorted.sales, sorted.cost);
    // The rows are written as they are made: only the sales stand in memory
    // (and the table's rows when one is asked for, made from the same sales).
    store::Rewrite report(path, path + QStringLiteral(".new"));
    for (const QString &line : headLines(request))
        report.writeLine(line);
    sorted.forEachRow([&](const Sale &sale, const QString &row) {
        report.writeLine(row);
        if (!tableFile.isEmpty())
            table.rows << saleCells(sale);
    });
    for (const QString &line : footLines(sorted.sales, sorted.cost))
        report.writeLine(line);
    report.commit();
    if (!tableFile.isEmpty())
        sheets::writeTable(table, tableFile);
    return path;
}

} // namespace zelmaker
