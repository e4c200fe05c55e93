#include "reports/movement.h"

#include "sheets/write.h"
#include "store/dates.h"
#include "store/journal.h"
#include "store/numbers.h"
#include "store/stock.h"

using desk::Text;

namespace reports {

QString warehouseName(const QString &stockFile)
{
    const qsizetype dot = stockFile.lastIndexOf(u'.');
    return dot < 0 ? stockFile : stockFile.left(dot);
}

QString settlementShown(QStringView settled)
{
    if (settled.size() > 2 && settled[2] == u'-')
        return store::swapDayMonth(settled);
    return settled.toString();
}

namespace {

QString ruleA() { return repeated(u'-', 73) + u'+'; }
QString ruleB()
{
    return repeated(u'-', 7) + u'+' + repeated(u'-', 10) + u'+' + repeated(u'-', 32) + u'+' + repeated(u'-', 10) + u'+'
           + repeated(u'-', 10) + u'|';
}

// A total line: the front of the template, then the amount ending in column `end`.
QString totalLine(const QString &tail, const QString &amount, int end)
{
    const QString templ = repeated(u' ', 7) + u'|' + repeated(u' ', 10) + u'|' + tail;
    return cell(templ, qMax(0, end - int(amount.size()))) + amount;
}

// What the report keeps of one goods in one warehouse.
struct GoodsValues {
    double client = -1; // -1: the client delivered none of it
    double lastPurchase = 0;
};

struct Table {
    int count = 0;
    store::Money value, paid, sold;
    QString prefix;
    store::Money docSum, docPaid, docSold;
};

struct Running {
    store::Money incoming, incomingPaid, sold, outgoing, outgoingPaid;
};

bool settledValue(QStringView settled) { return store::parseNumber(settled) != 0; }

// A settlement item as a row shows it: a date day first, "0" and "-1" as they are.
QString settlementText(const sheets::Cell &c)
{
    return c.holds == sheets::Cell::Holds::Date ? store::windowDate(c.date) : settlementShown(c.text);
}

enum ClientColumn { kClientWarehouse, kClientSection, kClientNumber, kClientDate, kClientName, kClientSum, kClientPaid,
                    kClientSold, kClientReal, kClientLeft, kClientPrice, kClientColumnCount };

// The journal first, then the stock files (a damaged file is named in that order).
QVector<ScanFile> journalThenStock(const ReportSession &s, const QStringList &stockFiles)
{
    return QVector<ScanFile>{{s.paths.journal(), store::kJournalLineItems}} + stockScan(s, stockFiles);
}

} // namespace

sheets::Table clientMovementTable(const ReportSession &s, qint64 client, const Period &period)
{
    const int lang = s.language;
    const Directory clients = readClients(s);
    const Directory bases = readBases(s);
    const QString name = clients.nameOf(client);
    const auto add = [&](store::Money &sum, store::Money x) { sum = inMoneyFormat(sum + x, lang); };

    sheets::Table t;
    t.title = s.tt(Text::ClientWorkLabel) + name;
    t.period = period.shown();
    t.columns = {{s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment), sheets::Kind::Text},
                 {QString(), sheets::Kind::Text},
                 {QStringLiteral("№№"), sheets::Kind::Text},
                 {s.tt(Text::Date), sheets::Kind::Date},
                 {s.tt(Text::Basis) + u" / " + s.tt(Text::Name), sheets::Kind::Text},
                 {s.tt(Text::Sum), sheets::Kind::Money},
                 {s.tt(Text::Paid), sheets::Kind::Money},
                 {s.tt(Text::Sold), sheets::Kind::Money},
                 {s.tt(Text::Real) + u' ' + s.tt(Text::RemainderLower), sheets::Kind::Quantity},
                 {s.tt(Text::Remainder) + u' ' + s.tt(Text::SuppliesLower) + s.tt(Text::ClientFragment), sheets::Kind::Quantity},
                 {s.tt(Text::Last) + u' ' + s.tt(Text::PurchasePriceShort), sheets::Kind::Money}};

