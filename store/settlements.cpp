#include "store/settlements.h"

#include "store/numbers.h"

namespace store {

QString incomingSettlementsPath(const Paths &paths) { return paths.incomingSettlements(); }
QString outgoingSettlementsPath(const Paths &paths) { return paths.outgoingSettlements(); }

QString settlementLine(const SettlementRecord &r)
{
    return numberItem(r.number) + u',' + r.invoiceDate + u',' + numberItem(r.client) + u',' + r.paymentDate + u','
        + numberItem(r.amount);
}

SettlementRecord settlementFromItems(const QStringList &it)
{
    SettlementRecord r;
    r.number = parseNumber(it[0]);
    r.invoiceDate = it[1];
    r.client = parseNumber(it[2]);
    r.paymentDate = it[3];
    r.amount = parseNumber(it[4]);
    return r;
}

void forEachSettlement(const QString &path, const std::function<void(const SettlementRecord &)> &visit,
                       std::optional<Malformed> *malformed)
{
    RecordReader reader(path);
    while (!reader.atEnd())
        visit(settlementFromItems(reader.items(kSettlementItems)));
    if (malformed)
        *malformed = reader.firstMalformed();
}

QVector<SettlementRecord> readSettlements(const QString &path, std::optional<Malformed> *malformed)
{
    QVector<SettlementRecord> records;
    forEachSettlement(path, [&](const SettlementRecord &r) { records.append(r); }, malformed);
    return records;
}

void appendSettlement(const QString &path, const SettlementRecord &record)
{
    appendLine(path, settlementLine(record));
}

void writeSettlements(const QString &path, NewVersion &out,
                      const std::function<bool(SettlementRecord &)> &keepAndChange)
{
    forEachSettlement(path, [&](const SettlementRecord &read) {
        SettlementRecord r = read;
        if (keepAndChange(r))
            out.writeLine(settlementLine(r));
    });
}

void rewriteSettlements(const QString &path, const QString &temporary,
                        const std::function<bool(SettlementRecord &)> &keepAndChange)
{
    Rewrite rewrite(path, temporary);
    writeSettlements(path, rewrite, keepAndChange);
    rewrite.commit();
}

} // namespace store
