#include "journals/browser.h"

#include "journals/parallel.h"
#include "journals/texts.h"
#include "store/codec.h"
#include "store/dates.h"
#include "store/goods.h"
#include "store/numbers.h"

namespace journals {

bool listsOutgoing(BrowserMode mode)
{
    return mode == BrowserMode::OutgoingDuplicate || mode == BrowserMode::EditOutgoing || mode == BrowserMode::TaxInvoice;
}

std::optional<BrowserMode> browserModeOfTag(QStringView tag)
{
    if (tag == u"Дубликат накладной")
        return BrowserMode::OutgoingDuplicate;
    if (tag == u"Дубликат приходной")
        return BrowserMode::IncomingDuplicate;
    if (tag == u"Изменить расходную")
        return BrowserMode::EditOutgoing;
    if (tag == u"Изменить приходную")
        return BrowserMode::EditIncoming;
    if (tag == u"Счет фактура")
        return BrowserMode::TaxInvoice;
    return std::nullopt;
}

QString browserCaption(BrowserMode mode, int language)
{
    switch (mode) {
    case BrowserMode::OutgoingDuplicate:
        return tx(language, 273);
    case BrowserMode::IncomingDuplicate:
        return tx(language, 274);
    case BrowserMode::EditOutgoing:
        return tx(language, 351) + QStringLiteral(" (") + tx(language, 265) + u')';
    case BrowserMode::EditIncoming:
        return tx(language, 351) + QStringLiteral(" (") + tx(language, 266) + u')';
    case BrowserMode::TaxInvoice:
        return tx(language, 208);
    }
    return {};
}

namespace {

QString cell(const QString &text, int width) { return text.leftJustified(width, u' ', true); }

} // namespace

QString browserHeader(BrowserMode mode, int language)
{
    if (mode == BrowserMode::TaxInvoice)
        return QStringLiteral("  №№   |") + cell(tx(language, 36), 10) + u'|' + cell(tx(language, 116), 24) + u'|'
            + cell(tx(language, 42), 19) + u'|' + tx(language, 117);
    const bool outgoing = listsOutgoing(mode);
    return QStringLiteral("  №№   |") + cell(tx(language, 36), 10) + u'|' + cell(tx(language, outgoing ? 242 : 87), 33)
        + u'|' + cell(tx(language, 5), 10) + u'|' + tx(language, outgoing ? 117 : 88);
}

QStringList browserPrintout(const QString &header, const QStringList &lines)
{
    QStringList out{header, QString(75, u'-')};
    out.reserve(lines.size() + 2);
    for (const QString &line : lines)
        out << line.left(75);
    return out;
}

IncomingPrice salePriceOf(QStringView priceListTag)
{
    if (priceListTag == u"2")
        return IncomingPrice::PriceList2;
    if (priceListTag == u"3")
        return IncomingPrice::PriceList3;
    return IncomingPrice::PriceList1;
}

QString browserLine(const BrowserLineFields &f, int language)
{
    return cell(store::numberItem(f.number), 7) + u'|' + store::fileToWindow(f.date) + u'|' + cell(f.name, 33) + u'|'
        + store::formatMoney(f.amount, language).rightJustified(10) + u'|' + f.warehouse + QString(15, u' ')
        + store::cp1251Char(1) + store::numberItem(double(f.client)) + u',' + store::numberItem(double(f.basis)) + u','
        + store::numberItem(double(f.warehouseNumber));
}

QString dashLine() { return QString(78, u'-'); }

QString totalLine(store::Money total, int language) { return store::formatMoney(total, language).rightJustified(63); }

bool isClosingLine(QStringView line) { return line.startsWith(QString(10, u'-')) || !line.contains(store::cp1251Char(1)); }

namespace {

// Consecutive records of one invoice make one line.
struct Group {
    bool open = false;
    BrowserLineFields fields;

    bool continues(double number, QByteArrayView date, qint64 client, qint64 basis, int warehouse) const
    {
        return open && fields.number == number && store::sameAscii(date, fields.date) && fields.client == client
            && fields.basis == basis && fields.warehouseNumber == warehouse;
    }
};

class ListingBuilder
{
public:
    ListingBuilder(const Directory &directory, int language) : m_directory(directory), m_language(language) {}

