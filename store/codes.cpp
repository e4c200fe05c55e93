#include "store/codes.h"

#include "store/changeset.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "store/rawrecords.h"
#include "store/settlements.h"
#include "store/stock.h"

#include <QFileInfo>

namespace store {
namespace {

QString listFile(const Paths &paths, CodeKind kind) { return kind == CodeKind::Client ? paths.clients() : paths.bases(); }

// The item of a code: 0-based, the same in lots and journal lines.
int codeItem(CodeKind kind)
{
    switch (kind) {
    case CodeKind::Goods: return 4;
    case CodeKind::Client: return 0;
    case CodeKind::Basis: break;
    }
    return 3;
}

bool holdsCode(QByteArrayView item, qint64 code)
{
    qint64 value = 0;
    if (item.isEmpty())
        return false;
    return wholeOfItem(item, &value) ? value == code : codeOf(parseNumber(QString::fromLatin1(item))) == code;
}

// Replaces a code in one item of every line of a lot or journal file. Only
// that item is read: a line with another code is copied as it stands, a
// line with the old one gets the new code as a number item in its place.
void replaceItemCode(const QString &path, NewVersion &rewrite, int itemIndex, qint64 oldCode, qint64 newCode)
{
    RawRecords raw(path);
    const QByteArray code = numberItem(double(newCode)).toLatin1();
    QByteArray changed;
    while (raw.next()) {
        const QByteArrayView line = raw.line();
        const QByteArrayView item = raw.item(itemIndex);
        if (!holdsCode(item, oldCode)) {
            rewrite.writeRaw(line);
            rewrite.writeRaw("\r\n");
            continue;
        }
        // The item from the comma before it to the comma after it.
        qsizetype start = item.data() - line.data();
        while (start > 0 && line[start - 1] != ',')
            --start;
        qsizetype end = item.data() + item.size() - line.data();
        while (end < line.size() && line[end] != ',')
            ++end;
        changed.clear();
        changed += line.first(start);
        changed += code;
        changed += line.sliced(end);
        changed += "\r\n";
        rewrite.writeRaw(changed);
    }
}

} // namespace

bool codeInUse(const Paths &paths, CodeKind kind, qint64 code)
{
    QStringList files;
    for (const QString &file : warehouseFiles(paths))
        files << paths.stockFile(file);
    files << paths.journal();
    for (const QString &file : std::as_const(files)) {
        RawRecords raw(file);
        while (raw.next()) {
            if (holdsCode(raw.item(codeItem(kind)), code))
                return true;
        }
    }
    return false;
}

bool replaceCode(const Paths &paths, CodeKind kind, qint64 oldCode, qint64 newCode, const QString &place)
{
    // One change: every file has its new version or none has.
    ChangeSet change(paths);
    for (const QString &file : warehouseFiles(paths)) {
        const QString path = paths.stockFile(file);
        replaceItemCode(path, change.rewrite(path), codeItem(kind), oldCode, newCode);
    }
    replaceItemCode(paths.journal(), change.rewrite(paths.journal()), codeItem(kind), oldCode, newCode);
    if (kind == CodeKind::Client) {
        // The payments made on the moved invoices follow them to the new client.
        for (const QString &log : {paths.incomingSettlements(), paths.outgoingSettlements()}) {
            if (!QFileInfo::exists(log))
                continue;
            writeSettlements(log, change.rewrite(log), [&](SettlementRecord &record) {
                if (codeOf(record.client) == oldCode)
                    record.client = double(newCode);
                return true;
            });
        }
    }
    if (kind == CodeKind::Goods) {
        NewVersion &catalogue = change.rewrite(paths.catalogue());
        writeCatalogue(paths.catalogue(), catalogue,
                       [&](GoodsRecord &g) { return g.code > 0 && g.code != oldCode; });
        // The catalogue's guard: a catalogue that would be empty changes nothing at all.
        if (catalogue.isEmpty()) {
            logCatalogueWriteError(paths, place);
            return false;
        }
    } else {
        const QString list = listFile(paths, kind);
        writeNamedList(list, change.rewrite(list), [&](NamedEntry &e) { return e.code != oldCode; });
    }
    change.commit();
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
