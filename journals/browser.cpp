#include "journals/browser.h"

#include "journals/parallel.h"
#include "journals/texts.h"
#include "sheets/write.h"
#include "store/codec.h"
#include "store/dates.h"
#include "store/goods.h"
#include "store/numbers.h"

#include <QVarLengthArray>
#include <algorithm>
#include <vector>

using desk::Text;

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
        return tx(language, Text::OutgoingInvoiceList);
    case BrowserMode::IncomingDuplicate:
        return tx(language, Text::IncomingInvoiceList);
    case BrowserMode::EditOutgoing:
        return tx(language, Text::InvoiceList) + QStringLiteral(" (") + tx(language, Text::Outgoing) + u')';
    case BrowserMode::EditIncoming:
        return tx(language, Text::InvoiceList) + QStringLiteral(" (") + tx(language, Text::Incoming) + u')';
    case BrowserMode::TaxInvoice:
        return tx(language, Text::TaxInvoiceList);
    }
    return {};
}

namespace {

QString cell(const QString &text, int width) { return text.leftJustified(width, u' ', true); }

} // namespace

QString browserHeader(BrowserMode mode, int language)
{
    if (mode == BrowserMode::TaxInvoice)
        return QStringLiteral("  №№   |") + cell(tx(language, Text::Date), 10) + u'|' + cell(tx(language, Text::Buyer), 24) + u'|'
            + cell(tx(language, Text::Basis), 19) + u'|' + tx(language, Text::FromWarehouse);
    const bool outgoing = listsOutgoing(mode);
    return QStringLiteral("  №№   |") + cell(tx(language, Text::Date), 10) + u'|' + cell(tx(language, outgoing ? Text::Client : Text::Supplier), 33)
        + u'|' + cell(tx(language, Text::Sum), 10) + u'|' + tx(language, outgoing ? Text::FromWarehouse : Text::ToWarehouse);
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

QString dashLine() { return QString(78, u'-'); }

QString totalLine(store::Money total, int language) { return store::formatMoney(total, language).rightJustified(63); }


namespace {

// A list line written straight into its string, whose length is known
// before: 71 575 lines of "every invoice" cost one allocation each.
class LineText
{
public:
    explicit LineText(qsizetype length) : m_text(length, Qt::Uninitialized), m_at(m_text.data()) {}

    void put(char16_t c) { *m_at++ = QChar(c); }
    void ascii(const char *chars, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            put(char16_t(uchar(chars[i])));
    }
    void text(QStringView s)
    {
        std::copy(s.begin(), s.end(), m_at);
        m_at += s.size();
    }
    void blanks(qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            put(u' ');
    }
    // Left-justified in `width`, cut at it.
    void cell(QStringView s, qsizetype width)
    {
        text(s.left(width));
        blanks(width - std::min(width, s.size()));
    }
    // A raw mm-dd-yyyy date item as the window shows it (dd-mm-yyyy);
    // another text as it stands. As many characters as the item has bytes.
    void windowDate(QByteArrayView date)
    {
        auto decoded = [&](qsizetype from, qsizetype n) {
            for (qsizetype i = from; i < from + n; ++i) {
                const uchar c = uchar(date[i]);
                put(c < 0x80 ? char16_t(c) : store::cp1251Char(c).unicode());
            }
        };
        if (date.size() < 6 || date[2] != '-' || date[5] != '-') {
            decoded(0, date.size());
            return;
        }
        decoded(3, 2);
        put(u'-');
        decoded(0, 2);
        decoded(5, date.size() - 5);
    }
    QString take()
    {
        m_text.truncate(m_at - m_text.data());
        return std::move(m_text);
    }

private:
    QString m_text;
    QChar *m_at;
};

// A number item's characters, made before the line's length is known.
struct NumberChars {
    explicit NumberChars(double value) : size(store::numberItemChars(value, chars)) {}
    char chars[store::kNumberItemChars];
    int size;
};

// One invoice of a listing as a scan gathers it: codes, the date's bytes in
// the scan's own text and the amount; names are looked up when the line is made.
struct InvoiceGroup {
    double number = 0;
    qint64 client = 0;
    qint64 basis = 0;
    int warehouse = 0;
    qsizetype dateAt = 0;
    qsizetype dateSize = 0;
    store::Money amount;
};

struct GroupedInvoices {
    std::vector<InvoiceGroup> groups;
    QByteArray dates;
    QString column; // the warehouse column of every group, when one file gave them
    QVector<InvoiceLine> innerLines; // the lines of the groups but the first and the last
    store::Money total;
    std::optional<store::Malformed> malformed;

    QByteArrayView dateOf(const InvoiceGroup &g) const { return QByteArrayView(dates).sliced(g.dateAt, g.dateSize); }
    bool isLast(double number, QByteArrayView date, qint64 client, qint64 basis, int warehouse) const
    {
        if (groups.empty())
            return false;
        const InvoiceGroup &g = groups.back();
        return g.number == number && g.client == client && g.basis == basis && g.warehouse == warehouse
            && dateOf(g) == date;
    }
    // A record of an invoice: the last group when it continues it, else a
    // new one (true then).
    bool add(double number, QByteArrayView date, qint64 client, qint64 basis, int warehouse, store::Money amount)
    {
        total += amount;
        if (isLast(number, date, client, basis, warehouse)) {
            groups.back().amount += amount;
            return false;
        }
        groups.push_back(InvoiceGroup{number, client, basis, warehouse, dates.size(), date.size(), amount});
        dates.append(date.data(), date.size());
        return true;
    }
    void addToLast(store::Money amount)
    {
        total += amount;
        groups.back().amount += amount;
    }
};

// The bytes of items 0..3 and 5 of a journal line (client, number, date,
// basis; warehouse): a line that repeats those of the line that opened the
// last group is of its invoice, and only its amount needs reading.
class InvoiceBytes
{
public:
    bool repeatedBy(store::RawRecords &raw) const { return same(headOf(raw), m_head) && same(raw.item(5), m_warehouse); }
    void takeFrom(store::RawRecords &raw)
    {
        copy(headOf(raw), m_head);
        copy(raw.item(5), m_warehouse);
    }

private:
    static QByteArrayView headOf(store::RawRecords &raw)
    {
        const QByteArrayView basis = raw.item(3);
        return raw.line().first(basis.data() + basis.size() - raw.line().data());
    }
    static bool same(QByteArrayView a, QByteArrayView b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    static void copy(QByteArrayView from, QByteArray &to)
    {
        to.resize(from.size()); // the buffer stays once large enough
        std::copy(from.begin(), from.end(), to.data());
    }

    QByteArray m_head;
    QByteArray m_warehouse;
};

// The names a listing line shows: the client's, and the warehouse column.
struct LineNames {
    const Directory &directory;
    QHash<int, QString> warehouses; // WarehouseNumber -> the column's text

    QStringView client(qint64 code) const
    {
        const auto found = directory.clients.constFind(code);
        return found == directory.clients.cend() ? QStringView() : QStringView(*found);
    }
    QStringView warehouse(int number) const
    {
        const auto found = warehouses.constFind(number);
        return found == warehouses.cend() ? QStringView() : QStringView(*found);
    }
};

// Whether the language's money format rounds every amount to whole units.
bool roundsToWholeUnits(int language) { return !store::moneyPattern(language).contains(u'.'); }

// quantity x price of a record in the money format (roundingLanguage -1:
// one that keeps kopecks).
store::Money lineAmount(QByteArrayView quantity, QByteArrayView price, int roundingLanguage)
{
    const store::Money amount = store::amountOf(store::decimalOfItem(quantity), store::decimalOfItem(price));
    return roundingLanguage < 0 ? amount : store::inMoneyFormat(amount, roundingLanguage);
}

// The outgoing listing's columns: a warehouse by its name before the ".".
QHash<int, QString> warehouseColumns(const Directory &directory)
{
    QHash<int, QString> names;
    for (const QString &file : directory.warehouseFiles) {
        const int number = store::warehouseNumber(file);
        if (!names.contains(number))
            names.insert(number, warehouseName(file));
    }
    return names;
}

InvoiceLine browserLine(const GroupedInvoices &part, const InvoiceGroup &g, const LineNames &names, int language)
{
    const NumberChars number(g.number);
    const QString amount = store::formatMoney(g.amount, language);
    const QByteArrayView date = part.dateOf(g);
    const QStringView column = part.column.isNull() ? names.warehouse(g.warehouse) : QStringView(part.column);
    constexpr qsizetype kNumberCell = 7, kNameCell = 33, kAmountCell = 10, kAfterColumn = 15;
    LineText line(kNumberCell + 1 + date.size() + 1 + kNameCell + 1 + std::max(kAmountCell, amount.size()) + 1
                  + column.size() + kAfterColumn);
    line.ascii(number.chars, std::min<qsizetype>(number.size, kNumberCell));
    line.blanks(kNumberCell - std::min<qsizetype>(number.size, kNumberCell));
    line.put(u'|');
    line.windowDate(date);
    line.put(u'|');
    line.cell(names.client(g.client), kNameCell);
    line.put(u'|');
    line.blanks(kAmountCell - std::min(kAmountCell, amount.size()));
    line.text(amount);
    line.put(u'|');
    line.text(column);
    line.blanks(kAfterColumn);
    return {line.take(), InvoiceKey{g.number, store::fromCp1251(date), g.client, g.basis, g.warehouse, g.amount}};
}

// The lines of a part's groups but its first and last: those may belong to
// an invoice that runs over the cut to the part before or after.
void writeInnerLines(GroupedInvoices &part, const LineNames &names, int language)
{
    const qsizetype n = qsizetype(part.groups.size());
    part.innerLines.reserve(std::max<qsizetype>(n - 2, 0));
    for (qsizetype i = 1; i + 1 < n; ++i)
        part.innerLines.append(browserLine(part, part.groups[size_t(i)], names, language));
}

// The parts' lines in order; with joinCuts an invoice that runs over the
// cut between two parts is one line.
QVector<InvoiceLine> browserLines(QVector<GroupedInvoices> &parts, bool joinCuts, const LineNames &names, int language)
{
    QVector<InvoiceLine> lines;
    qsizetype rows = 0;
    for (const GroupedInvoices &part : parts)
        rows += qsizetype(part.groups.size());
    lines.reserve(rows + 2);
    // The last group seen, whose line waits for the parts after it.
    GroupedInvoices *pendingPart = nullptr;
    InvoiceGroup *pending = nullptr;
    auto flush = [&] {
        if (pending)
            lines.append(browserLine(*pendingPart, *pending, names, language));
        pending = nullptr;
    };
    for (GroupedInvoices &part : parts) {
        if (part.groups.empty())
            continue;
        InvoiceGroup &first = part.groups.front();
        const bool joined = joinCuts && pending
            && pendingPart->isLast(first.number, part.dateOf(first), first.client, first.basis, first.warehouse);
        if (joined)
            pending->amount += first.amount;
        if (part.groups.size() == 1) {
            if (!joined) {
                flush();
                pending = &first;
                pendingPart = &part;
            }
            continue;
        }
        flush();
        if (!joined)
            lines.append(browserLine(part, first, names, language));
        lines.append(std::move(part.innerLines));
        pending = &part.groups.back();
        pendingPart = &part;
    }
    flush();
    return lines;
}

Listing listingOf(QVector<GroupedInvoices> &parts, bool joinCuts, const QVector<qint64> &linesPerPart,
                  const LineNames &names, int language)
{
    Listing listing;
    qint64 linesBefore = 0;
    for (int i = 0; i < parts.size(); ++i) {
        listing.total += parts[i].total;
        if (!listing.malformed)
            listing.malformed = store::inWholeFile(parts[i].malformed, linesBefore);
        linesBefore += linesPerPart.value(i);
    }
    listing.lines = browserLines(parts, joinCuts, names, language);
    listing.lines.append({dashLine(), std::nullopt});
    listing.lines.append({totalLine(listing.total, language), std::nullopt});
    return listing;
}

} // namespace

Listing listOutgoing(const store::Paths &paths, const Directory &directory, const desk::Period &period, QChar mode,
                     int warehouseNumber, int language)
{
    const LineNames names{directory, warehouseColumns(directory)};
    const bool everyDate = period.all();
    const bool wholeUnits = roundsToWholeUnits(language);
    QVector<qint64> linesPerPart;
    QVector<GroupedInvoices> parts = overRanges<GroupedInvoices>(paths.journal(), [&](store::RawRecords &raw, GroupedInvoices &part) {
        InvoiceBytes opened; // of the line that opened the last group
        while (raw.next()) {
            if (!part.groups.empty() && raw.itemCount() == store::kJournalLineItems && opened.repeatedBy(raw)) {
                part.addToLast(lineAmount(raw.item(6), raw.item(7), wholeUnits ? language : -1));
                continue;
            }
            const QByteArrayView date = raw.item(2);
            if ((!everyDate && !period.contains(date)) || !raw.hasItems(store::kJournalLineItems))
                continue;
            const double number = numberOfItem(raw.item(1));
            if (!store::isVisible(number, mode))
                continue;
            const int warehouse = int(codeOfItem(raw.item(5)));
            if (warehouseNumber != 0 && warehouse != warehouseNumber)
                continue;
            const store::Money amount =
                lineAmount(raw.item(6), raw.item(7), wholeUnits ? language : -1);
            if (part.add(number, date, codeOfItem(raw.item(0)), codeOfItem(raw.item(3)), warehouse, amount))
                opened.takeFrom(raw);
        }
        part.malformed = raw.firstMalformed();
        writeInnerLines(part, names, language);
    }, &linesPerPart);
    // The journal's ranges cut it anywhere, through an invoice too.
    return listingOf(parts, true, linesPerPart, names, language);
}

Listing listIncoming(const store::Paths &paths, const Directory &directory, const QStringList &stockFiles,
                     const desk::Period &period, QChar mode, IncomingPrice price, int language)
{
    const int priceItem = price == IncomingPrice::Purchase ? 5 : price == IncomingPrice::PriceList1 ? 6
                        : price == IncomingPrice::PriceList2                                      ? 7
                                                                                                  : 8;
    const bool wholeUnits = roundsToWholeUnits(language);
    // One part per stock file: an invoice never runs on into another warehouse.
    QVector<GroupedInvoices> parts(stockFiles.size());
    const LineNames names{directory, {}};
    for (int i = 0; i < stockFiles.size(); ++i) {
        const QString &file = stockFiles[i];
        const int warehouse = store::warehouseNumber(file);
        GroupedInvoices &part = parts[i];
        part.column = file;
        store::RawRecords raw(paths.stockFile(file));
        while (raw.next()) {
            const QByteArrayView date = raw.item(2);
            if (!period.contains(date) || !raw.hasItems(store::kStockLotItems))
                continue;
            const double number = numberOfItem(raw.item(1));
            if (!store::isVisible(number, mode))
                continue;
            const store::Money amount =
                lineAmount(raw.item(priceItem), raw.item(9), wholeUnits ? language : -1);
            part.add(number, date, codeOfItem(raw.item(0)), codeOfItem(raw.item(3)), warehouse, amount);
        }
        part.malformed = raw.firstMalformed();
        writeInnerLines(part, names, language);
    }
    return listingOf(parts, false, {}, names, language);
}

QVector<InvoiceLine> taxInvoiceList(const store::Paths &paths, const Directory &directory, const desk::Period &period,
                                    QChar mode, std::optional<store::Malformed> *malformed)
{
    QVector<InvoiceLine> lines;
    store::RawRecords raw(paths.journal());
    while (raw.next()) {
        if (!period.contains(raw.item(2)) || !raw.hasItems(store::kJournalLineItems))
            continue;
        const double number = numberOfItem(raw.item(1));
        if (!store::isVisible(number, mode))
            continue;
        const QString date = store::fromCp1251(raw.item(2));
        const InvoiceKey key{number, date, codeOfItem(raw.item(0)), codeOfItem(raw.item(3)),
                             int(codeOfItem(raw.item(5)))};
        if (!lines.isEmpty() && lines.last().key == key)
            continue;
        lines.append({cell(store::numberItem(number), 7) + u'|' + store::fileToWindow(date) + u'|'
                          + cell(directory.client(key.client), 24) + u'|' + cell(directory.basis(key.basis), 19) + u'|'
                          + warehouseName(directory.warehouseFile(key.warehouse)) + QString(6, u' '),
                      key});
    }
    if (malformed)
        *malformed = raw.firstMalformed();
    return lines;
}

bool removeFromView(QVector<InvoiceLine> &view, int row, int language)
{
    if (row < 0 || row >= view.size() - 1 || view[row].text.startsWith(QString(10, u'-')))
        return false;
    view.removeAt(row);
    if (view.last().key)
        return true; // the list of tax invoices has no total line
    store::Money total;
    for (int i = 0; i < view.size() - 1; ++i) {
        if (view[i].key)
            total += view[i].key->amount;
    }
    view.last().text = totalLine(total, language);
    return true;
}

QString periodText(const desk::Period &period, int language)
{
    if (!period.fullDate.isEmpty())
        return store::fileToWindow(period.fullDate);
    const int month = period.month.toInt();
    if (month < 1 || month > 12)
        return {};
    return tx(language, desk::monthName(month)) + u' ' + period.year;
}

sheets::Table browserTable(BrowserMode mode, const QVector<InvoiceLine> &view, const Directory &directory,
                           const QString &period, int language)
{
    using sheets::Cell;
    using sheets::Kind;
    const bool taxInvoices = mode == BrowserMode::TaxInvoice;
    const bool outgoing = listsOutgoing(mode);
    sheets::Table t;
    t.title = browserCaption(mode, language);
    t.period = period;
    t.columns = {{QStringLiteral("№№"), Kind::Text}, {tx(language, Text::Date), Kind::Date}};
    if (taxInvoices)
        t.columns << sheets::Column{tx(language, Text::Buyer), Kind::Text} << sheets::Column{tx(language, Text::Basis), Kind::Text};
    else
        t.columns << sheets::Column{tx(language, outgoing ? Text::Client : Text::Supplier), Kind::Text}
                  << sheets::Column{tx(language, Text::Sum), Kind::Money};
    t.columns << sheets::Column{tx(language, outgoing ? Text::FromWarehouse : Text::ToWarehouse), Kind::Text};
    store::Money total;
    for (const InvoiceLine &line : view) {
        if (!line.key)
            continue;
        const InvoiceKey &k = *line.key;
        sheets::Row row{Cell::ofNumber(k.number), sheets::fileDateCell(k.date), Cell::ofText(directory.client(k.client))};
        row << (taxInvoices ? Cell::ofText(directory.basis(k.basis)) : Cell::ofMoney(k.amount));
        // An incoming list names the stock file, an outgoing one the warehouse.
        const QString file = directory.warehouseFile(k.warehouse);
        row << Cell::ofText(outgoing ? warehouseName(file) : file);
        t.rows << row;
        total += k.amount;
    }
    // The list of tax invoices has no total line.
    if (!taxInvoices && !view.isEmpty() && !view.last().key) {
        sheets::Row row(t.columns.size());
        row[2] = Cell::ofText(tx(language, Text::Total));
        row[3] = Cell::columnSum(total.value());
        t.totals << row;
    }
    return t;
}

} // namespace journals