    // The journal's lines of the client, read once for every warehouse.
    struct Issue {
        int warehouse;
        double number;
        QString date;
        qint64 basis;
        store::Money value;
        bool settled;
        QString settledItem;
        double paid;
    };
    // A lot of the client in the period, as the incoming part shows it.
    struct ClientLot {
        qint64 goods;
        double docNumber;
        QString date;
        qint64 basis;
        double received, remaining, purchase;
        QString settled;
        store::Decimal paid;
    };
    // What a piece of a stock file or of the journal gives.
    struct Piece {
        ByCode<store::Quantity> real; // the remaining of every visible lot, by goods
        QVector<ClientLot> lots;
        QVector<Issue> issues;
    };
    const QStringList stockFiles = store::warehouseFiles(s.paths);
    const QVector<QVector<Piece>> pieces =
        scanInParts<Piece>(s, journalThenStock(s, stockFiles), [&](int file, Piece &piece, Record &r) {
        if (file == 0) {
            if (r.code(store::kLineClient) != client || !period.containsKey(r.dateKey(store::kLineDate)))
                return;
            const double number = r.number(store::kLineNumber);
            if (!store::isVisible(number, s.numberingMode))
                return;
            piece.issues.append({int(r.number(store::kLineWarehouse)), number, r.string(store::kLineDate),
                                 r.code(store::kLineBasis),
                                 lineAmount(r.decimal(store::kLineQuantity), r.decimal(store::kLinePrice), lang),
                                 settledValue(r.string(store::kLineSettled)), r.string(store::kLineSettled),
                                 r.number(store::kLinePaid)});
            return;
        }
        const double docNumber = r.number(store::kLotNumber);
        if (!store::isVisible(docNumber, s.numberingMode))
            return;
        const double received = r.number(store::kLotReceived);
        const double remaining = r.number(store::kLotRemaining);
        const qint64 goods = r.code(store::kLotGoods);
        piece.real[goods] += store::Quantity::fromValue(remaining);
        if (r.code(store::kLotSupplier) != client || !period.containsKey(r.dateKey(store::kLotDate)))
            return;
        piece.lots.append({goods, docNumber, r.string(store::kLotDate), r.code(store::kLotBasis), received, remaining,
                           r.number(store::kLotPurchase), r.string(store::kLotSettled), r.decimal(store::kLotPaid)});
    });
    QVector<Issue> issues;
    for (const Piece &piece : pieces[0])
        issues += piece.issues;

