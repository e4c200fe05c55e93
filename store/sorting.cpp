#include "store/sorting.h"

#include "store/codec.h"
#include "store/dates.h"
#include "store/goods.h"
#include "store/numbers.h"
#include "store/stock.h"

#include <algorithm>

namespace store {
namespace {

// Keys compare as Windows-1251 bytes, the order of the original text sort;
// equal keys keep their file order.
struct Keyed {
    QByteArray key;
    QByteArray lines; // the record as it is written back
};

void sortKeyed(QVector<Keyed> &records)
{
    std::stable_sort(records.begin(), records.end(), [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
}

} // namespace

bool sortCatalogue(const Paths &paths, const QString &place)
{
    const QString target = paths.catalogue();
    QVector<Keyed> records;
    std::optional<Malformed> malformed;
    forEachGoods(target, [&](const GoodsRecord &g) {
        Keyed k;
        const QStringList lines = goodsLines(g);
        QString key = g.group + cp1251Char(2) + g.name;
        for (const QString &line : lines) {
            key += cp1251Char(1);
            key += line;
            k.lines += encodeLine(line);
        }
        k.key = toCp1251(key);
        records.append(std::move(k));
    }, &malformed);
    throwIfMalformed(malformed);
    sortKeyed(records);
    Rewrite rewrite(target, paths.workTemporary());
    for (const Keyed &k : records)
        rewrite.writeRaw(k.lines);
    return commitCatalogue(rewrite, paths, place);
}

void sortStockFile(const Paths &paths, const QString &stockFileName)
{
    const QString target = paths.stockFile(stockFileName);
    QVector<Keyed> records;
    std::optional<Malformed> malformed;
    forEachLot(target, [&](const StockLot &lot) {
        Keyed k;
        k.key = toCp1251(QString(dateKeyText(lot.date) + numberItem(lot.number) + numberItem(lot.supplier)));
        k.lines = encodeLine(stockLotLine(lot));
        records.append(std::move(k));
    }, &malformed);
    throwIfMalformed(malformed);
    sortKeyed(records);
    Rewrite rewrite(target, paths.dataTemporary());
    for (const Keyed &k : records)
        rewrite.writeRaw(k.lines);
    rewrite.commit();
}

} // namespace store
