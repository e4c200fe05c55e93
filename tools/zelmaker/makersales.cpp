#include "tools/zelmaker/makersales.h"

#include "store/codec.h"
#include "store/dates.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/numbers.h"
#include "store/rawrecords.h"
#include "store/records.h"
#include "store/stock.h"
#include "tools/common/textcells.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace zelmaker {

ReceivedSums::ReceivedSums(qsizetype goods, std::span<const int> slots, std::span<const ReceivedLot> lots)
    : m_starts(size_t(goods) + 1, 0), m_lots(lots.size())
{
    if (lots.size() >= kFalls)
        throw std::length_error("too many lots in one stock file");
    for (const int slot : slots)
        ++m_starts[size_t(slot) + 1];
    for (size_t i = 1; i < m_starts.size(); ++i)
        m_starts[i] += m_starts[i - 1];
    // Each goods' lots in file order, summed as firstInFirstOutPrice sums
    // them: each lot's quantity exact, the sum held at the bound of quantities.
    std::vector<quint32> next(m_starts.begin(), m_starts.end() - 1);
    std::vector<store::Quantity> received(static_cast<size_t>(goods));
    std::vector<bool> falls(static_cast<size_t>(goods), false);
    for (size_t i = 0; i < lots.size(); ++i) {
        const size_t slot = size_t(slots[i]);
        const store::Quantity sum = received[slot] + store::Quantity::fromValue(lots[i].received);
        if (sum < received[slot])
            falls[slot] = true;
        received[slot] = sum;
        m_lots[next[slot]++] = {sum, lots[i].purchase};
    }
    for (size_t slot = 0; slot < falls.size(); ++slot)
        if (falls[slot])
            m_starts[slot] |= kFalls;
}

double ReceivedSums::price(qsizetype goods, store::Quantity sold) const
{
    const quint32 start = m_starts[size_t(goods)];
    const auto first = m_lots.begin() + qsizetype(start & ~kFalls);
    const auto last = m_lots.begin() + qsizetype(m_starts[size_t(goods) + 1] & ~kFalls);
    // The first lot whose sum reaches the position.
    const auto reached = (start & kFalls) == 0
                             ? std::lower_bound(first, last, sold, [](const Lot &lot, store::Quantity s) { return lot.sum < s; })
                             : std::find_if(first, last, [sold](const Lot &lot) { return lot.sum >= sold; });
    return reached == last ? 0 : reached->purchase;
}

namespace {

// ---------------------------------------------------------------------------
// Threads

// A few threads that run jobs in the order they were posted. Destroyed, it
// drops the jobs not yet begun and waits for those under way: everything a
// job reads must outlive it.
class Workers
{
public:
    explicit Workers(int threads)
    {
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { work(); });
    }
    ~Workers()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_jobs.clear();
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }
    Workers(const Workers &) = delete;
    Workers &operator=(const Workers &) = delete;

    // The job's result, or what it threw, when it is done.
    template <class Job>
    auto post(Job job) -> std::future<decltype(job())>
    {
        using Result = decltype(job());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.emplace_back([task] { (*task)(); });
        }
        m_wake.notify_one();
        return result;
    }
    int count() const { return int(m_threads.size()); }

private:
    void work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping)
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

int threadCount(const SalesTuning &tuning)
{
    return tuning.threads > 0 ? tuning.threads : std::clamp(QThread::idealThreadCount(), 1, 8);
}

// ---------------------------------------------------------------------------
// What a sale is costed and shown with

