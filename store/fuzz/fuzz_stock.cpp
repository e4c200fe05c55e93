// The stock file reader over any bytes: the lots, the stock by goods, and a
// LotConsumption that takes one unit of every goods through vrl.tmp.
#include "store/fuzz/fuzzfile.h"
#include "store/error.h"
#include "store/goods.h"
#include "store/numbers.h"
#include "store/stock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const store::Paths &firm = fuzz::scratchFirm();
    const QString path = firm.stockFile(u"Склад.1");
    const QByteArray input = fuzz::bytesOf(data, size);
    fuzz::writeFile(path, input);

    std::optional<store::Malformed> malformed;
    const QVector<store::StockLot> lots = store::readStockFile(path, &malformed);
    fuzz::checkMalformed(malformed, path, input);
    for (const QChar mode : {u' ', u'0', u'-'}) {
        std::optional<store::Malformed> byGoods;
        store::stockByGoods(path, mode, &byGoods);
        // The stock by goods reads the shape and the items it sums, not every number.
        fuzz::check(!byGoods || malformed, "the stock by goods found damage the full reading did not");
    }

    QHash<qint64, double> toTake;
    for (const store::StockLot &lot : lots)
        toTake[store::codeOf(lot.goods)] = 1;
    if (malformed) {
        fuzz::checkRefused(path, input, [&] { store::consumeLots(path, firm.postingTemporary(), toTake, u'0'); });
        return 0;
    }
    try {
        store::consumeLots(path, firm.postingTemporary(), toTake, u'0');
    } catch (const store::StoreError &) {
        return 0;
    }
    if (fuzz::hasQuote(input))
        return 0;
    // Every lot comes back on its own line; only item 11 may have gone down,
    // and never below 0 by the consumption.
    std::optional<store::Malformed> again;
    const QVector<store::StockLot> after = store::readStockFile(path, &again);
    fuzz::check(!again, "a rewritten stock file reads as malformed");
    fuzz::check(after.size() == lots.size(), "the consumption changed the number of lots");
    for (qsizetype i = 0; i < lots.size(); ++i) {
        store::StockLot expected = lots[i];
        expected.remaining = after[i].remaining;
        fuzz::check(store::stockLotLine(after[i]) == store::stockLotLine(expected), "the consumption changed another item");
        const bool unchanged = store::numberItem(after[i].remaining) == store::numberItem(lots[i].remaining);
        fuzz::check(unchanged || (after[i].remaining >= 0 && after[i].remaining < lots[i].remaining),
                    "the consumption raised a remainder or made it negative");
    }
    return 0;
}