    for (qsizetype f = 0; f < stockFiles.size(); ++f) {
        const QString &file = stockFiles[f];
        const QString wname = warehouseName(file);
        const int number = store::warehouseNumber(file);
        ByCode<store::Quantity> real;
        for (const Piece &piece : pieces[f + 1])
            real.join(piece.real, [](store::Quantity &mine, store::Quantity theirs) { mine += theirs; });
        QHash<qint64, GoodsValues> goods;
        Running run;
        const auto row = [&](Text section) {
            sheets::Row r(kClientColumnCount);
            r[kClientWarehouse] = sheets::Cell::ofText(wname);
            r[kClientSection] = sheets::Cell::ofText(s.tt(section));
            return r;
        };

        // Incoming part: one row a document (its lots stand together).
        Table in;
        QVector<sheets::Row> inRows;
        for (const Piece &piece : pieces[f + 1]) {
            for (const ClientLot &lot : piece.lots) {
                GoodsValues &g = goods[lot.goods];
                g.client = (g.client < 0 ? 0 : g.client) + lot.remaining;
                g.lastPurchase = lot.purchase;
                const store::Money value = lineAmount(lot.received, lot.purchase, lang);
                const store::Money sold = lineAmount(lot.purchase, store::quantityDifference(lot.received, lot.remaining), lang);
                const bool settled = settledValue(lot.settled);
                const store::Money itemPaid = moneyOf(lot.paid, lang);
                add(in.sold, sold);
                add(run.sold, sold);
                add(in.value, value);
                add(run.incoming, value);
                add(in.paid, settled ? value : itemPaid);
                add(run.incomingPaid, settled ? value : itemPaid);
                const QString basis = bases.nameOf(lot.basis);
                const QString prefix = padded(numberForm(lot.docNumber), 7) + u'|' + store::fileToWindow(lot.date) + u'|'
                                       + cell(basis, 21) + u'|';
                if (in.count == 0 || prefix != in.prefix) {
                    ++in.count;
                    in.prefix = prefix;
                    in.docSum = value;
                    in.docPaid = itemPaid;
                    in.docSold = sold;
                    inRows << row(Text::Receipt);
                    inRows.last()[kClientNumber] = sheets::Cell::ofNumber(lot.docNumber);
                    inRows.last()[kClientDate] = sheets::fileDateCell(lot.date);
                    inRows.last()[kClientName] = sheets::Cell::ofText(basis);
                } else {
                    add(in.docSum, value);
                    add(in.docSold, sold);
                }
                // The document shows what its last lot says of its settlement.
                sheets::Row &doc = inRows.last();
                doc[kClientSum] = sheets::Cell::ofMoney(in.docSum);
                doc[kClientPaid] = settled ? sheets::fileDateCell(lot.settled) : sheets::Cell::ofMoney(in.docPaid);
                doc[kClientSold] = sheets::Cell::ofMoney(in.docSold);
            }
        }
        if (in.count > 0) {
            t.rows += inRows;
            for (const store::GoodsRecord &g : s.goodsTable().rows) {
                const auto v = goods.constFind(g.code);
                if (v == goods.constEnd() || v->client < 0)
                    continue;
                sheets::Row r = row(Text::QuantityLeftInStock);
                r[kClientName] = sheets::Cell::ofText(g.name);
                r[kClientReal] = sheets::Cell::ofNumber(real.value(g.code).value());
                r[kClientLeft] = sheets::Cell::ofNumber(v->client);
                r[kClientPrice] = sheets::Cell::ofMoney(moneyOf(v->lastPurchase, lang));
                t.rows << r;
            }
            sheets::Row total = row(Text::Receipt);
            total[kClientName] = sheets::Cell::ofText(s.tt(Text::Total));
            total[kClientSum] = sheets::Cell::ofMoney(in.value);
            total[kClientPaid] = sheets::Cell::ofMoney(in.paid);
            total[kClientSold] = sheets::Cell::ofMoney(in.sold);
            t.totals << total;
        }

        // Outgoing part: one row an invoice.
        Table outTable;
        QVector<sheets::Row> outRows;
        for (const Issue &line : std::as_const(issues)) {
            if (line.warehouse != number)
                continue;
            add(outTable.value, line.value);
            add(run.outgoing, line.value);
            const store::Money itemPaid = moneyOf(line.paid, lang);
            add(outTable.paid, line.settled ? line.value : itemPaid);
            add(run.outgoingPaid, line.settled ? line.value : itemPaid);
            const QString basis = bases.nameOf(line.basis);
            const QString prefix = padded(numberForm(line.number), 7) + u'|' + store::fileToWindow(line.date) + u'|'
                                   + cell(basis, 32) + u'|';
            if (outTable.count == 0 || prefix != outTable.prefix) {
                ++outTable.count;
                outTable.prefix = prefix;
                outTable.docSum = line.value;
                outTable.docPaid = itemPaid;
                outRows << row(Text::Issue);
                outRows.last()[kClientNumber] = sheets::Cell::ofNumber(line.number);
                outRows.last()[kClientDate] = sheets::fileDateCell(line.date);
                outRows.last()[kClientName] = sheets::Cell::ofText(basis);
            } else {
                add(outTable.docSum, line.value);
            }
            sheets::Row &doc = outRows.last();
            doc[kClientSum] = sheets::Cell::ofMoney(outTable.docSum);
            doc[kClientPaid] = line.settled ? sheets::fileDateCell(line.settledItem) : sheets::Cell::ofMoney(outTable.docPaid);
        }
        if (outTable.count > 0) {
            t.rows += outRows;
            sheets::Row total = row(Text::Issue);
            total[kClientName] = sheets::Cell::ofText(s.tt(Text::Total));
            total[kClientSum] = sheets::Cell::ofMoney(outTable.value);
            total[kClientPaid] = sheets::Cell::ofMoney(outTable.paid);
            t.totals << total;
        }

        if (in.count == 0 && outTable.count == 0)
            continue;
        // The summary, figure by figure in the order it prints them.
        const auto summary = [&](const QString &what, sheets::Cell figure, ClientColumn column) {
            sheets::Row r = row(Text::Total);
            r[kClientSection] = sheets::Cell::ofText(s.tt(Text::Total) + s.tt(Text::ForPeriodFragment) + u": " + what);
            r[column] = figure;
            t.totals << r;
        };
        const QString supplies = s.tt(Text::Supplies) + u": ", purchases = s.tt(Text::Purchases) + u": ";
        summary(s.tt(Text::DealCount), sheets::Cell::ofNumber(in.count + outTable.count), kClientNumber);
        summary(s.tt(Text::Supplies), sheets::Cell::ofNumber(in.count), kClientNumber);
        summary(s.tt(Text::Purchases), sheets::Cell::ofNumber(outTable.count), kClientNumber);
        summary(supplies + s.tt(Text::ForAmount), sheets::Cell::ofMoney(run.incoming), kClientSum);
        summary(purchases + s.tt(Text::ForAmount), sheets::Cell::ofMoney(run.outgoing), kClientSum);
        summary(supplies + s.tt(Text::OfWhichPaid), sheets::Cell::ofMoney(run.incomingPaid), kClientSum);
        summary(purchases + s.tt(Text::OfWhichPaid), sheets::Cell::ofMoney(run.outgoingPaid), kClientSum);
        summary(supplies + s.tt(Text::Remainder), sheets::Cell::ofMoney(run.incoming - run.incomingPaid), kClientSum);
        summary(purchases + s.tt(Text::Remainder), sheets::Cell::ofMoney(run.outgoing - run.outgoingPaid), kClientSum);
        summary(s.tt(Text::OfWhichSold), sheets::Cell::ofMoney(run.sold), kClientSum);
    }
    return t;
}

