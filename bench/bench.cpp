// vorna_bench STEP FIRM_DIR: runs one step of the store over a firm
// directory and prints one line
//   step=<name> seconds=<s> peak_kib=<k> bytes=<b> largest=<b> files=<f1:f2:...>
// seconds covers the step alone; peak_kib is the process's peak resident
// memory (each step runs in a process of its own, so the peak is the step's);
// bytes and largest are the total and largest size of the files it reads,
// files the paths relative to the firm directory (for the copy that the
// step is compared with).
#include "store/changeset.h"
#include "store/codes.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/numbers.h"
#include "store/stock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

struct Step {
    const char *name;
    const char *what;
    // The files the step reads.
    std::function<QStringList(const store::Paths &)> files;
    std::function<void(const store::Paths &)> run;
};

QStringList stockFiles(const store::Paths &paths)
{
    QStringList files;
    for (const QString &f : store::warehouseFiles(paths))
        files << paths.stockFile(f);
    return files;
}

QString firstStockFile(const store::Paths &paths)
{
    const QStringList files = store::warehouseFiles(paths);
    if (files.isEmpty())
        throw store::StoreError(QStringLiteral("%1 has no warehouse").arg(paths.warehouseDir()));
    return files.first();
}

// What an outgoing invoice of twenty lines takes: goods spread over the
// catalogue, a few units each.
QHash<qint64, double> invoiceQuantities()
{
    QHash<qint64, double> take;
    for (qint64 code = 1; code <= 20; ++code)
        take.insert(code * 997, 3);
    return take;
}

// The settlement of the optimizer (zeltune) up to 31 December 2025: a lot or
// line dated then or before gets its date as settlement date, and its amount
// paid goes. Repricing: every price of a lot times the ratio, rounded to money.
template <typename Record>
bool settle(Record &r)
{
    const int dated = store::dateKey(r.date);
    if (dated > 0 && dated <= 20251231) {
        if (r.settled.size() <= 9)
            r.settled = r.date;
        r.paid = 0;
    }
    return true;
}

bool reprice(store::StockLot &lot)
{
    for (double *price : {&lot.purchase, &lot.price1, &lot.price2, &lot.price3})
        *price = store::roundMoney(*price * 1.02, 0);
    return true;
}

// The same rewrites one file at a time (each through its own atomic rewrite)
// or as one change of the firm (store::ChangeSet): the change set's overhead.
void settleFileByFile(const store::Paths &paths)
{
    for (const QString &f : store::warehouseFiles(paths))
        store::rewriteStockFile(paths.stockFile(f), paths.workTemporary(), settle<store::StockLot>);
    store::rewriteJournal(paths.journal(), paths.journalTemporary(), settle<store::JournalLine>);
}

void settleAsOneChange(const store::Paths &paths)
{
    store::ChangeSet change(paths);
    for (const QString &f : store::warehouseFiles(paths))
        store::writeStockLots(change.rewrite(paths.stockFile(f)), paths.stockFile(f), settle<store::StockLot>);
    store::writeJournalLines(change.rewrite(paths.journal()), paths.journal(), settle<store::JournalLine>);
    change.commit();
}

void repriceFileByFile(const store::Paths &paths)
{
    for (const QString &f : store::warehouseFiles(paths))
        store::rewriteStockFile(paths.stockFile(f), paths.workTemporary(), reprice);
}

void repriceAsOneChange(const store::Paths &paths)
{
    store::ChangeSet change(paths);
    for (const QString &f : store::warehouseFiles(paths))
        store::writeStockLots(change.rewrite(paths.stockFile(f)), paths.stockFile(f), reprice);
    change.commit();
}