// The goods of the listed manufacturers, each with a slot of its own. The
// slots of catalogue codes that run densely from 1 (as every firm's do)
// stand in a table; other codes are looked up by hash.
class ListedGoods
{
public:
    ListedGoods(const QVector<CatalogueGoods> &catalogue, const QStringList &makers)
    {
        const QSet<QString> wanted(makers.begin(), makers.end());
        QHash<qint64, int> slots;
        qint64 largest = 0;
        for (const CatalogueGoods &g : catalogue) {
            largest = std::max(largest, g.code);
            if (wanted.contains(g.maker) && !slots.contains(g.code)) {
                slots.insert(g.code, int(m_names.size()));
                m_names << g.name;
            }
        }
        if (largest < 4 * qint64(catalogue.size()) + 1024) {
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

// The codes of the listed clients: a table of the codes that run densely
// from 0, a set of the others.
class ListedClients
{
public:
    explicit ListedClients(const QVector<qint64> &codes)
    {
        const qint64 bound = 4 * qint64(codes.size()) + 1024;
        for (const qint64 code : codes) {
            if (code >= 0 && code < bound) {
                if (qint64(m_table.size()) <= code)
                    m_table.resize(size_t(code + 1), false);
                m_table[size_t(code)] = true;
            } else {
                m_others.insert(code);
            }
        }
    }
    bool contains(qint64 code) const
    {
        if (code >= 0 && code < qint64(m_table.size()))
            return m_table[size_t(code)];
        return m_others.contains(code);
    }

private:
    std::vector<bool> m_table;
    QSet<qint64> m_others;
};

// The client names of klient.vrd by code: the first entry of a code.
QHash<qint64, QString> clientNames(const QVector<store::NamedEntry> &clients)
{
    QHash<qint64, QString> names;
    for (const store::NamedEntry &entry : clients)
        if (!names.contains(entry.code))
            names.insert(entry.code, entry.name);
    return names;
}

// ---------------------------------------------------------------------------
// Plain lines: read as bytes

// A number item of a plain line (printable ASCII) as RecordReader::number
// reads it; false where the reader would note the line (a text in the
// number's place) or the item is too long for this quick reading. Such a
// line, and every line after it, is left to a RecordReader.
bool plainNumber(QByteArrayView item, double *value)
{
    char16_t chars[48];
    if (item.size() > qsizetype(std::size(chars)))
        return false;
    for (qsizetype i = 0; i < item.size(); ++i)
        chars[i] = char16_t(uchar(item[i]));
    const QStringView text(chars, item.size());
    bool wellFormed = false;
    *value = store::parseNumber(text, &wellFormed);
    return wellFormed || text.trimmed().isEmpty();
}

// A number item of a plain line as store::parseNumber reads it.
double itemNumber(QByteArrayView item)
{
    char16_t chars[48];
    if (item.size() > qsizetype(std::size(chars)))
        return store::parseNumber(QString::fromLatin1(item));
    for (qsizetype i = 0; i < item.size(); ++i)
        chars[i] = char16_t(uchar(item[i]));
    return store::parseNumber(QStringView(chars, item.size()));
}

// A line a RecordReader reads as one record of `items` items and nothing
// else: printable ASCII without quotes, its items on it.
bool isPlainRecord(store::RawRecords &raw, int items)
{
    return store::isPlainLine(raw.line()) && raw.itemCount() == items;
}

// Where a pass leaves the rest of a file to a RecordReader: the line's
// offset and the lines before it.
struct ReaderStart {
    qint64 offset = 0;
    qint64 linesBefore = 0;
};

// ---------------------------------------------------------------------------
// Stock files

// The lots of the listed goods in one stock file, each goods' in file order.
// Only the goods item of a lot is read unless it is listed.
ReceivedSums readFileLots(const QString &stockFile, const ListedGoods &goods)
{
    // The listed lots in file order, then put side by side by goods.
    std::vector<int> slots;
    std::vector<ReceivedLot> read;
    const auto take = [&](double goodsItem, double received, double purchase) {
        const int slot = goods.slotOf(goodsItem);
        if (slot >= 0) {
            slots.push_back(slot);
            read.push_back({received, purchase});
        }
    };
    std::optional<ReaderStart> rest;
    {
        store::RawRecords raw(stockFile);
        while (raw.next()) {
            if (!isPlainRecord(raw, store::kStockLotItems)) {
                rest = ReaderStart{raw.lineOffset(), raw.lineNumber() - 1};
                break;
            }
            const int slot = goods.slotOf(itemNumber(raw.item(store::kLotGoods)));
            if (slot >= 0) {
                slots.push_back(slot);
                read.push_back({itemNumber(raw.item(store::kLotReceived)), itemNumber(raw.item(store::kLotPurchase))});
            }
        }
    }
    if (rest) {
        store::RecordReader reader(stockFile, rest->offset, rest->linesBefore);
        while (!reader.atEnd()) {
            const std::span<const QStringView> items = reader.itemViews(store::kStockLotItems);
            take(store::parseNumber(items[store::kLotGoods]), store::parseNumber(items[store::kLotReceived]),
                 store::parseNumber(items[store::kLotPurchase]));
        }
        // Lots read shifted would cost the sales wrong from the fault on.
        store::throwIfMalformed(reader.firstMalformed());
    }
    return ReceivedSums(goods.count(), slots, read);
}

// The stock files by WarehouseNumber, read side by side from the start; a
// file's failure is told when a sale first needs it, as when it was read then.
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

    void start(Workers &workers)
    {
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
            const QString path = m_paths.stockFile(it.value());
            m_lots[it.key()].reading = workers.post([path, this] { return readFileLots(path, m_goods); });
        }
    }

    double purchasePrice(double warehouse, int slot, store::Quantity soldSoFar)
    {
        // A warehouse item of a damaged line may be no number of a stock file at all.
        if (!(warehouse >= 0 && warehouse <= std::numeric_limits<int>::max()))
            return 0;
        const int number = int(warehouse);
        if (number != warehouse)
            return 0;
        const auto file = m_lots.find(number);
        if (file == m_lots.end())
            return 0;
        if (!file->second.lots)
            file->second.lots = file->second.reading.get();
        return file->second.lots->price(slot, soldSoFar);
    }

    // The lots of a warehouse once they are read (to fetch ahead); null
    // before, and for a warehouse without a stock file.
    const ReceivedSums *loaded(double warehouse) const
    {
        if (!(warehouse >= 0 && warehouse <= std::numeric_limits<int>::max()) || int(warehouse) != warehouse)
            return nullptr;
        const auto file = m_lots.find(int(warehouse));
        return file == m_lots.end() || !file->second.lots ? nullptr : &*file->second.lots;
    }

private:
    struct File {
        std::future<ReceivedSums> reading;
        std::optional<ReceivedSums> lots;
    };
    const store::Paths &m_paths;
    const ListedGoods &m_goods;
    QHash<int, QString> m_files;
    std::unordered_map<int, File> m_lots;
};

// The quantity sold so far of each listed goods, per warehouse it left: one
// array of the goods for each warehouse the journal names. Each sum is the
// exact sum of the quantities as doubles hold it: what quantitySum gives.
class SoldSoFar
{
public:
    explicit SoldSoFar(qsizetype goods) : m_goods(size_t(goods)) {}
    store::Quantity add(int slot, double warehouse, store::Quantity quantity)
    {
        size_t row = 0;
        while (row < m_warehouses.size() && !(m_warehouses[row] == warehouse))
            ++row;
        if (row == m_warehouses.size()) {
            m_warehouses.push_back(warehouse);
            m_sold.reserve(m_sold.size() + m_goods); // a row more, no room to spare
            m_sold.resize(m_sold.size() + m_goods);
        }
        // The sum as it would stand in a double (what quantitySum gives), kept
        // exact: the double it stands for reads back as asDouble(sum).
        store::Quantity &sum = m_sold[row * m_goods + size_t(slot)];
        sum = asDouble(sum) + quantity;
        return asDouble(sum);
    }

