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

namespace {

// With a reader, a text in place of a number is noted as malformed.
SettlementRecord settlementOf(const QStringList &it, RecordReader *reader)
{
    const auto number = [&](int i) { return reader ? reader->number(it[i]) : parseNumber(it[i]); };
    SettlementRecord r;
    r.number = number(0);
    r.invoiceDate = it[1];
    r.client = number(2);
    r.paymentDate = it[3];
    r.amount = number(4);
    return r;
}

} // namespace

SettlementRecord settlementFromItems(const QStringList &it) { return settlementOf(it, nullptr); }

void forEachSettlement(const QString &path, const std::function<void(const SettlementRecord &)> &visit,
                       std::optional<Malformed> *malformed)
{
    RecordReader reader(path);
    while (!reader.atEnd())
        visit(settlementOf(reader.items(kSettlementItems), &reader));
    if (malformed)
        *malformed = reader.firstMalformed();
    else
        throwIfMalformed(reader.firstMalformed());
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
    std::optional<Malformed> malformed;
    forEachSettlement(path, [&](const SettlementRecord &read) {
        SettlementRecord r = read;
        if (keepAndChange(r))
            out.writeLine(settlementLine(r));
    }, &malformed);
    throwIfMalformed(malformed);
}

void rewriteSettlements(const QString &path, const QString &temporary,
                        const std::function<bool(SettlementRecord &)> &keepAndChange)
{
    Rewrite rewrite(path, temporary);
    writeSettlements(path, rewrite, keepAndChange);
    rewrite.commit();
}

} // namespace store
