#include "store/codes.h"

#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/stock.h"

namespace store {
namespace {

// The item holding the code, for reading (const) and for changing.
template <typename Lot>
auto &lotItem(Lot &lot, CodeKind kind)
{
    switch (kind) {
    case CodeKind::Goods: return lot.goods;
    case CodeKind::Client: return lot.supplier;
    case CodeKind::Basis: break;
    }
    return lot.basis;
}

template <typename Line>
auto &journalItem(Line &line, CodeKind kind)
{
    switch (kind) {
    case CodeKind::Goods: return line.goods;
    case CodeKind::Client: return line.client;
    case CodeKind::Basis: break;
    }
    return line.basis;
}

QString listFile(CodeKind kind) { return kind == CodeKind::Client ? QStringLiteral("klient.vrd") : QStringLiteral("oplata.vrd"); }
QString listTemporary(CodeKind kind) { return kind == CodeKind::Client ? QStringLiteral("klient") : QStringLiteral("oplata"); }

} // namespace

bool codeInUse(const Paths &paths, CodeKind kind, qint64 code)
{
    bool used = false;
    for (const QString &file : warehouseFiles(paths)) {
        forEachLot(paths.inWarehouses(file), [&](const StockLot &lot) {
            used = used || codeOf(lotItem(lot, kind)) == code;
        });
        if (used)
            return true;
    }
    forEachJournalLine(paths.inData(u"naklout.vrd"), [&](const JournalLine &line) {
        used = used || codeOf(journalItem(line, kind)) == code;
    });
    return used;
}

bool replaceCode(const Paths &paths, CodeKind kind, qint64 oldCode, qint64 newCode, const QString &place)
{
    for (const QString &file : warehouseFiles(paths)) {
        rewriteStockFile(paths.inWarehouses(file), paths.inData(u"vrd.tmp"), [&](StockLot &lot) {
            double &item = lotItem(lot, kind);
            if (codeOf(item) == oldCode)
                item = double(newCode);
            return true;
        });
    }
    rewriteJournal(paths.inData(u"naklout.vrd"), paths.inData(u"naklout"), [&](JournalLine &line) {
        double &item = journalItem(line, kind);
        if (codeOf(item) == oldCode)
            item = double(newCode);
        return true;
    });
    if (kind == CodeKind::Goods)
        return deleteGoods(paths, oldCode, place);
    removeNamedEntry(paths.inData(listFile(kind)), paths.inData(listTemporary(kind)), oldCode);
    return true;
}

bool deleteCodeEntry(const Paths &paths, CodeKind kind, qint64 code, const QString &place)
{
    if (kind == CodeKind::Goods)
        return deleteGoods(paths, code, place);
    removeNamedEntry(paths.inData(listFile(kind)), paths.inWork(u"1"), code);
    return true;
}

} // namespace store