    void add(double number, QByteArrayView date, qint64 client, qint64 basis, int warehouse, const QString &warehouseText,
             store::Money amount)
    {
        if (!m_group.continues(number, date, client, basis, warehouse)) {
            flush();
            m_group.open = true;
            m_group.fields = BrowserLineFields{number, store::fromCp1251(date), m_directory.client(client), {},
                                               warehouseText, client, basis, warehouse};
        }
        m_group.fields.amount += amount;
        m_listing.total += amount;
    }

    void noteMalformed(const std::optional<store::Malformed> &malformed)
    {
        if (!m_listing.malformed)
            m_listing.malformed = malformed;
    }

    void flush()
    {
        if (m_group.open)
            m_listing.lines.append(browserLine(m_group.fields, m_language));
        m_group.open = false;
    }

    Listing finish()
    {
        flush();
        m_listing.lines.append(dashLine());
        m_listing.lines.append(totalLine(m_listing.total, m_language));
        return std::move(m_listing);
    }

private:
    const Directory &m_directory;
    int m_language;
    Group m_group;
    Listing m_listing;
};

} // namespace

namespace {

// The invoices of one range of the journal, grouped, not yet written as lines.
struct OutgoingPart {
    QVector<BrowserLineFields> groups;
    store::Money total;
    std::optional<store::Malformed> malformed;
};

bool sameInvoice(const BrowserLineFields &a, const BrowserLineFields &b)
{
    return a.number == b.number && a.date == b.date && a.client == b.client && a.basis == b.basis
        && a.warehouseNumber == b.warehouseNumber;
}

} // namespace

Listing listOutgoing(const store::Paths &paths, const Directory &directory, const desk::Period &period, QChar mode,
                     int warehouseNumber, int language)
{
    QVector<qint64> linesPerPart;
    const QVector<OutgoingPart> parts = overRanges<OutgoingPart>(paths.journal(), [&](store::RawRecords &raw, OutgoingPart &part) {
        QHash<int, QString> names; // WarehouseNumber -> the column's name
        while (raw.next()) {
            if (!period.contains(raw.item(2)) || !raw.hasItems(store::kJournalLineItems))
                continue;
            const double number = numberOfItem(raw.item(1));
            if (!store::isVisible(number, mode))
                continue;
            const int warehouse = int(codeOfItem(raw.item(5)));
            if (warehouseNumber != 0 && warehouse != warehouseNumber)
                continue;
            const qint64 client = codeOfItem(raw.item(0));
            const qint64 basis = codeOfItem(raw.item(3));
            const store::Money amount = store::inMoneyFormat(
                store::amountOf(store::decimalOfItem(raw.item(6)), store::decimalOfItem(raw.item(7))), language);
            part.total += amount;
            if (!part.groups.isEmpty()) {
                BrowserLineFields &last = part.groups.last();
                if (last.number == number && store::sameAscii(raw.item(2), last.date) && last.client == client
                    && last.basis == basis && last.warehouseNumber == warehouse) {
                    last.amount += amount;
                    continue;
                }
            }
            auto name = names.find(warehouse);
            if (name == names.end())
                name = names.insert(warehouse, warehouseName(directory.warehouseFile(warehouse)));
            part.groups.append(BrowserLineFields{number, store::fromCp1251(raw.item(2)), directory.client(client), amount,
                                                 name.value(), client, basis, warehouse});
        }
        part.malformed = raw.firstMalformed();
    }, &linesPerPart);

    // An invoice that runs over the cut between two ranges is one line.
    Listing listing;
    QVector<BrowserLineFields> groups;
    qint64 linesBefore = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const OutgoingPart &part = parts[i];
        listing.total += part.total;
        qsizetype from = 0;
        if (!groups.isEmpty() && !part.groups.isEmpty() && sameInvoice(groups.last(), part.groups.first())) {
            groups.last().amount += part.groups.first().amount;
            from = 1;
        }
        groups.append(part.groups.mid(from));
        if (!listing.malformed)
            listing.malformed = store::inWholeFile(part.malformed, linesBefore);
        linesBefore += linesPerPart[i];
    }
    listing.lines = browserLines(groups, language);
    listing.lines.append(dashLine());
    listing.lines.append(totalLine(listing.total, language));
    return listing;
}

QStringList browserLines(const QVector<BrowserLineFields> &groups, int language)
{
    const int threads = groups.size() > 4096 ? readerThreads() : 1;
    QVector<QStringList> chunks(threads);
    inParallel(threads, [&](int t) {
        const qsizetype from = groups.size() * t / threads;
        const qsizetype to = groups.size() * (t + 1) / threads;
        for (qsizetype i = from; i < to; ++i)
            chunks[t].append(browserLine(groups[i], language));
    });
    QStringList lines;
    lines.reserve(groups.size() + 2);
    for (const QStringList &chunk : chunks)
        lines.append(chunk);
    return lines;
}