QStringList clientMovementText(const ReportSession &s, const sheets::Table &t)
{
    const int lang = s.language;
    const auto money = [&](const sheets::Cell &c) { return moneyText(store::Money::fromValue(c.number), lang); };
    const QString name = t.title.mid(s.tt(Text::ClientWorkLabel).size());
    QStringList out;
    out << cell(s.tt(Text::ClientWorkLabel), 19) + u':' + name.left(55) << repeated(u' ', 19) + name.mid(55) << repeated(u'-', 78);
    const QString summaryWord = s.tt(Text::Total) + s.tt(Text::ForPeriodFragment);
    const auto inSummary = [&](const sheets::Row &r) { return r[kClientSection].text.startsWith(summaryWord + u": "); };
    QStringList warehouses;
    for (const sheets::Row &r : t.totals)
        if (inSummary(r) && !warehouses.contains(r[kClientWarehouse].text))
            warehouses << r[kClientWarehouse].text;
    const auto of = [](const QVector<sheets::Row> &rows, const QString &wname, const QString &section) {
        QVector<sheets::Row> found;
        for (const sheets::Row &r : rows)
            if (r[kClientWarehouse].text == wname && r[kClientSection].text == section)
                found << r;
        return found;
    };
    // A paid cell: the amount, or the settlement's date or mark.
    const auto paid = [&](const sheets::Cell &c, bool asMoney) -> QString {
        if (c.holds == sheets::Cell::Holds::Number)
            return rightAligned(asMoney ? money(c) : numberForm(c.number), 10);
        return cell(settlementText(c), 10);
    };
    const auto prefix = [](const sheets::Row &r, int width) -> QString {
        return padded(numberForm(r[kClientNumber].number), 7) + u'|' + shownDate(r[kClientDate]) + u'|' + cell(r[kClientName].text, width)
               + u'|';
    };
    for (const QString &wname : std::as_const(warehouses)) {
        const QVector<sheets::Row> inRows = of(t.rows, wname, s.tt(Text::Receipt));
        if (!inRows.isEmpty()) {
            out << repeated(u'=', 77) << s.tt(Text::Data) + s.tt(Text::ByReceiptFragment) + u" : " + wname << ruleA()
                << u"  №№   |" + cell(s.tt(Text::Date), 10) + u'|' + cell(s.tt(Text::Basis), 21) + u'|' + cell(s.tt(Text::Sum), 10) + u'|'
                       + cell(s.tt(Text::Paid), 10) + u'|' + cell(s.tt(Text::Sold), 10) + u'|'
                << ruleB();
            for (const sheets::Row &r : inRows)
                out << prefix(r, 21) + rightAligned(money(r[kClientSum]), 10) + u'|' + paid(r[kClientPaid], true) + u'|'
                           + rightAligned(money(r[kClientSold]), 10) + u'|';
            const sheets::Row total = of(t.totals, wname, s.tt(Text::Receipt)).value(0);
            const QString valueTail = cell(s.tt(Text::Total), 12) + u':' + repeated(u' ', 30) + u'|' + repeated(u' ', 10) + u'|';
            const QString paidTail = repeated(u' ', 43) + u'|' + repeated(u' ', 10) + u'|';
            const QString soldTail = repeated(u' ', 56) + u'|' + repeated(u' ', 10) + u'|';
            out << ruleB() << totalLine(valueTail, money(total[kClientSum]), 51) << totalLine(paidTail, money(total[kClientPaid]), 62)
                << totalLine(soldTail, money(total[kClientSold]), 73) << ruleA() << u" "_qs << s.tt(Text::QuantityLeftInStock);
            const QString ruleC = repeated(u'-', 40) + u'+' + repeated(u'-', 10) + u'+' + repeated(u'-', 10) + u'+'
                                  + repeated(u'-', 12) + u'+';
            out << ruleC
                << cell(s.tt(Text::Name), 40) + u'|' + cell(s.tt(Text::Real), 10) + u'|' + cell(s.tt(Text::Remainder), 10) + u'|'
                       + cell(s.tt(Text::Last), 12) + u'|'
                << repeated(u' ', 40) + u'|' + cell(s.tt(Text::RemainderLower), 10) + u'|' + cell(s.tt(Text::SuppliesLower), 10) + u'|'
                       + cell(s.tt(Text::PurchasePriceShort), 12) + u'|'
                << repeated(u' ', 40) + u'|' + cell(s.tt(Text::InStock), 10) + u'|' + cell(s.tt(Text::ClientFragment), 10) + u'|'
                       + repeated(u' ', 12) + u'|'
                << ruleC;
            for (const sheets::Row &r : of(t.rows, wname, s.tt(Text::QuantityLeftInStock)))
                out << cell(r[kClientName].text, 40) + u'|' + rightAligned(numberForm(r[kClientReal].number), 10) + u'|'
                           + rightAligned(numberForm(r[kClientLeft].number), 10) + u'|' + rightAligned(money(r[kClientPrice]), 12) + u'|';
            out << repeated(u'-', 76);
        }
        const QVector<sheets::Row> outRows = of(t.rows, wname, s.tt(Text::Issue));
        if (!outRows.isEmpty()) {
            out << u" "_qs << u" Данные по расходу со склада "_qs + wname << ruleA()
                << u"  №№   |" + cell(s.tt(Text::Date), 10) + u'|' + cell(s.tt(Text::Basis), 32) + u'|' + cell(s.tt(Text::Sum), 10) + u'|'
                       + cell(s.tt(Text::Paid), 10) + u'|'
                << ruleB();
            for (const sheets::Row &r : outRows)
                out << prefix(r, 32) + rightAligned(money(r[kClientSum]), 10) + u'|' + paid(r[kClientPaid], false) + u'|';
            const sheets::Row total = of(t.totals, wname, s.tt(Text::Issue)).value(0);
            const QString valueTail = cell(s.tt(Text::Total), 12) + u':' + repeated(u' ', 30) + u'|' + repeated(u' ', 10) + u'|';
            const QString paidTail = repeated(u' ', 43) + u'|' + repeated(u' ', 10) + u'|';
            out << ruleB() << totalLine(valueTail, money(total[kClientSum]), 62)
                << totalLine(paidTail, money(total[kClientPaid]), 73) << ruleA() << ruleA() << u" "_qs;
        }
        QVector<sheets::Row> sum;
        for (const sheets::Row &r : t.totals)
            if (r[kClientWarehouse].text == wname && inSummary(r))
                sum << r;
        const auto count = [&](int k) { return numberForm(sum[k][kClientNumber].number); };
        const auto amount = [&](int k) { return money(sum[k][kClientSum]); };
        const auto half = [&](Text entry, int width, const QString &value, int left) -> QString {
            return padded(QString(cell(s.tt(entry), width) + value), left);
        };
        out << u" "_qs << summaryWord + u" - " + t.period << u" "_qs
            << s.tt(Text::DealCount) + u" -" + count(0) << u" "_qs
            << half(Text::Supplies, 19, count(1), 37) + u"   " + cell(s.tt(Text::Purchases), 17) + count(2)
            << half(Text::ForAmount, 19, amount(3), 37) + u"   " + cell(s.tt(Text::ForAmount), 17) + amount(4)
            << half(Text::OfWhichPaid, 19, amount(5), 37) + u"   " + cell(s.tt(Text::OfWhichPaid), 17) + amount(6)
            << half(Text::Remainder, 19, amount(7), 37) + u"   " + cell(s.tt(Text::Remainder), 17) + amount(8)
            << cell(s.tt(Text::OfWhichSold), 19) + amount(9);
    }
    return out;
}

