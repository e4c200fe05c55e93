// vorna_posting_bench STEP FIRM_DIR: posts one document of twenty lines on a
// firm directory through the postings the windows use, and prints one line
// in the form of vorna_bench (bench/bench.cpp):
//   step=<name> seconds=<s> peak_kib=<k> bytes=<b> largest=<b> files=<f1:f2:...>
// seconds covers the posting alone (the goods records and the choice of
// goods are what a window holds already); files are the files the posting
// rewrites (an incoming invoice rewrites none: the stock file it appends
// to), for the durable copy it is compared with; bytes
// and largest the sizes of the files it reads.
#include "documents/numbering.h"
#include "documents/posting.h"
#include "store/config.h"
#include "store/error.h"
#include "store/namedlist.h"
#include "store/stock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kLines = 20;

long peakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // KiB on Linux
}

struct Prepared {
    documents::Document doc;
    QStringList written; // the files the posting writes
    QStringList read;    // the files it reads
    std::function<documents::Posting()> post;
};

QString entryOf(const store::Paths &paths, const QString &fileName, int index)
{
    const QVector<store::NamedEntry> entries = store::readNamedList(fileName);
    if (entries.isEmpty())
        throw store::StoreError(QStringLiteral("%1 is empty").arg(fileName));
    Q_UNUSED(paths);
    return entries[index % entries.size()].line;
}

QString warehouseEntry(const store::Paths &paths, const QString &warehouseFile)
{
    for (const store::NamedEntry &e : store::readNamedList(paths.clients()))
        if (e.name == warehouseFile)
            return e.line;
    return entryOf(paths, paths.clients(), 0);
}

// Twenty goods with stock enough for many runs: the first lots of the file
// that hold 100 or more (what a window lists; read without holding the file).
QVector<documents::DocumentLine> linesWithStock(const QString &stockFile)
{
    QVector<documents::DocumentLine> lines;
    QSet<qint64> chosen;
    store::forEachLot(stockFile, [&](const store::StockLot &lot) {
        const qint64 code = store::codeOf(lot.goods);
        if (lines.size() == kLines || lot.number < 0 || lot.remaining < 100 || chosen.contains(code))
            return;
        chosen.insert(code);
        documents::DocumentLine l;
        l.code = code;
        l.unit = QStringLiteral("шт.");
        l.quantity = 3;
        l.stock = lot.remaining;
        l.price = lot.price1;
        l.purchase = lot.purchase;
        l.price1 = lot.price1;
        l.price2 = lot.price2;
        l.price3 = lot.price3;
        lines << l;
    });
    if (lines.size() < kLines)
        throw store::StoreError(QStringLiteral("%1 has fewer than %2 goods in stock").arg(stockFile).arg(kLines));
    return lines;
}

// The catalogue records of the document's goods: a window has GoodsTable
// in memory already, so the benchmark holds only what the posting reads.
void loadGoodsOf(const store::Paths &paths, const documents::Document &doc, store::GoodsTable &goods)
{
    QSet<qint64> codes;
    for (const documents::DocumentLine &l : doc.lines)
        codes.insert(l.code);
    store::forEachGoods(paths.catalogue(), [&](const store::GoodsRecord &g) {
        if (codes.contains(g.code))
            goods.add(g);
    });
}

Prepared prepare(const QString &step, const store::Paths &paths, store::GoodsTable &goods)
{
    const QStringList warehouses = store::warehouseFiles(paths);
    if (warehouses.size() < 2)
        throw store::StoreError(QStringLiteral("%1 needs two warehouses").arg(paths.warehouseDir()));
    const QString sender = warehouses[0];
    const QString receiver = warehouses[1];
    const store::SeriesCounter counter = store::parseSeriesCounter(store::readConfig(paths).seriesCounter);
    Prepared p;
    documents::Document &d = p.doc;
    d.firmName = QStringLiteral("Фирма");
    d.warehouseFile = sender;
    d.date = QDate::currentDate();
    d.basisEntry = entryOf(paths, paths.bases(), 0);
    d.lines = linesWithStock(paths.stockFile(sender));
    loadGoodsOf(paths, d, goods);
    if (step == u"outgoing") {
        d.kind = documents::DocumentKind::Outgoing;
        d.partyEntry = entryOf(paths, paths.clients(), 7);
        d.number = documents::DocumentNumber::of(documents::proposedNumber(counter, u' '));
        d.discount = 5;
        p.written = {paths.stockFile(sender), paths.config()};
        p.read = {paths.stockFile(sender), paths.config()};
        p.post = [&paths, &goods, d] { return documents::postOutgoing(paths, d, goods, u' '); };
    } else if (step == u"incoming") {
        d.kind = documents::DocumentKind::Incoming;
        d.partyEntry = entryOf(paths, paths.clients(), 11);
        d.number = documents::DocumentNumber::of(0);
        for (documents::DocumentLine &l : d.lines)
            l.price = l.purchase;
        p.written = {paths.stockFile(sender)};
        p.read = {paths.clients()};
        p.post = [&paths, &goods, d] { return documents::postIncoming(paths, d, goods); };
    } else if (step == u"transfer") {
        d.kind = documents::DocumentKind::Transfer;
        d.partyEntry = warehouseEntry(paths, sender);
        d.receivingFile = receiver;
        d.number = documents::DocumentNumber::of(documents::proposedNumber(counter, u' '));
        p.written = {paths.stockFile(sender), paths.config()};
        p.read = {paths.stockFile(sender), paths.clients(), paths.config()};
        p.post = [&paths, &goods, d] { return documents::postTransfer(paths, d, goods, u' '); };
    } else {
        throw store::StoreError(QStringLiteral("no step %1 (outgoing, incoming, transfer)").arg(step));
    }
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorna_posting_bench outgoing|incoming|transfer FIRM_DIR\n");
        return 2;
    }
    const QString step = QString::fromLocal8Bit(argv[1]);
    const store::Paths paths{QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()};
    try {
        store::GoodsTable goods;
        const Prepared p = prepare(step, paths, goods);
        qint64 bytes = 0;
        qint64 largest = 0;
        for (const QString &f : p.read) {
            const qint64 size = QFileInfo(f).size();
            bytes += size;
            largest = std::max(largest, size);
        }
        QStringList relative;
        for (const QString &f : p.written)
            relative << QDir(paths.work).relativeFilePath(f);
        QElapsedTimer timer;
        timer.start();
        const documents::Posting posting = p.post();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!posting.posted())
            throw store::StoreError(posting.refusal);
        std::printf("step=%s seconds=%.6f peak_kib=%ld bytes=%lld largest=%lld files=%s\n", qPrintable(step), seconds,
                    peakKib(), static_cast<long long>(bytes), static_cast<long long>(largest),
                    relative.join(u':').toLocal8Bit().constData());
        return 0;
    } catch (const store::StoreError &e) {
        std::fprintf(stderr, "vorna_posting_bench %s: %s\n", qPrintable(step), qPrintable(e.message()));
        return 1;
    }
}
