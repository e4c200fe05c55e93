#include "reports/goodsreport.h"

#include "sheets/write.h"

#include "store/dates.h"
#include "store/expenses.h"
#include "store/journal.h"
#include "store/stock.h"

using desk::Text;


namespace reports {

namespace {

constexpr int kAmountWidth = 15;

// Sums by client code, with the total apart.
struct ClientSums {
    ByCode<store::Money> byClient;
    store::Money total;

    void add(qint64 client, store::Money amount, int language)
    {
        store::Money &sum = byClient[client];
        sum = inMoneyFormat(sum + amount, language);
        total = inMoneyFormat(total + amount, language);
    }
    void join(const ClientSums &other, int language)
    {
        byClient.join(other.byClient, [&](store::Money &mine, store::Money theirs) {
            mine = inMoneyFormat(mine + theirs, language);
        });
        total = inMoneyFormat(total + other.total, language);
    }
};

QString pointedLine(const QString &name, store::Money amount, int language)
{
    return cell(QString(name + repeated(u'.', 52)), 52) + u" : " + rightAligned(moneyText(amount, language), kAmountWidth);
}

// The client rows of a section: the directory's clients in its order, then
// the codes the directory lacks in rising order, each with a sum not 0.
void appendClientRows(QVector<sheets::Row> &rows, const QString &section, const ClientSums &sums,
                      const Directory &clients)
{
    const auto row = [&](const QString &name, store::Money sum) {
        rows.append({sheets::Cell::ofText(section), sheets::Cell::ofText(name), sheets::Cell::ofMoney(sum)});
    };
    QSet<qint64> listed;
    for (const store::NamedEntry &e : clients.entries) {
        if (listed.contains(e.code))
            continue;
        listed.insert(e.code);
        const store::Money sum = sums.byClient.value(e.code);
        if (!sum.isZero())
            row(e.name, sum);
    }
    sums.byClient.forEach([&](qint64 code, store::Money sum) {
        if (!listed.contains(code) && !sum.isZero())
            row(clients.nameOf(code), sum);
    });
}

store::Money moneyOfCell(const sheets::Cell &cell) { return store::Money::fromValue(cell.number); }

struct GoodsPrices {
    store::Decimal remaining;
    store::Decimal purchase, price1, price2, price3;
};

// What a piece of the stock file or of the journal gives.
struct Piece {
    ClientSums sums;
    ByCode<GoodsPrices> stock;
};

} // namespace

sheets::Table goodsReportTable(const ReportSession &session, const QString &warehouse, const Period &period,
                               bool includeTransfers)
{
    const int lang = session.language;
    const Directory clients = readClients(session);
    const int number = store::warehouseNumber(warehouse);

    const auto fromStock = [&](Piece &piece, Record &r) {
        // Stock: every lot, whatever its date or series.
        GoodsPrices &g = piece.stock[r.code(store::kLotGoods)];
        g.remaining = plus(g.remaining, r.decimal(store::kLotRemaining));
        g.purchase = r.decimal(store::kLotPurchase);
        g.price1 = r.decimal(store::kLotPrice1);
        g.price2 = r.decimal(store::kLotPrice2);
        g.price3 = r.decimal(store::kLotPrice3);
        if (!store::isVisible(r.number(store::kLotNumber), session.numberingMode)
            || !period.containsKey(r.dateKey(store::kLotDate)))
            return;
        if (!includeTransfers && isTransferMark(r, store::kLotSettled))
            return;
        piece.sums.add(r.code(store::kLotSupplier), lineAmount(r.decimal(store::kLotReceived), g.purchase, lang), lang);
    };
    const auto fromJournal = [&](Piece &piece, Record &r) {
        if (r.number(store::kLineWarehouse) != number || !period.containsKey(r.dateKey(store::kLineDate)))
            return;
        if (!store::isVisible(r.number(store::kLineNumber), session.numberingMode))
            return;
        if (!includeTransfers && isTransferMark(r, store::kLineSettled))
            return;
        piece.sums.add(r.code(store::kLineClient),
                       lineAmount(r.decimal(store::kLineQuantity), r.decimal(store::kLinePrice), lang), lang);
    };
    const QVector<QVector<Piece>> pieces = scanInParts<Piece>(
        session,
        {{session.paths.stockFile(warehouse), store::kStockLotItems},
         {session.paths.journal(), store::kJournalLineItems}},
        [&](int file, Piece &piece, Record &r) { file == 0 ? fromStock(piece, r) : fromJournal(piece, r); });

    ClientSums incoming, outgoing;
    ByCode<GoodsPrices> stock;
    for (const Piece &piece : std::as_const(pieces[0])) {
        incoming.join(piece.sums, lang);
        // A later lot's prices are the goods' prices.
        stock.join(piece.stock, [](GoodsPrices &mine, const GoodsPrices &theirs) {
            const store::Decimal remaining = plus(mine.remaining, theirs.remaining);
            mine = theirs;
            mine.remaining = remaining;
        });
    }
    for (const Piece &piece : std::as_const(pieces[1]))
        outgoing.join(piece.sums, lang);

    // The stock at each of the four prices, summed side by side, each in code order.
    static constexpr store::Decimal GoodsPrices::*kAtPrice[] = {&GoodsPrices::price1, &GoodsPrices::price2,
                                                                 &GoodsPrices::price3, &GoodsPrices::purchase};
    store::Money at[std::size(kAtPrice)];
    sideBySide(int(std::size(kAtPrice)), [&](int k) {
        stock.forEach([&](qint64, const GoodsPrices &g) {
            at[k] = inMoneyFormat(at[k] + lineAmount(g.remaining, g.*kAtPrice[k], lang), lang);
        });
    });
    const auto &[atPrice1, atPrice2, atPrice3, atPurchase] = at;

    sheets::Table t;
    t.title = session.tt(Text::GoodsReportForWarehouse) + warehouse;
    t.period = period.shown();
    t.columns = {{session.tt(Text::Receipt) + u" / " + session.tt(Text::Issue), sheets::Kind::Text},
                 {QStringLiteral("Клиент"), sheets::Kind::Text},
                 {QStringLiteral("Сумма"), sheets::Kind::Money}};
    appendClientRows(t.rows, session.tt(Text::Receipt), incoming, clients);
    appendClientRows(t.rows, session.tt(Text::Issue), outgoing, clients);
    const auto total = [&](const QString &what, store::Money sum) {
        t.totals.append({sheets::Cell::ofText(what), sheets::Cell::blank(), sheets::Cell::ofMoney(sum)});
    };
    total(session.tt(Text::Total) + session.tt(Text::InReceiptAtPurchasePriceFragment), incoming.total);
    total(session.tt(Text::Total) + session.tt(Text::InIssueAtSalePriceFragment), outgoing.total);
    total(session.tt(Text::StockAtSalePrice) + u" ( 1 )", atPrice1);
    total(session.tt(Text::StockAtSalePrice) + u" ( 2 )", atPrice2);
    total(session.tt(Text::StockAtSalePrice) + u" ( 3 )", atPrice3);
    total(session.tt(Text::StockAtPurchasePrice), atPurchase);
    return t;
}

QStringList goodsReportText(const ReportSession &session, const QString &warehouse, const sheets::Table &t)
{
    const int lang = session.language;
    const auto amount = [&](const sheets::Cell &c) { return rightAligned(moneyText(moneyOfCell(c), lang), kAmountWidth); };
    const auto sectionLines = [&](QStringList &out, const QString &section) {
        for (const sheets::Row &row : t.rows)
            if (row[0].text == section)
                out << pointedLine(row[1].text, moneyOfCell(row[2]), lang);
    };
    const auto totalLine = [&](int k) { return pointedLine(t.totals[k][0].text, moneyOfCell(t.totals[k][2]), lang); };
    QStringList out;
    out << session.firmName << QString() << repeated(u' ', 27) + session.tt(Text::GoodsReportTitle)
        << repeated(u' ', qRound(40 - warehouse.size() / 2.0)) + warehouse << QString();
    out << session.tt(Text::Receipt) + u" - " + t.period << QString();
    sectionLines(out, session.tt(Text::Receipt));
    out << QString() << totalLine(0) << repeated(u'-', 25) << QString();
    out << session.tt(Text::Issue) + u" - " + t.period << QString();
    sectionLines(out, session.tt(Text::Issue));
    out << QString() << totalLine(1) << repeated(u'-', 25);
    for (int k = 2; k <= 4; ++k)
        out << t.totals[k][0].text + u"   : " + amount(t.totals[k][2]);
    out << t.totals[5][0].text + u" : " + amount(t.totals[5][2]);
    return out;
}

QStringList goodsReport(const ReportSession &session, const QString &warehouse, const Period &period,
                        bool includeTransfers)
{
    return goodsReportText(session, warehouse, goodsReportTable(session, warehouse, period, includeTransfers));
}

sheets::Table expenseListTable(const ReportSession &session, const Period &period)
{
    const int lang = session.language;
    sheets::Table t;
    bool any = false;
    store::Money total;
    std::optional<store::Malformed> malformed;
    store::forEachExpense(
        session.paths.expenses(),
        [&](const store::Expense &e) {
            any = true;
            if (!period.contains(e.date) || !store::isVisibleExpense(e, session.numberingMode))
                return;
            const store::Money amount = moneyOf(e.amount, lang);
            t.rows << sheets::Row{sheets::fileDateCell(e.date), sheets::Cell::ofText(e.description), sheets::Cell::ofMoney(amount)};
            total += amount;
        },
        &malformed);
    refuseDamaged(malformed);
    if (!any)
        return {};
    t.title = session.tt(Text::ExpenseList);
    t.period = period.shownSpaced();
    t.columns = {{session.tt(Text::Date), sheets::Kind::Date},
                 {session.tt(Text::Name), sheets::Kind::Text},
                 {session.tt(Text::Sum), sheets::Kind::Money}};
    t.totals << sheets::Row{sheets::Cell::blank(), sheets::Cell::ofText(session.tt(Text::Total)), sheets::Cell::columnSum(total.value())};
    return t;
}

QStringList expenseListText(const ReportSession &session, const sheets::Table &t)
{
    const int lang = session.language;
    if (t.isEmpty())
        return {};
    QStringList out;
    for (const sheets::Row &row : t.rows)
        out << shownDate(row[0]) + u'|' + cell(row[1].text, 50) + u'|' + rightAligned(moneyText(moneyOfCell(row[2]), lang), 10);
    out << repeated(u'-', 78) << session.tt(Text::Total) + u" - " + t.period
        << rightAligned(moneyText(moneyOfCell(t.totals[0][2]), lang), 72);
    return out;
}

QStringList expenseList(const ReportSession &session, const Period &period)
{
    return expenseListText(session, expenseListTable(session, period));
}

} // namespace reports