const QVector<Step> &steps()
{
    static const QVector<Step> all = {
        {"baseline", "start the process only (its memory is in every step's peak)",
         [](const store::Paths &) { return QStringList(); }, [](const store::Paths &) {}},
        {"catalogue", "read the catalogue into GoodsTable",
         [](const store::Paths &paths) { return QStringList{paths.catalogue()}; },
         [](const store::Paths &paths) {
             const store::GoodsTable table = store::loadGoodsTable(paths.catalogue());
             if (table.rows.isEmpty())
                 throw store::StoreError(QStringLiteral("the catalogue is empty"));
         }},
        {"rewrite", "rewrite every stock file and the journal through their temporaries (start-up copy)",
         [](const store::Paths &paths) { return stockFiles(paths) << paths.journal(); },
         [](const store::Paths &paths) {
             for (const QString &f : store::warehouseFiles(paths))
                 store::rewriteStockFile(paths.stockFile(f), paths.stockCopy(f), [](store::StockLot &lot) {
                     if (lot.remaining < 0)
                         lot.remaining = 0;
                     return true;
                 }, store::Rewrite::Temp::KeepExisting);
             store::rewriteJournal(paths.journal(), paths.journalCopy(),
                                   [](store::JournalLine &) { return true; }, store::Rewrite::Temp::KeepExisting);
         }},
        {"consume", "one LotConsumption (an issue of 20 goods) over the first stock file through vrl.tmp",
         [](const store::Paths &paths) { return QStringList{paths.stockFile(firstStockFile(paths))}; },
         [](const store::Paths &paths) {
             store::consumeLots(paths.stockFile(firstStockFile(paths)), paths.postingTemporary(),
                                invoiceQuantities(), u' ');
         }},
        {"goodsvalues", "the per-goods values of a document list (stock, last prices) over the first stock file",
         [](const store::Paths &paths) { return QStringList{paths.stockFile(firstStockFile(paths))}; },
         [](const store::Paths &paths) {
             if (store::stockByGoods(paths.stockFile(firstStockFile(paths)), u' ').isEmpty())
                 throw store::StoreError(QStringLiteral("the first stock file holds no lots"));
         }},
        {"settle-files", "settle every stock file and the journal up to 31-12-2025, one atomic rewrite a file",
         [](const store::Paths &paths) { return stockFiles(paths) << paths.journal(); }, settleFileByFile},
        {"settle-change", "the same settlement as one change of the firm (commit record, recovery-safe)",
         [](const store::Paths &paths) { return stockFiles(paths) << paths.journal(); }, settleAsOneChange},
        {"reprice-files", "every price of every stock file times 1.02, one atomic rewrite a file",
         [](const store::Paths &paths) { return stockFiles(paths); }, repriceFileByFile},
        {"reprice-change", "the same repricing as one change of the firm",
         [](const store::Paths &paths) { return stockFiles(paths); }, repriceAsOneChange},
        {"replacegoods", "F9: goods 1 replaced by goods 2 in every stock file, the journal and the catalogue",
         [](const store::Paths &paths) { return stockFiles(paths) << paths.journal() << paths.catalogue(); },
         [](const store::Paths &paths) {
             if (!store::replaceCode(paths, store::CodeKind::Goods, 1, 2, QStringLiteral("ltowoutF9")))
                 throw store::StoreError(QStringLiteral("the catalogue was left as it was"));
         }},
    };
    return all;
}

long peakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // KiB on Linux
}

int usage()
{
    std::fprintf(stderr, "usage: vorna_bench STEP FIRM_DIR\nsteps:\n");
    for (const Step &s : steps())
        std::fprintf(stderr, "  %-10s %s\n", s.name, s.what);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return usage();
    const QString name = QString::fromLocal8Bit(argv[1]);
    const store::Paths paths{QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()};
    for (const Step &step : steps()) {
        if (name != QLatin1String(step.name))
            continue;
        try {
            const QStringList files = step.files(paths);
            qint64 bytes = 0;
            qint64 largest = 0;
            QStringList relative; // to the firm directory, as the scripts read them
            for (const QString &f : files) {
                relative << QDir(paths.work).relativeFilePath(f);
                const qint64 size = QFileInfo(f).size();
                bytes += size;
                largest = std::max(largest, size);
            }
            QElapsedTimer timer;
            timer.start();
            step.run(paths);
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            std::printf("step=%s seconds=%.6f peak_kib=%ld bytes=%lld largest=%lld files=%s\n", step.name, seconds,
                        peakKib(), static_cast<long long>(bytes), static_cast<long long>(largest),
                        relative.join(u':').toLocal8Bit().constData());
            return 0;
        } catch (const store::StoreError &e) {
            std::fprintf(stderr, "vorna_bench %s: %s\n", step.name, qPrintable(e.message()));
            return 1;
        }
    }
    return usage();
}