Listing listIncoming(const store::Paths &paths, const Directory &directory, const QStringList &stockFiles,
                     const desk::Period &period, QChar mode, IncomingPrice price, int language)
{
    ListingBuilder builder(directory, language);
    const int priceItem = price == IncomingPrice::Purchase ? 5 : price == IncomingPrice::PriceList1 ? 6
                        : price == IncomingPrice::PriceList2                                      ? 7
                                                                                                  : 8;
    for (const QString &file : stockFiles) {
        const int warehouse = store::warehouseNumber(file);
        store::RawRecords raw(paths.stockFile(file));
        while (raw.next()) {
            if (!period.contains(raw.item(2)) || !raw.hasItems(store::kStockLotItems))
                continue;
            const double number = numberOfItem(raw.item(1));
            if (!store::isVisible(number, mode))
                continue;
            const store::Money amount = store::inMoneyFormat(
                store::amountOf(store::decimalOfItem(raw.item(priceItem)), store::decimalOfItem(raw.item(9))), language);
            builder.add(number, raw.item(2), codeOfItem(raw.item(0)), codeOfItem(raw.item(3)), warehouse, file, amount);
        }
        builder.flush(); // an invoice never runs on into another warehouse
        builder.noteMalformed(raw.firstMalformed());
    }
    return builder.finish();
}

QStringList taxInvoiceList(const store::Paths &paths, const Directory &directory, const desk::Period &period, QChar mode,
                           std::optional<store::Malformed> *malformed)
{
    QStringList lines;
    store::RawRecords raw(paths.journal());
    while (raw.next()) {
        if (!period.contains(raw.item(2)) || !raw.hasItems(store::kJournalLineItems))
            continue;
        const double number = numberOfItem(raw.item(1));
        if (!store::isVisible(number, mode))
            continue;
        const qint64 client = codeOfItem(raw.item(0));
        const qint64 basis = codeOfItem(raw.item(3));
        const int warehouse = int(codeOfItem(raw.item(5)));
        const QString line = cell(store::numberItem(number), 7) + u'|' + store::fileToWindow(store::fromCp1251(raw.item(2)))
            + u'|' + cell(directory.client(client), 24) + u'|' + cell(directory.basis(basis), 19) + u'|'
            + warehouseName(directory.warehouseFile(warehouse)) + QString(6, u' ') + store::cp1251Char(1)
            + store::numberItem(double(client)) + u',' + store::numberItem(double(basis)) + u','
            + store::numberItem(double(warehouse));
        if (lines.isEmpty() || lines.last() != line)
            lines.append(line);
    }
    if (malformed)
        *malformed = raw.firstMalformed();
    return lines;
}

namespace {

// The amount column (54-63, up to the next "|") of an invoice line.
store::Money amountColumn(QStringView line)
{
    if (line.size() < 54)
        return {};
    QStringView rest = line.mid(53);
    const qsizetype bar = rest.indexOf(u'|');
    return store::Money::fromValue(store::parseNumber(bar < 0 ? rest : rest.left(bar)));
}

} // namespace

bool removeFromView(QStringList &view, int row, int language)
{
    if (row < 0 || row >= view.size() - 1 || view[row].startsWith(QString(10, u'-')))
        return false;
    view.removeAt(row);
    store::Money total;
    for (int i = 0; i < view.size() - 1; ++i) {
        if (!isClosingLine(view[i]))
            total += amountColumn(view[i]);
    }
    view.last() = totalLine(total, language);
    return true;
}

std::optional<InvoiceKey> invoiceOfLine(QStringView line)
{
    const qsizetype tail = line.indexOf(store::cp1251Char(1));
    if (line.trimmed().isEmpty() || line.startsWith(QString(10, u'-')) || tail < 0 || line.size() < 18)
        return std::nullopt;
    InvoiceKey key;
    key.number = store::parseNumber(line.left(7));
    key.date = store::windowToFile(line.mid(8, 10));
    const QList<QStringView> codes = line.mid(tail + 1).split(u',');
    key.client = store::codeOf(store::parseNumber(codes.value(0)));
    key.basis = store::codeOf(store::parseNumber(codes.value(1)));
    key.warehouse = int(store::codeOf(store::parseNumber(codes.value(2))));
    return key;
}

} // namespace journals
