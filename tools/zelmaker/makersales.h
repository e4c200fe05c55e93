#pragma once
// The sales of the manufacturer report in the order of its rows, made
// without holding the journal or the rows: the journal is read in pieces
// on several threads, its lines costed first in, first out in file order on
// this one, the sales kept in sorted runs (each run past a bound goes to a
// temporary file) and merged in the rows' order, and each batch of rows is
// made on a thread of its own and handed back in order.
#include "sheets/table.h"
#include "store/files.h"
#include "store/money.h"
#include "tools/zelmaker/makerreport.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <functional>
#include <span>
#include <vector>

namespace zelmaker {

// How the work is cut. The report takes the defaults; tests take small
// ones, so that the boundaries of pieces, runs and batches fall between any
// two lines.
struct SalesTuning {
    qint64 pieceBytes = 1 << 19;   // of the journal, for one thread
    int threads = 0;               // 0: one for each core, at most 8
    qsizetype runSales = 1 << 15;  // sales sorted in memory before they go to a temporary file
    qsizetype batchSales = 2048;   // sales whose rows one thread makes (more where a key goes on)
};

// What a batch of rows is made into; the caller asks for one or more.
enum RowForm { kReportText = 1, kRowTexts = 2, kTableCells = 4 };
struct RowBatch {
    QByteArray text;            // kReportText: the rows as report.doc holds them
    QStringList rows;           // kRowTexts
    QVector<sheets::Row> cells; // kTableCells: saleCells of each row
};

struct SalesTotals {
    // Summed in file order in exact kopecks, each sale's quantity x price rounded once.
    store::Money sales;
    store::Money cost;
};

// Reads the request's sales (the catalogue and the clients as `sources`
// hold them, the journal and the stock files from `paths`) and gives its
// rows to `visit` batch by batch, in the report's order; returns the
// totals. A damaged journal, or the stock file of a warehouse a sale needs,
// throws as its reader finds it.
SalesTotals forEachRowBatch(const store::Paths &paths, const MakerSources &sources, const MakerRequest &request,
                            int forms, const std::function<void(RowBatch &)> &visit, const SalesTuning &tuning = {});

// The lots of goods in one stock file as the report costs them: each
// goods' received quantities summed in file order once, so that the
// first-in, first-out price of a position is found without summing again
// (by halving where the sums never fall, as nearly always). Gives what
// firstInFirstOutPrice gives.
class ReceivedSums
{
public:
    ReceivedSums() = default;
    // The lots of a file in file order, each of the goods slots[i] (0 <= slot < goods).
    ReceivedSums(qsizetype goods, std::span<const int> slots, std::span<const ReceivedLot> lots);
    double price(qsizetype goods, store::Quantity sold) const;

    // A pass that knows which goods' price it asks for next fetches its
    // place ahead (the lots of a large file lie far apart in memory): first
    // where its lots start, then the lots themselves.
    // A file without lots of the goods (an empty one has none at all) has
    // nothing to fetch.
    void fetchStart(qsizetype goods) const
    {
        if (size_t(goods) < m_starts.size())
            __builtin_prefetch(m_starts.data() + goods);
    }
    void fetchLots(qsizetype goods) const
    {
        if (size_t(goods) < m_starts.size() && (m_starts[size_t(goods)] & ~kFalls) < m_lots.size())
            __builtin_prefetch(m_lots.data() + (m_starts[size_t(goods)] & ~kFalls));
    }

private:
    struct Lot {
        store::Quantity sum; // received up to and with the lot
        double purchase = 0;
    };
    // By goods, and one past the last: where its lots start, marked
    // kFalls where its sums fall somewhere.
    static constexpr quint32 kFalls = 0x80000000u;
    std::vector<quint32> m_starts{0};
    std::vector<Lot> m_lots; // each goods' in file order
};

} // namespace zelmaker