QStringList clientMovement(const ReportSession &s, qint64 client, const Period &period)
{
    return clientMovementText(s, clientMovementTable(s, client, period));
}

namespace {

enum MoveColumn { kMoveWarehouse, kMoveSection, kMoveNumber, kMoveDate, kMovePartner, kMoveQuantity, kMovePaid, kMoveSum,
                  kMoveColumnCount };
// The totals of a warehouse, in this order, after its rows.
enum MoveTotal { kQuantityIn, kQuantityOut, kValueIn, kValueOut, kPaidIn, kPaidOut, kLeftIn, kLeftOut, kMoveTotalCount };


} // namespace

sheets::Table goodsMovementTable(const ReportSession &s, qint64 goodsCode, const Period &period, bool includeTransfers)
{
    const int lang = s.language;
    const Directory clients = readClients(s);
    const store::GoodsRecord *record = s.goodsTable().find(goodsCode);
    const auto add = [&](store::Money &sum, store::Money x) { sum = inMoneyFormat(sum + x, lang); };

    // A receipt (a lot) or an issue (a journal line) of the goods in the period.
    struct Move {
        int warehouse; // the issue's; a receipt's is its file's
        sheets::Row row;
        double quantity;
        store::Money value;
        bool paid;
    };
    struct Piece {
        QVector<Move> issues;
        QVector<Move> receipts;
    };
    const auto row = [&](Text section, double number, const QString &date, qint64 partner, double quantity,
                         const QString &settled) {
        sheets::Row r(kMoveColumnCount);
        r[kMoveSection] = sheets::Cell::ofText(s.tt(section));
        r[kMoveNumber] = sheets::Cell::ofNumber(number);
        r[kMoveDate] = sheets::fileDateCell(date);
        r[kMovePartner] = sheets::Cell::ofText(clients.nameOf(partner));
        r[kMoveQuantity] = sheets::Cell::ofNumber(quantity);
        r[kMovePaid] = sheets::fileDateCell(settled);
        return r;
    };
    const QStringList stockFiles = store::warehouseFiles(s.paths);
    const QVector<QVector<Piece>> pieces =
        scanInParts<Piece>(s, journalThenStock(s, stockFiles), [&](int file, Piece &piece, Record &r) {
        if (file == 0) {
            if (r.code(store::kLineGoods) != goodsCode || !period.containsKey(r.dateKey(store::kLineDate)))
                return;
            const double number = r.number(store::kLineNumber);
            if (!store::isVisible(number, s.numberingMode)
                || (!includeTransfers && isTransferMark(r, store::kLineSettled)))
                return;
            const double quantity = r.number(store::kLineQuantity);
            piece.issues.append({int(r.number(store::kLineWarehouse)),
                                 row(Text::Issue, number, r.string(store::kLineDate), r.code(store::kLineClient), quantity,
                                     r.string(store::kLineSettled)),
                                 quantity, lineAmount(quantity, r.number(store::kLinePrice), lang),
                                 !r.is(store::kLineSettled, u"0")});
            return;
        }
        if (r.code(store::kLotGoods) != goodsCode || !period.containsKey(r.dateKey(store::kLotDate)))
            return;
        const double docNumber = r.number(store::kLotNumber);
        if (!store::isVisible(docNumber, s.numberingMode)
            || (!includeTransfers && isTransferMark(r, store::kLotSettled)))
            return;
        const double received = r.number(store::kLotReceived);
        piece.receipts.append({0,
                               row(Text::Receipt, docNumber, r.string(store::kLotDate), r.code(store::kLotSupplier), received,
                                   r.string(store::kLotSettled)),
                               received, lineAmount(received, r.number(store::kLotPurchase), lang),
                               !r.is(store::kLotSettled, u"0")});
    });
    QVector<Move> issues;
    for (const Piece &piece : pieces[0])
        issues += piece.issues;

    sheets::Table t;
    t.title = s.tt(Text::GoodsMovementLabel) + (record ? record->name : QString()) + u" [" + plainNumber(double(goodsCode)) + u']';
    t.period = period.shown();
    t.columns = {{s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment), sheets::Kind::Text},
                 {s.tt(Text::Receipt) + u" / " + s.tt(Text::Issue), sheets::Kind::Text},
                 {QStringLiteral("№№"), sheets::Kind::Text},
                 {s.tt(Text::Date), sheets::Kind::Date},
                 {s.tt(Text::Supplier) + u" / " + s.tt(Text::Buyer), sheets::Kind::Text},
                 {s.tt(Text::Quantity), sheets::Kind::Quantity},
                 {s.tt(Text::Paid), sheets::Kind::Date},
                 {s.tt(Text::Sum), sheets::Kind::Money}};
    for (qsizetype f = 0; f < stockFiles.size(); ++f) {
        const QString wname = warehouseName(stockFiles[f]);
        const int number = store::warehouseNumber(stockFiles[f]);
        QVector<sheets::Row> rows;
        store::Quantity quantityIn, quantityOut;
        store::Money valueIn, paidIn, valueOut, paidOut;
        const auto take = [&](const Move &m, store::Quantity &quantity, store::Money &value, store::Money &paid) {
            rows << m.row;
            rows.last()[kMoveWarehouse] = sheets::Cell::ofText(wname);
            quantity += store::Quantity::fromValue(m.quantity);
            add(value, m.value);
            if (m.paid)
                add(paid, m.value);
        };
        for (const Piece &piece : pieces[f + 1])
            for (const Move &lot : piece.receipts)
                take(lot, quantityIn, valueIn, paidIn);
        for (const Move &line : std::as_const(issues))
            if (line.warehouse == number)
                take(line, quantityOut, valueOut, paidOut);
        // A warehouse where nothing moved is left out, rows of nothing included.
        if (quantityIn.isZero() && quantityOut.isZero() && valueIn.isZero() && valueOut.isZero() && paidIn.isZero()
            && paidOut.isZero())
            continue;
        t.rows += rows;
        const auto total = [&](const QString &label, MoveColumn column, sheets::Cell figure) {
            sheets::Row r(kMoveColumnCount);
            r[kMoveWarehouse] = sheets::Cell::ofText(wname);
            r[kMoveSection] = sheets::Cell::ofText(label);
            r[column] = figure;
            t.totals << r;
        };
        total(s.tt(Text::AllTogether) + s.tt(Text::ReceivedFragment), kMoveQuantity, sheets::Cell::ofNumber(quantityIn.value()));
        total(s.tt(Text::AllTogether) + s.tt(Text::SoldFragment), kMoveQuantity, sheets::Cell::ofNumber(quantityOut.value()));
        total(s.tt(Text::ReceivedForAmount), kMoveSum, sheets::Cell::ofMoney(valueIn));
        total(s.tt(Text::SoldForAmount), kMoveSum, sheets::Cell::ofMoney(valueOut));
        total(s.tt(Text::OfWhichPaidOut), kMoveSum, sheets::Cell::ofMoney(paidIn));
        total(s.tt(Text::OfWhichPaid), kMoveSum, sheets::Cell::ofMoney(paidOut));
        total(s.tt(Text::Remainder) + u" (" + s.tt(Text::Receipt) + u')', kMoveSum, sheets::Cell::ofMoney(valueIn - paidIn));
        total(s.tt(Text::Remainder) + u" (" + s.tt(Text::Issue) + u')', kMoveSum, sheets::Cell::ofMoney(valueOut - paidOut));
    }
    return t;
}

