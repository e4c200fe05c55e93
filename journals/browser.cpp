#include "journals/browser.h"

#include "journals/parallel.h"
#include "journals/texts.h"
#include "store/codec.h"
#include "store/dates.h"
#include "store/goods.h"
#include "store/numbers.h"

#include <QVarLengthArray>
#include <algorithm>
#include <vector>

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

QString dashLine() { return QString(78, u'-'); }

QString totalLine(store::Money total, int language) { return store::formatMoney(total, language).rightJustified(63); }

bool isClosingLine(QStringView line) { return line.startsWith(QString(10, u'-')) || !line.contains(store::cp1251Char(1)); }

namespace {

// A list line built in one buffer and made a string once: 71 575 lines of
// "every invoice" cost one allocation each.
class LineText
{
public:
    void ascii(const char *chars, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            m_chars.append(char16_t(uchar(chars[i])));
    }
    void text(QStringView s) { m_chars.append(s.utf16(), s.size()); }
    void blanks(qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            m_chars.append(u' ');
    }
    void put(char16_t c) { m_chars.append(c); }
    // Left-justified in `width`, cut at it.
    void cell(QStringView s, qsizetype width)
    {
        text(s.left(width));
        blanks(width - std::min(width, s.size()));
    }
    void number(double value, qsizetype width = -1)
    {
        char chars[store::kNumberItemChars];
        const int n = store::numberItemChars(value, chars);
        if (width < 0) {
            ascii(chars, n);
            return;
        }
        ascii(chars, std::min<qsizetype>(n, width));
        blanks(width - std::min<qsizetype>(n, width));
    }
    // A raw mm-dd-yyyy date item as the window shows it (dd-mm-yyyy);
    // another text as it stands.
    void windowDate(QByteArrayView date)
    {
        auto decoded = [&](qsizetype from, qsizetype n) {
            for (qsizetype i = from; i < from + n; ++i)
                m_chars.append(store::cp1251Char(uchar(date[i])).unicode());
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
    // The codes after the character 1 that tell a line's invoice.
    void codes(qint64 client, qint64 basis, int warehouse)
    {
        put(store::cp1251Char(1).unicode());
        number(double(client));
        put(u',');
        number(double(basis));
        put(u',');
        number(double(warehouse));
    }
    QString string() const { return QString(reinterpret_cast<const QChar *>(m_chars.constData()), m_chars.size()); }

private:
    QVarLengthArray<char16_t, 256> m_chars;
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
    // A record of an invoice: the last group when it continues it, else a new one.
    void add(double number, QByteArrayView date, qint64 client, qint64 basis, int warehouse, store::Money amount)
    {
        total += amount;
        if (isLast(number, date, client, basis, warehouse)) {
            groups.back().amount += amount;
            return;
        }
        groups.push_back(InvoiceGroup{number, client, basis, warehouse, dates.size(), date.size(), amount});
        dates.append(date.data(), date.size());
    }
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

QString browserLine(const GroupedInvoices &part, const InvoiceGroup &g, const LineNames &names, int language)
{
    LineText line;
    line.number(g.number, 7);
    line.put(u'|');
    line.windowDate(part.dateOf(g));
    line.put(u'|');
    line.cell(names.client(g.client), 33);
    line.put(u'|');
    const QString amount = store::formatMoney(g.amount, language);
    line.blanks(10 - std::min<qsizetype>(10, amount.size()));
    line.text(amount);
    line.put(u'|');
    line.text(part.column.isNull() ? names.warehouse(g.warehouse) : QStringView(part.column));
    line.blanks(15);
    line.codes(g.client, g.basis, g.warehouse);
    return line.string();
}

// The lines of the parts' groups, in order, made side by side when there
// are many; with joinCuts an invoice that runs over the cut between two
// parts is one line.
QStringList browserLines(QVector<GroupedInvoices> &parts, bool joinCuts, const LineNames &names, int language)
{
    struct Span {
        const GroupedInvoices *part;
        qsizetype from;
        qsizetype at; // the first line's row
    };
    std::vector<Span> spans;
    InvoiceGroup *last = nullptr;
    const GroupedInvoices *lastPart = nullptr;
    qsizetype rows = 0;
    for (GroupedInvoices &part : parts) {
        qsizetype from = 0;
        if (joinCuts && last && !part.groups.empty()) {
            const InvoiceGroup &first = part.groups.front();
            if (lastPart->isLast(first.number, part.dateOf(first), first.client, first.basis, first.warehouse)) {
                last->amount += first.amount;
                from = 1;
            }
        }
        if (qsizetype(part.groups.size()) > from) {
            spans.push_back(Span{&part, from, rows});
            rows += qsizetype(part.groups.size()) - from;
            last = &part.groups.back();
            lastPart = &part;
        }
    }
    QStringList lines(rows);
    QString *out = lines.data();
    const int threads = rows > 4096 ? readerThreads() : 1;
    inParallel(threads, [&](int t) {
        const qsizetype begin = rows * t / threads;
        const qsizetype end = rows * (t + 1) / threads;
        for (const Span &span : spans) {
            const qsizetype count = qsizetype(span.part->groups.size()) - span.from;
            for (qsizetype row = std::max(begin, span.at); row < std::min(end, span.at + count); ++row)
                out[row] = browserLine(*span.part, span.part->groups[size_t(span.from + row - span.at)], names, language);
        }
    });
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
    listing.lines.append(dashLine());
    listing.lines.append(totalLine(listing.total, language));
    return listing;
}

} // namespace

Listing listOutgoing(const store::Paths &paths, const Directory &directory, const desk::Period &period, QChar mode,
                     int warehouseNumber, int language)
{
    QVector<qint64> linesPerPart;
    QVector<GroupedInvoices> parts = overRanges<GroupedInvoices>(paths.journal(), [&](store::RawRecords &raw, GroupedInvoices &part) {
        while (raw.next()) {
            const QByteArrayView date = raw.item(2);
            if (!period.contains(date) || !raw.hasItems(store::kJournalLineItems))
                continue;
            const double number = numberOfItem(raw.item(1));
            if (!store::isVisible(number, mode))
                continue;
            const int warehouse = int(codeOfItem(raw.item(5)));
            if (warehouseNumber != 0 && warehouse != warehouseNumber)
                continue;
            const store::Money amount = store::inMoneyFormat(
                store::amountOf(store::decimalOfItem(raw.item(6)), store::decimalOfItem(raw.item(7))), language);
            part.add(number, date, codeOfItem(raw.item(0)), codeOfItem(raw.item(3)), warehouse, amount);
        }
        part.malformed = raw.firstMalformed();
    }, &linesPerPart);
    // The journal's ranges cut it anywhere, through an invoice too.
    return listingOf(parts, true, linesPerPart, LineNames{directory, warehouseColumns(directory)}, language);
}

Listing listIncoming(const store::Paths &paths, const Directory &directory, const QStringList &stockFiles,
                     const desk::Period &period, QChar mode, IncomingPrice price, int language)
{
    const int priceItem = price == IncomingPrice::Purchase ? 5 : price == IncomingPrice::PriceList1 ? 6
                        : price == IncomingPrice::PriceList2                                      ? 7
                                                                                                  : 8;
    // One part per stock file: an invoice never runs on into another warehouse.
    QVector<GroupedInvoices> parts(stockFiles.size());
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
            const store::Money amount = store::inMoneyFormat(
                store::amountOf(store::decimalOfItem(raw.item(priceItem)), store::decimalOfItem(raw.item(9))), language);
            part.add(number, date, codeOfItem(raw.item(0)), codeOfItem(raw.item(3)), warehouse, amount);
        }
        part.malformed = raw.firstMalformed();
    }
    return listingOf(parts, false, {}, LineNames{directory, {}}, language);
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