    // Fetches the sum of a goods in a warehouse ahead of its add().
    void fetch(int slot, double warehouse) const
    {
        for (size_t row = 0; row < m_warehouses.size(); ++row)
            if (m_warehouses[row] == warehouse)
                __builtin_prefetch(&m_sold[row * m_goods + size_t(slot)]);
    }

private:
    // The quantity the nearest double to a quantity reads back as. Below
    // 10^14 thousandths it is the quantity itself (the double's shortest
    // decimal text is exact).
    static store::Quantity asDouble(store::Quantity q)
    {
        constexpr qint64 kExact = 100'000'000'000'000;
        return q.thousandths < kExact && q.thousandths > -kExact ? q : store::Quantity::fromValue(q.value());
    }

    size_t m_goods;
    std::vector<double> m_warehouses;
    std::vector<store::Quantity> m_sold;
};

// ---------------------------------------------------------------------------
// The sales kept

// A sale within the range as the report keeps it until its row is made.
struct KeptSale {
    // The key of the row's start; sales of equal keys are ordered by their
    // rows, then by their places in the journal.
    tools::ListKey key;
    qint64 place = 0;
    double number = 0;
    double quantity = 0;
    double price = 0;
    double purchase = 0;
    qint64 client = 0;
    int slot = 0;
    int otherDate = -1; // a date that is no ten characters: its index in the pass's others
    char16_t date[10] = {};
};

bool keyOrder(const KeptSale &a, const KeptSale &b)
{
    return a.key != b.key ? a.key < b.key : a.place < b.place;
}

// The key of a row's start, or nothing when the start is shorter than a key
// (the rest of the row, which has the purchase price, then tells).
std::optional<tools::ListKey> startKey(QString &start, QStringView fileDate, double number)
{
    start.resize(0);
    appendRowStart(start, fileDate, number);
    if (start.size() < tools::kListKeyLength)
        return std::nullopt;
    return tools::listKeyOf(start);
}

// ---------------------------------------------------------------------------
// The journal

// A line of the journal of a listed client and goods, as a piece read it.
struct JournalEntry {
    double warehouse = 0;
    store::Quantity quantity; // exact, for the sums
    int slot = 0;
    int sale = -1; // within the range: its index in the piece's sales
};

struct JournalPiece {
    std::vector<JournalEntry> entries;
    std::vector<KeptSale> sales;       // all but the purchase price and the place
    std::vector<store::Money> amounts; // quantity x price of each sale
    qint64 lines = 0;                  // every line of the piece, blank ones too
    std::optional<ReaderStart> rest;   // the first line left to a RecordReader
};

// What a piece reads a line with.
struct LineFilter {
    const ListedGoods &goods;
    const ListedClients &clients;
    int from = 0;
    int to = 0;
};

// The listed lines of the bytes [begin, end) of the journal, up to the first
// line that is not plain.
JournalPiece readJournalPiece(const QString &path, qint64 begin, qint64 end, const LineFilter &filter,
                              const std::atomic<bool> &cancelled)
{
    JournalPiece piece;
    store::RawRecords raw(path, begin, end);
    QString start;
    const auto leaveRest = [&] {
        piece.rest = ReaderStart{raw.lineOffset(), raw.lineNumber() - 1};
        return std::move(piece);
    };
    while (raw.next()) {
        if (cancelled.load(std::memory_order_relaxed))
            return piece;
        // The items a RecordReader reads of the line, in its order: a line
        // it would note goes to the reader with every line after it.
        double client = 0, goods = 0, warehouse = 0, quantity = 0;
        if (!isPlainRecord(raw, store::kJournalLineItems) || !plainNumber(raw.item(store::kLineClient), &client))
            return leaveRest();
        if (!filter.clients.contains(store::codeOf(client)))
            continue;
        if (!plainNumber(raw.item(store::kLineGoods), &goods))
            return leaveRest();
        const int slot = filter.goods.slotOf(goods);
        if (slot < 0)
            continue;
        if (!plainNumber(raw.item(store::kLineWarehouse), &warehouse)
            || !plainNumber(raw.item(store::kLineQuantity), &quantity))
            return leaveRest();
        JournalEntry entry{warehouse, store::Quantity::fromValue(quantity), slot, -1};
        KeptSale sale;
        const QByteArrayView dateItem = raw.item(store::kLineDate);
        if (dateItem.size() != qsizetype(std::size(sale.date))) {
            // A date of another length has the key 0: the reader keeps its
            // sale where a range takes it in.
            if (filter.from <= 0 && 0 <= filter.to)
                return leaveRest();
            piece.entries.push_back(entry);
            continue;
        }
        for (qsizetype i = 0; i < dateItem.size(); ++i)
            sale.date[i] = char16_t(uchar(dateItem[i]));
        const QStringView date(sale.date, dateItem.size());
        const int key = store::dateKey(date);
        if (key >= filter.from && key <= filter.to) {
            if (!plainNumber(raw.item(store::kLineNumber), &sale.number)
                || !plainNumber(raw.item(store::kLinePrice), &sale.price))
                return leaveRest();
            const std::optional<tools::ListKey> rowKey = startKey(start, date, sale.number);
            if (!rowKey)
                return leaveRest();
            sale.key = *rowKey;
            sale.quantity = quantity;
            sale.client = store::codeOf(client);
            sale.slot = slot;
            entry.sale = int(piece.sales.size());
            piece.sales.push_back(sale);
            piece.amounts.push_back(store::amountOf(quantity, sale.price));
        }
        piece.entries.push_back(entry);
    }
    piece.lines = raw.lineNumber();
    return piece;
}

// ---------------------------------------------------------------------------
// Sorting the sales

// The sales in their rows' order: sorted runs, each past the bound written
// to a temporary file on a worker, merged when they are read.
class SortedRuns
{
public:
    explicit SortedRuns(qsizetype runSales) : m_runSales(std::max<qsizetype>(runSales, 1)) {}

