#include "journals/invoices.h"

#include "store/codec.h"
#include "store/goods.h"
#include "store/namedlist.h"

namespace journals {

Directory Directory::load(const store::Paths &paths)
{
    Directory d;
    std::optional<store::Malformed> bad;
    for (const store::NamedEntry &e : store::readNamedList(paths.clients(), &bad))
        d.clients.insert(e.code, e.name);
    d.malformed = bad;
    for (const store::NamedEntry &e : store::readNamedList(paths.bases(), &bad))
        d.bases.insert(e.code, e.name);
    if (!d.malformed)
        d.malformed = bad;
    d.warehouseFiles = store::warehouseFiles(paths);
    return d;
}

QString Directory::warehouseFile(int number) const
{
    for (const QString &file : warehouseFiles) {
        if (store::warehouseNumber(file) == number)
            return file;
    }
    return {};
}

QString warehouseName(QStringView fileName)
{
    const qsizetype dot = fileName.indexOf(u'.');
    return (dot < 0 ? fileName : fileName.left(dot)).toString();
}

bool isInvoiceLine(const store::JournalLine &line, const InvoiceKey &key)
{
    return line.number == key.number && line.date == key.date && store::codeOf(line.client) == key.client;
}

bool isInvoiceLot(const store::StockLot &lot, const InvoiceKey &key)
{
    return lot.number == key.number && lot.date == key.date && store::codeOf(lot.supplier) == key.client;
}

qint64 codeOfItem(QByteArrayView item)
{
    // As store::codeOf takes the value: a code of more than 15 digits is none.
    constexpr qint64 kLongest = 1000000000000000;
    qint64 code = 0;
    if (store::wholeOfItem(item, &code))
        return code >= kLongest || code <= -kLongest ? 0 : code;
    return store::codeOf(store::decimalOfItem(item).value());
}

double numberOfItem(QByteArrayView item)
{
    qint64 whole = 0;
    if (store::wholeOfItem(item, &whole))
        return double(whole);
    return store::decimalOfItem(item).value();
}

namespace {

QStringList decodedItems(store::RawRecords &raw)
{
    QStringList items;
    items.reserve(raw.itemCount());
    for (int i = 0; i < raw.itemCount(); ++i)
        items.append(store::fromCp1251(raw.item(i)));
    return items;
}

// Number, date and client of a raw journal line or lot (items 1..3).
bool rawMatches(store::RawRecords &raw, const InvoiceKey &key)
{
    return store::sameAscii(raw.item(2), key.date) && numberOfItem(raw.item(1)) == key.number
        && codeOfItem(raw.item(0)) == key.client;
}

} // namespace

store::JournalLine journalLineOf(store::RawRecords &raw) { return store::journalLineFromItems(decodedItems(raw)); }
store::StockLot stockLotOf(store::RawRecords &raw) { return store::stockLotFromItems(decodedItems(raw)); }

QVector<store::JournalLine> outgoingInvoiceLines(const QString &journal, const InvoiceKey &key,
                                                 std::optional<store::Malformed> *malformed)
{
    QVector<store::JournalLine> lines;
    store::RawRecords raw(journal);
    while (raw.next()) {
        if (rawMatches(raw, key) && raw.hasItems(store::kJournalLineItems))
            lines.append(journalLineOf(raw));
    }
    if (malformed)
        *malformed = raw.firstMalformed();
    return lines;
}

QVector<store::StockLot> incomingInvoiceLots(const QString &stockFile, const InvoiceKey &key, bool matchBasis,
                                             std::optional<store::Malformed> *malformed)
{
    QVector<store::StockLot> lots;
    store::RawRecords raw(stockFile);
    while (raw.next()) {
        if (!rawMatches(raw, key) || !raw.hasItems(store::kStockLotItems))
            continue;
        if (matchBasis && codeOfItem(raw.item(3)) != key.basis)
            continue;
        lots.append(stockLotOf(raw));
    }
    if (malformed)
        *malformed = raw.firstMalformed();
    return lots;
}

} // namespace journals
