#include "reports/movement.h"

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

// The journal first, then the stock files (a damaged file is named in that order).
QVector<ScanFile> journalThenStock(const ReportSession &s, const QStringList &stockFiles)
{
    return QVector<ScanFile>{{s.paths.journal(), store::kJournalLineItems}} + stockScan(s, stockFiles);
}

} // namespace

QStringList clientMovement(const ReportSession &s, qint64 client, const Period &period)
{
    const int lang = s.language;
    const Directory clients = readClients(s);
    const Directory bases = readBases(s);
    const QString name = clients.nameOf(client);
    const auto money = [&](store::Money m) { return moneyText(m, lang); };
    const auto add = [&](store::Money &sum, store::Money x) { sum = inMoneyFormat(sum + x, lang); };

    QStringList out;
    out << cell(s.tt(Text::ClientWorkLabel), 19) + u':' + name.left(55) << repeated(u' ', 19) + name.mid(55) << repeated(u'-', 78);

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

        // Incoming part.
        const qsizetype inStart = out.size();
        out << repeated(u'=', 77) << s.tt(Text::Data) + s.tt(Text::ByReceiptFragment) + u" : " + wname << ruleA()
            << u"  №№   |" + cell(s.tt(Text::Date), 10) + u'|' + cell(s.tt(Text::Basis), 21) + u'|' + cell(s.tt(Text::Sum), 10) + u'|'
                   + cell(s.tt(Text::Paid), 10) + u'|' + cell(s.tt(Text::Sold), 10) + u'|'
            << ruleB();
        Table in;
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
                const QString prefix = padded(numberForm(lot.docNumber), 7) + u'|' + store::fileToWindow(lot.date) + u'|'
                                       + cell(bases.nameOf(lot.basis), 21) + u'|';
                if (in.count == 0 || prefix != in.prefix) {
                    ++in.count;
                    in.prefix = prefix;
                    in.docSum = value;
                    in.docPaid = itemPaid;
                    in.docSold = sold;
                } else {
                    out.removeLast();
                    add(in.docSum, value);
                    add(in.docSold, sold);
                }
                out << prefix + rightAligned(money(in.docSum), 10) + u'|'
                           + (settled ? cell(settlementShown(lot.settled), 10) : rightAligned(money(in.docPaid), 10))
                           + u'|' + rightAligned(money(in.docSold), 10) + u'|';
            }
        }
        if (in.count == 0) {
            out.erase(out.begin() + inStart, out.end());
        } else {
            const QString valueTail = cell(s.tt(Text::Total), 12) + u':' + repeated(u' ', 30) + u'|' + repeated(u' ', 10) + u'|';
            const QString paidTail = repeated(u' ', 43) + u'|' + repeated(u' ', 10) + u'|';
            const QString soldTail = repeated(u' ', 56) + u'|' + repeated(u' ', 10) + u'|';
            out << ruleB() << totalLine(valueTail, money(in.value), 51) << totalLine(paidTail, money(in.paid), 62)
                << totalLine(soldTail, money(in.sold), 73) << ruleA() << u" "_qs << s.tt(Text::QuantityLeftInStock);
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
            for (const store::GoodsRecord &g : s.goodsTable().rows) {
                const auto v = goods.constFind(g.code);
                if (v == goods.constEnd() || v->client < 0)
                    continue;
                out << cell(g.name, 40) + u'|' + rightAligned(numberForm(real.value(g.code).value()), 10) + u'|'
                           + rightAligned(numberForm(v->client), 10) + u'|'
                           + rightAligned(money(moneyOf(v->lastPurchase, lang)), 12) + u'|';
            }
            out << repeated(u'-', 76);
        }

        // Outgoing part.
        const qsizetype outStart = out.size();
        out << u" "_qs << u" Данные по расходу со склада "_qs + wname << ruleA()
            << u"  №№   |" + cell(s.tt(Text::Date), 10) + u'|' + cell(s.tt(Text::Basis), 32) + u'|' + cell(s.tt(Text::Sum), 10) + u'|'
                   + cell(s.tt(Text::Paid), 10) + u'|'
            << ruleB();
        Table outTable;
        for (const Issue &line : std::as_const(issues)) {
            if (line.warehouse != number)
                continue;
            add(outTable.value, line.value);
            add(run.outgoing, line.value);
            const store::Money itemPaid = moneyOf(line.paid, lang);
            add(outTable.paid, line.settled ? line.value : itemPaid);
            add(run.outgoingPaid, line.settled ? line.value : itemPaid);
            const QString prefix = padded(numberForm(line.number), 7) + u'|' + store::fileToWindow(line.date) + u'|'
                                   + cell(bases.nameOf(line.basis), 32) + u'|';
            if (outTable.count == 0 || prefix != outTable.prefix) {
                ++outTable.count;
                outTable.prefix = prefix;
                outTable.docSum = line.value;
                outTable.docPaid = itemPaid;
            } else {
                out.removeLast();
                add(outTable.docSum, line.value);
            }
            out << prefix + rightAligned(money(outTable.docSum), 10) + u'|'
                       + (line.settled ? cell(settlementShown(line.settledItem), 10)
                                       : rightAligned(numberForm(outTable.docPaid.value()), 10))
                       + u'|';
        }
        if (outTable.count == 0) {
            out.erase(out.begin() + outStart, out.end());
        } else {
            const QString valueTail = cell(s.tt(Text::Total), 12) + u':' + repeated(u' ', 30) + u'|' + repeated(u' ', 10) + u'|';
            const QString paidTail = repeated(u' ', 43) + u'|' + repeated(u' ', 10) + u'|';
            out << ruleB() << totalLine(valueTail, money(outTable.value), 62)
                << totalLine(paidTail, money(outTable.paid), 73) << ruleA() << ruleA() << u" "_qs;
        }

        if (in.count == 0 && outTable.count == 0)
            continue;
        const auto half = [&](Text entry, int width, const QString &value, int left) -> QString {
            return padded(QString(cell(s.tt(entry), width) + value), left);
        };
        out << u" "_qs << s.tt(Text::Total) + s.tt(Text::ForPeriodFragment) + u" - " + period.shown() << u" "_qs
            << s.tt(Text::DealCount) + u" -" + numberForm(in.count + outTable.count) << u" "_qs
            << half(Text::Supplies, 19, numberForm(in.count), 37) + u"   " + cell(s.tt(Text::Purchases), 17) + numberForm(outTable.count)
            << half(Text::ForAmount, 19, money(run.incoming), 37) + u"   " + cell(s.tt(Text::ForAmount), 17) + money(run.outgoing)
            << half(Text::OfWhichPaid, 19, money(run.incomingPaid), 37) + u"   " + cell(s.tt(Text::OfWhichPaid), 17) + money(run.outgoingPaid)
            << half(Text::Remainder, 19, money(run.incoming - run.incomingPaid), 37) + u"   " + cell(s.tt(Text::Remainder), 17)
                   + money(run.outgoing - run.outgoingPaid)
            << cell(s.tt(Text::OfWhichSold), 19) + money(run.sold);
    }
    return out;
}