    void start(Workers &workers) { m_workers = &workers; }
    void add(const KeptSale &sale)
    {
        if (m_current.empty())
            m_current.reserve(size_t(std::min<qsizetype>(m_runSales, 1 << 16)));
        m_current.push_back(sale);
        if (qsizetype(m_current.size()) >= m_runSales)
            spill();
    }

    // Visits every sale in order, in batches of at least `batchSales` that end
    // where a key ends (or at the last sale).
    void forEachBatch(qsizetype batchSales, const std::function<void(std::vector<KeptSale> &&)> &visit);

private:
    // A run in a temporary file, read a block at a time.
    struct Run {
        std::unique_ptr<QTemporaryFile> file;
        qint64 count = 0;
        std::vector<KeptSale> block;
        size_t at = 0;
        qint64 read = 0;
        bool refill();
    };
    void spill();
    static void sortSales(std::vector<KeptSale> &sales);

    qsizetype m_runSales;
    Workers *m_workers = nullptr;
    std::vector<KeptSale> m_current;
    std::vector<Run> m_runs;
    std::vector<std::future<void>> m_spilling;
};

void SortedRuns::sortSales(std::vector<KeptSale> &sales)
{
    // The small keys are sorted, the sales then put in their order.
    struct Ref {
        tools::ListKey key;
        qint64 place;
        size_t at;
    };
    std::vector<Ref> refs;
    refs.reserve(sales.size());
    for (size_t i = 0; i < sales.size(); ++i)
        refs.push_back({sales[i].key, sales[i].place, i});
    std::sort(refs.begin(), refs.end(),
              [](const Ref &a, const Ref &b) { return a.key != b.key ? a.key < b.key : a.place < b.place; });
    std::vector<KeptSale> sorted;
    sorted.reserve(sales.size());
    for (const Ref &ref : refs)
        sorted.push_back(sales[ref.at]);
    sales = std::move(sorted);
}

void SortedRuns::spill()
{
    Run run;
    run.file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/zelmaker-XXXXXX"));
    if (!run.file->open())
        throw store::StoreError(store::Fault::Create, run.file->fileTemplate(), run.file->errorString());
    run.count = qint64(m_current.size());
    QTemporaryFile *file = run.file.get();
    m_runs.push_back(std::move(run));
    // Sorted and written on a worker while the next run fills.
    m_spilling.push_back(m_workers->post([file, sales = std::move(m_current)]() mutable {
        sortSales(sales);
        const qint64 bytes = qint64(sales.size() * sizeof(KeptSale));
        if (file->write(reinterpret_cast<const char *>(sales.data()), bytes) != bytes || !file->flush())
            throw store::StoreError(store::Fault::Write, file->fileName(), file->errorString());
        // The job stays with its result until the merge: it lets go of the sales now.
        std::vector<KeptSale>().swap(sales);
    }));
    m_current = {};
}

bool SortedRuns::Run::refill()
{
    constexpr qint64 kBlock = 1024;
    const qint64 n = std::min(kBlock, count - read);
    block.resize(size_t(n));
    at = 0;
    if (n == 0)
        return false;
    if (read == 0 && !file->seek(0))
        throw store::StoreError(store::Fault::Read, file->fileName(), file->errorString());
    const qint64 bytes = n * qint64(sizeof(KeptSale));
    if (file->read(reinterpret_cast<char *>(block.data()), bytes) != bytes)
        throw store::StoreError(store::Fault::Read, file->fileName(), file->errorString());
    read += n;
    return true;
}

void SortedRuns::forEachBatch(qsizetype batchSales, const std::function<void(std::vector<KeptSale> &&)> &visit)
{
    for (std::future<void> &spilling : m_spilling)
        spilling.get();
    m_spilling.clear();
    sortSales(m_current);
    // The heads of the runs, the one in memory last.
    const size_t memory = m_runs.size();
    size_t memoryAt = 0;
    const auto head = [&](size_t run) -> const KeptSale & {
        return run == memory ? m_current[memoryAt] : m_runs[run].block[m_runs[run].at];
    };
    const auto later = [&](size_t a, size_t b) { return keyOrder(head(b), head(a)); };
    std::priority_queue<size_t, std::vector<size_t>, decltype(later)> heads(later);
    for (size_t run = 0; run < memory; ++run)
        if (m_runs[run].refill())
            heads.push(run);
    if (!m_current.empty())
        heads.push(memory);
    std::vector<KeptSale> batch;
    while (!heads.empty()) {
        const size_t run = heads.top();
        heads.pop();
        const KeptSale &sale = head(run);
        if (qsizetype(batch.size()) >= batchSales && sale.key != batch.back().key) {
            visit(std::move(batch));
            batch = {};
        }
        if (batch.empty())
            batch.reserve(size_t(batchSales) + 16);
        batch.push_back(sale);
        if (run == memory) {
            if (++memoryAt < m_current.size())
                heads.push(run);
        } else if (++m_runs[run].at < m_runs[run].block.size() || m_runs[run].refill()) {
            heads.push(run);
        }
    }
    if (!batch.empty())
        visit(std::move(batch));
    m_runs.clear();
    m_current = {};
}

// ---------------------------------------------------------------------------
// The pass

class SalesPass
{
public:
    SalesPass(const store::Paths &paths, const MakerSources &sources, const MakerRequest &request,
              const SalesTuning &tuning)
        : m_paths(paths), m_tuning(tuning), m_goods(sources.goods, request.makers), m_clients(request.clients),
          m_names(clientNames(sources.clients)), m_lots(paths, m_goods), m_sold(m_goods.count()),
          m_runs(tuning.runSales), m_journal(paths.journal()),
          m_filter{m_goods, m_clients, dateNumber(request.from), dateNumber(request.to)}
    {
    }