QStringList goodsMovementText(const ReportSession &s, qint64 goodsCode, const sheets::Table &t)
{
    const int lang = s.language;
    const store::GoodsRecord *record = s.goodsTable().find(goodsCode);
    const QString name = record ? record->name : QString();
    QStringList out;
    out << cell(s.tt(Text::GoodsMovementLabel), 18) + u' ' + name.left(55) + u'[' + numberForm(double(goodsCode)) + u']'
        << repeated(u' ', 19) + name.mid(55) << repeated(u'-', 78);

    const auto heading = [&](Text partner) -> QString {
        return u"  №№   |" + cell(s.tt(Text::Date), 10) + u'|' + cell(s.tt(partner), 32) + u'|' + cell(s.tt(Text::Quantity), 10) + u'|'
               + cell(s.tt(Text::Paid), 10) + u'|';
    };
    const auto rowLine = [&](const sheets::Row &r) -> QString {
        const QString settled = settlementText(r[kMovePaid]);
        return padded(numberForm(r[kMoveNumber].number), 7) + u'|' + shownDate(r[kMoveDate]) + u'|' + cell(r[kMovePartner].text, 32)
               + u'|' + padded(numberForm(r[kMoveQuantity].number), 10) + u'|'
               + (r[kMoveSection].text == s.tt(Text::Receipt) ? cell(settled, 10) : settled) + u'|';
    };
    const auto money = [&](const sheets::Row &r) { return moneyText(store::Money::fromValue(r[kMoveSum].number), lang); };
    const auto quantity = [&](const sheets::Row &r) { return numberForm(r[kMoveQuantity].number); };
    for (qsizetype first = 0; first + kMoveTotalCount <= t.totals.size(); first += kMoveTotalCount) {
        const QString wname = t.totals[first][kMoveWarehouse].text;
        const auto section = [&](Text which) {
            for (const sheets::Row &r : t.rows)
                if (r[kMoveWarehouse].text == wname && r[kMoveSection].text == s.tt(which))
                    out << rowLine(r);
        };
        out << s.tt(Text::Data) + s.tt(Text::ByReceiptFragment) + u" : " + wname << ruleA() << heading(Text::Supplier) << ruleB();
        section(Text::Receipt);
        out << ruleA() << u" "_qs << s.tt(Text::Data) + s.tt(Text::ByIssueFragment) + u" : " + wname << ruleA() << heading(Text::Buyer) << ruleB();
        section(Text::Issue);
        out << ruleA();
        const auto total = [&](MoveTotal k) -> const sheets::Row & { return t.totals[first + k]; };
        const auto left = [&](Text entry, const QString &value) -> QString {
            return padded(QString(repeated(u' ', 8) + cell(s.tt(entry), 19) + value), 37);
        };
        const auto right = [&](Text entry, const QString &value) -> QString { return cell(s.tt(entry), 22) + u' ' + value; };
        out << s.tt(Text::Total) + s.tt(Text::ForPeriodFragment) + u" - " + t.period
            << padded(QString(repeated(u' ', 8) + cell(total(kQuantityIn)[kMoveSection].text, 19) + quantity(total(kQuantityIn))), 37)
                   + u"  " + cell(total(kQuantityOut)[kMoveSection].text, 22) + u' ' + quantity(total(kQuantityOut))
            << left(Text::ReceivedForAmount, money(total(kValueIn))) + u"  " + right(Text::SoldForAmount, money(total(kValueOut)))
            << left(Text::OfWhichPaidOut, money(total(kPaidIn))) + u"  " + right(Text::OfWhichPaid, money(total(kPaidOut)))
            << left(Text::Remainder, money(total(kLeftIn))) + u"  " + right(Text::Remainder, money(total(kLeftOut))) << QString()
            << QString();
    }
    return out;
}

QStringList goodsMovement(const ReportSession &s, qint64 goodsCode, const Period &period, bool includeTransfers)
{
    return goodsMovementText(s, goodsCode, goodsMovementTable(s, goodsCode, period, includeTransfers));
}

} // namespace reports
