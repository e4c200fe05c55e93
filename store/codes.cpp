#include "store/codes.h"

#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/settlements.h"
#include "store/stock.h"

#include <QFileInfo>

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

QString listFile(const Paths &paths, CodeKind kind) { return kind == CodeKind::Client ? paths.clients() : paths.bases(); }
QString listTemporary(const Paths &paths, CodeKind kind)
{
    return kind == CodeKind::Client ? paths.clientsTemporary() : paths.basesTemporary();
}

} // namespace

bool codeInUse(const Paths &paths, CodeKind kind, qint64 code)
{
    bool used = false;
    for (const QString &file : warehouseFiles(paths)) {
        forEachLot(paths.stockFile(file), [&](const StockLot &lot) {
            used = used || codeOf(lotItem(lot, kind)) == code;
        });
        if (used)
            return true;
    }
    forEachJournalLine(paths.journal(), [&](const JournalLine &line) {
        used = used || codeOf(journalItem(line, kind)) == code;
    });
    return used;
}

bool replaceCode(const Paths &paths, CodeKind kind, qint64 oldCode, qint64 newCode, const QString &place)
{
    for (const QString &file : warehouseFiles(paths)) {
        rewriteStockFile(paths.stockFile(file), paths.dataTemporary(), [&](StockLot &lot) {
            double &item = lotItem(lot, kind);
            if (codeOf(item) == oldCode)
                item = double(newCode);
            return true;
        });
    }
    rewriteJournal(paths.journal(), paths.journalTemporary(), [&](JournalLine &line) {
        double &item = journalItem(line, kind);
        if (codeOf(item) == oldCode)
            item = double(newCode);
        return true;
    });
    if (kind == CodeKind::Client) {
        // The payments made on the moved invoices follow them to the new client.
        for (const QString &log : {incomingSettlementsPath(paths), outgoingSettlementsPath(paths)}) {
            if (!QFileInfo::exists(log))
                continue;
            rewriteSettlements(log, paths.inWork(u"tmp.tmp"), [&](SettlementRecord &record) {
                if (codeOf(record.client) == oldCode)
                    record.client = double(newCode);
                return true;
            });
        }
    }
    if (kind == CodeKind::Goods)
        return deleteGoods(paths, oldCode, place);
    removeNamedEntry(listFile(paths, kind), listTemporary(paths, kind), oldCode);
    return true;
}

bool deleteCodeEntry(const Paths &paths, CodeKind kind, qint64 code, const QString &place)
{
    if (kind == CodeKind::Goods)
        return deleteGoods(paths, code, place);
    removeNamedEntry(listFile(paths, kind), paths.workTemporary(), code);
    return true;
}

} // namespace store