QStringList goodsMovement(const ReportSession &s, qint64 goodsCode, const Period &period, bool includeTransfers)
{
    const int lang = s.language;
    const Directory clients = readClients(s);
    const store::GoodsRecord *record = s.goodsTable().find(goodsCode);
    const QString name = record ? record->name : QString();
    const auto money = [&](store::Money m) { return moneyText(m, lang); };
    const auto add = [&](store::Money &sum, store::Money x) { sum = inMoneyFormat(sum + x, lang); };

    QStringList out;
    out << cell(s.tt(Text::GoodsMovementLabel), 18) + u' ' + name.left(55) + u'[' + numberForm(double(goodsCode)) + u']'
        << repeated(u' ', 19) + name.mid(55) << repeated(u'-', 78);

    struct Issue {
        int warehouse;
        QString row;
        double quantity;
        store::Money value;
        bool settled;
    };
    // A lot of the goods in the period, as its warehouse's part shows it.
    struct Receipt {
        QString row;
        double quantity;
        store::Money value;
        bool paid;
    };
    struct Piece {
        QVector<Issue> issues;
        QVector<Receipt> receipts;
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
            piece.issues.append(
                {int(r.number(store::kLineWarehouse)),
                 padded(numberForm(number), 7) + u'|' + store::fileToWindow(r.string(store::kLineDate)) + u'|'
                     + cell(clients.nameOf(r.code(store::kLineClient)), 32) + u'|' + padded(numberForm(quantity), 10)
                     + u'|' + settlementShown(r.string(store::kLineSettled)) + u'|',
                 quantity, lineAmount(quantity, r.number(store::kLinePrice), lang), !r.is(store::kLineSettled, u"0")});
            return;
        }
        if (r.code(store::kLotGoods) != goodsCode || !period.containsKey(r.dateKey(store::kLotDate)))
            return;
        const double docNumber = r.number(store::kLotNumber);
        if (!store::isVisible(docNumber, s.numberingMode)
            || (!includeTransfers && isTransferMark(r, store::kLotSettled)))
            return;
        const double received = r.number(store::kLotReceived);
        piece.receipts.append(
            {padded(numberForm(docNumber), 7) + u'|' + store::fileToWindow(r.string(store::kLotDate)) + u'|'
                 + cell(clients.nameOf(r.code(store::kLotSupplier)), 32) + u'|' + padded(numberForm(received), 10)
                 + u'|' + cell(settlementShown(r.string(store::kLotSettled)), 10) + u'|',
             received, lineAmount(received, r.number(store::kLotPurchase), lang), !r.is(store::kLotSettled, u"0")});
    });
    QVector<Issue> issues;
    for (const Piece &piece : pieces[0])
        issues += piece.issues;

    const auto heading = [&](Text partner) -> QString {
        return u"  №№   |" + cell(s.tt(Text::Date), 10) + u'|' + cell(s.tt(partner), 32) + u'|' + cell(s.tt(Text::Quantity), 10) + u'|'
               + cell(s.tt(Text::Paid), 10) + u'|';
    };
    for (qsizetype f = 0; f < stockFiles.size(); ++f) {
        const QString &file = stockFiles[f];
        const QString wname = warehouseName(file);
        const int number = store::warehouseNumber(file);
        const qsizetype start = out.size();
        store::Quantity quantityIn, quantityOut;
        store::Money valueIn, paidIn, valueOut, paidOut;
        out << s.tt(Text::Data) + s.tt(Text::ByReceiptFragment) + u" : " + wname << ruleA() << heading(Text::Supplier) << ruleB();
        for (const Piece &piece : pieces[f + 1]) {
            for (const Receipt &lot : piece.receipts) {
                out << lot.row;
                quantityIn += store::Quantity::fromValue(lot.quantity);
                add(valueIn, lot.value);
                if (lot.paid)
                    add(paidIn, lot.value);
            }
        }
        out << ruleA() << u" "_qs << s.tt(Text::Data) + s.tt(Text::ByIssueFragment) + u" : " + wname << ruleA() << heading(Text::Buyer) << ruleB();
        for (const Issue &line : std::as_const(issues)) {
            if (line.warehouse != number)
                continue;
            out << line.row;
            quantityOut += store::Quantity::fromValue(line.quantity);
            add(valueOut, line.value);
            if (line.settled)
                add(paidOut, line.value);
        }
        out << ruleA();
        if (quantityIn.isZero() && quantityOut.isZero() && valueIn.isZero() && valueOut.isZero() && paidIn.isZero()
            && paidOut.isZero()) {
            // Everything appended for the warehouse goes, rows of nothing included.
            out.erase(out.begin() + start, out.end());
            continue;
        }
        const auto left = [&](Text entry, const QString &value) -> QString {
            return padded(QString(repeated(u' ', 8) + cell(s.tt(entry), 19) + value), 37);
        };
        const auto right = [&](Text entry, const QString &value) -> QString { return cell(s.tt(entry), 22) + u' ' + value; };
        out << s.tt(Text::Total) + s.tt(Text::ForPeriodFragment) + u" - " + period.shown()
            << padded(QString(repeated(u' ', 8) + cell(QString(s.tt(Text::AllTogether) + s.tt(Text::ReceivedFragment)), 19) + numberForm(quantityIn.value())), 37)
                   + u"  " + cell(QString(s.tt(Text::AllTogether) + s.tt(Text::SoldFragment)), 22) + u' ' + numberForm(quantityOut.value())
            << left(Text::ReceivedForAmount, money(valueIn)) + u"  " + right(Text::SoldForAmount, money(valueOut))
            << left(Text::OfWhichPaidOut, money(paidIn)) + u"  " + right(Text::OfWhichPaid, money(paidOut))
            << left(Text::Remainder, money(valueIn - paidIn)) + u"  " + right(Text::Remainder, money(valueOut - paidOut)) << QString()
            << QString();
    }
    return out;
}

} // namespace reports