    SalesTotals run(int forms, const std::function<void(RowBatch &)> &visit)
    {
        // Everything the jobs read is made before the threads and outlives them.
        Workers workers(threadCount(m_tuning));
        m_lots.start(workers);
        m_runs.start(workers);
        readJournal(workers);
        writeRows(workers, forms, visit);
        return m_totals;
    }

private:
    void readJournal(Workers &workers);
    void fetchAhead(const std::vector<JournalEntry> &entries, size_t at) const;
    void readRest(const ReaderStart &start);
    void keep(QStringView date, double number, double quantity, double price, double purchase, qint64 client,
              int slot);
    void writeRows(Workers &workers, int forms, const std::function<void(RowBatch &)> &visit);
    Sale saleOf(const KeptSale &kept) const;
    RowBatch rowsOf(const std::vector<KeptSale> &sales, int forms) const;

    const store::Paths &m_paths;
    SalesTuning m_tuning;
    ListedGoods m_goods;
    ListedClients m_clients;
    QHash<qint64, QString> m_names;
    WarehouseLots m_lots;
    SoldSoFar m_sold;
    SortedRuns m_runs;
    const QString m_journal;
    const LineFilter m_filter;
    qint64 m_place = 0;
    SalesTotals m_totals;
    std::atomic<bool> m_cancelled{false};
    QStringList m_otherDates; // dates that are no ten characters (none within a range)
};

void SalesPass::fetchAhead(const std::vector<JournalEntry> &entries, size_t at) const
{
    // Sixteen lines ahead the sums and where the lots start, eight ahead the
    // lots: each is in the cache when its line comes.
    constexpr size_t kSums = 16;
    constexpr size_t kLots = 8;
    if (at + kSums < entries.size()) {
        const JournalEntry &e = entries[at + kSums];
        m_sold.fetch(e.slot, e.warehouse);
        if (e.sale >= 0)
            if (const ReceivedSums *lots = m_lots.loaded(e.warehouse))
                lots->fetchStart(e.slot);
    }
    if (at + kLots < entries.size()) {
        const JournalEntry &e = entries[at + kLots];
        if (e.sale >= 0)
            if (const ReceivedSums *lots = m_lots.loaded(e.warehouse))
                lots->fetchLots(e.slot);
    }
}

void SalesPass::readJournal(Workers &workers)
{
    const auto ranges =
        store::fileRanges(m_journal, std::numeric_limits<int>::max(), std::max<qint64>(m_tuning.pieceBytes, 1));
    // A few pieces ahead of the one costed: the journal is never held whole.
    const size_t ahead = size_t(workers.count() + 2);
    std::deque<std::future<JournalPiece>> pending;
    qsizetype next = 0;
    const auto postMore = [&] {
        while (next < ranges.size() && pending.size() < ahead) {
            const auto [begin, end] = ranges[next++];
            pending.push_back(workers.post(
                [this, begin, end] { return readJournalPiece(m_journal, begin, end, m_filter, m_cancelled); }));
        }
    };
    postMore();
    qint64 linesBefore = 0;
    while (!pending.empty()) {
        JournalPiece piece = pending.front().get();
        pending.pop_front();
        postMore();
        const std::vector<JournalEntry> &entries = piece.entries;
        for (size_t i = 0; i < entries.size(); ++i) {
            fetchAhead(entries, i);
            const JournalEntry &e = entries[i];
            // Every sale to a listed client moves the position, whatever its date.
            const store::Quantity sold = m_sold.add(e.slot, e.warehouse, e.quantity);
            if (e.sale < 0)
                continue;
            KeptSale &sale = piece.sales[size_t(e.sale)];
            sale.purchase = m_lots.purchasePrice(e.warehouse, e.slot, sold);
            sale.place = m_place++;
            m_runs.add(sale);
            m_totals.sales += piece.amounts[size_t(e.sale)];
            m_totals.cost += store::amountOf(sale.quantity, sale.purchase);
        }
        if (piece.rest) {
            m_cancelled = true;
            readRest({piece.rest->offset, linesBefore + piece.rest->linesBefore});
            return;
        }
        linesBefore += piece.lines;
    }
}

// The journal from a line on as a RecordReader reads it: only the client and
// goods items of a line are read unless the line is one of a listed client's
// listed goods.
void SalesPass::readRest(const ReaderStart &start)
{
    store::RecordReader reader(m_journal, start.offset, start.linesBefore);
    while (!reader.atEnd()) {
        const std::span<const QStringView> items = reader.itemViews(store::kJournalLineItems);
        const qint64 client = store::codeOf(reader.number(items[store::kLineClient]));
        if (!m_clients.contains(client))
            continue;
        const int slot = m_goods.slotOf(reader.number(items[store::kLineGoods]));
        if (slot < 0)
            continue;
        const double warehouse = reader.number(items[store::kLineWarehouse]);
        const double quantity = reader.number(items[store::kLineQuantity]);
        const store::Quantity sold = m_sold.add(slot, warehouse, store::Quantity::fromValue(quantity));
        const int date = store::dateKey(items[store::kLineDate]);
        if (date < m_filter.from || date > m_filter.to)
            continue;
        const double number = reader.number(items[store::kLineNumber]);
        const double price = reader.number(items[store::kLinePrice]);
        const double purchase = m_lots.purchasePrice(warehouse, slot, sold);
        keep(items[store::kLineDate], number, quantity, price, purchase, client, slot);
        m_totals.sales += store::amountOf(quantity, price);
        m_totals.cost += store::amountOf(quantity, purchase);
    }
    // A report over a journal read shifted would be wrong from the fault on.
    store::throwIfMalformed(reader.firstMalformed());
}

void SalesPass::keep(QStringView date, double number, double quantity, double price, double purchase, qint64 client,
                     int slot)
{
    KeptSale kept;
    kept.place = m_place++;
    kept.number = number;
    kept.quantity = quantity;
    kept.price = price;
    kept.purchase = purchase;
    kept.client = client;
    kept.slot = slot;
    if (date.size() == qsizetype(std::size(kept.date))) {
        std::copy(date.utf16(), date.utf16() + date.size(), kept.date);
    } else {
        kept.otherDate = int(m_otherDates.size());
        m_otherDates << date.toString();
    }
    // The key of a row is that of its start unless the start is shorter.
    QString start;
    if (const std::optional<tools::ListKey> key = startKey(start, date, number)) {
        kept.key = *key;
    } else {
        start.resize(0);
        appendResultRow(start, saleOf(kept));
        kept.key = tools::listKeyOf(start);
    }
    m_runs.add(kept);
}

Sale SalesPass::saleOf(const KeptSale &kept) const
{
    Sale sale;
    sale.date = kept.otherDate >= 0
                    ? m_otherDates[kept.otherDate]
                    : QString(reinterpret_cast<const QChar *>(kept.date), qsizetype(std::size(kept.date)));
    sale.number = kept.number;
    const auto name = m_names.constFind(kept.client);
    sale.client = name == m_names.cend() ? QStringView() : QStringView(*name);
    sale.goods = m_goods.name(kept.slot);
    sale.quantity = kept.quantity;
    sale.price = kept.price;
    sale.purchase = kept.purchase;
    return sale;
}

RowBatch SalesPass::rowsOf(const std::vector<KeptSale> &sales, int forms) const
{
    RowBatch batch;
    const auto put = [&](const KeptSale &kept, const QString &row) {
        if (forms & kReportText) {
            store::appendCp1251(batch.text, row);
            batch.text.append("\r\n", 2);
        }
        if (forms & kRowTexts)
            batch.rows << row;
        if (forms & kTableCells)
            batch.cells << saleCells(saleOf(kept));
    };
    if (forms & kReportText)
        batch.text.reserve(qsizetype(sales.size()) * 124); // a row and its line end
    QString row;
    row.reserve(160);
    QStringList equal;
    for (size_t first = 0; first < sales.size();) {
        size_t last = first + 1;
        while (last < sales.size() && sales[last].key == sales[first].key)
            ++last;
        if (last - first == 1) {
            row.resize(0);
            appendResultRow(row, saleOf(sales[first]));
            put(sales[first], row);
        } else {
            // Only the rows of equal keys stand side by side, to be sorted whole.
            equal.clear();
            for (size_t i = first; i < last; ++i) {
                QString other;
                other.reserve(160);
                appendResultRow(other, saleOf(sales[i]));
                equal << other;
            }
            for (const qsizetype at : tools::listOrder(equal))
                put(sales[first + size_t(at)], equal[at]);
        }
        first = last;
    }
    return batch;
}

void SalesPass::writeRows(Workers &workers, int forms, const std::function<void(RowBatch &)> &visit)
{
    // A few batches made ahead of the one handed on.
    const size_t ahead = size_t(2 * workers.count() + 2);
    std::deque<std::future<RowBatch>> pending;
    const auto handOn = [&] {
        RowBatch batch = pending.front().get();
        pending.pop_front();
        visit(batch);
    };
    m_runs.forEachBatch(m_tuning.batchSales, [&](std::vector<KeptSale> &&sales) {
        if (pending.size() >= ahead)
            handOn();
        pending.push_back(workers.post([this, forms, batch = std::move(sales)] { return rowsOf(batch, forms); }));
    });
    while (!pending.empty())
        handOn();
}

} // namespace

SalesTotals forEachRowBatch(const store::Paths &paths, const MakerSources &sources, const MakerRequest &request,
                            int forms, const std::function<void(RowBatch &)> &visit, const SalesTuning &tuning)
{
    SalesPass pass(paths, sources, request, tuning);
    return pass.run(forms, visit);
}

} // namespace zelmaker
