// The goods catalogue reader over any bytes: GoodsTable, MaxGoodsCode and a
// catalogue rewrite that keeps every record.
#include "store/fuzz/fuzzfile.h"
#include "store/error.h"
#include "store/goods.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const store::Paths &firm = fuzz::scratchFirm();
    const QString path = firm.catalogue();
    const QByteArray input = fuzz::bytesOf(data, size);
    fuzz::writeFile(path, input);

    std::optional<store::Malformed> malformed;
    const store::GoodsTable table = store::loadGoodsTable(path, &malformed);
    fuzz::checkMalformed(malformed, path, input);
    if (malformed) {
        fuzz::checkRefused(path, input, [&] {
            store::rewriteCatalogue(firm, firm.workTemporary(), QStringLiteral("fuzz"), [](store::GoodsRecord &) { return true; });
        });
        return 0;
    }
    fuzz::check(store::maxGoodsCode(path) == table.maxCode, "MaxGoodsCode differs from the table's");
    for (const store::GoodsRecord &g : table.rows) {
        const store::GoodsRecord *found = table.find(g.code);
        fuzz::check(found && found->code == g.code, "a code of the table is not found");
    }

    try {
        const bool written = store::rewriteCatalogue(firm, firm.workTemporary(), QStringLiteral("fuzz"),
                                                     [](store::GoodsRecord &) { return true; });
        fuzz::check(written == !table.rows.isEmpty(), "the catalogue guard misjudged the rewrite");
    } catch (const store::StoreError &) {
        return 0; // a clear message; the catalogue stays
    }
    if (malformed || fuzz::hasQuote(input) || table.rows.isEmpty())
        return 0;
    // A well-formed catalogue comes back record for record.
    std::optional<store::Malformed> again;
    const store::GoodsTable reread = store::loadGoodsTable(path, &again);
    fuzz::check(!again, "a rewritten well-formed catalogue reads as malformed");
    fuzz::check(reread.rows.size() == table.rows.size(), "the rewrite changed the number of goods");
    for (qsizetype i = 0; i < table.rows.size(); ++i)
        fuzz::check(store::goodsLines(reread.rows[i]) == store::goodsLines(table.rows[i]),
                    "the rewrite changed a goods record");
    return 0;
}
