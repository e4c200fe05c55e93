#include "reports/commandreports.h"

#include "sheets/write.h"
#include "store/dates.h"
#include "store/expenses.h"
#include "store/journal.h"
#include "store/numbers.h"
#include "store/stock.h"

#include <algorithm>
#include <array>
#include <map>

using desk::Text;

namespace reports {

namespace {

// A sorted list box orders its rows as text regardless of case, then by case.
bool listLess(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// A month yyyymm as the activity analysis shows it: mm.yyyy.
QString monthText(int month)
{
    return QStringLiteral("%1.%2").arg(month % 100, 2, 10, QChar(u'0')).arg(month / 100, 4, 10, QChar(u'0'));
}

// A printed label ("Итог месяца      : ") as a heading: without its colon.
QString labelOf(const QString &printed)
{
    QString label = printed.trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    return label.trimmed();
}

enum ActivityColumn { kActivityMonth, kActivityDealDate, kActivityDate, kActivityNumber, kActivityClient, kActivityRevenue,
                      kActivityCosts, kActivityResult, kActivityRunning, kActivityColumnCount };

// yyyymmdd back as the file's mm-dd-yyyy and as yyyy-mm-dd.
QString fileDateOf(int key)
{
    return QStringLiteral("%1-%2-%3")
        .arg(key / 100 % 100, 2, 10, QChar(u'0'))
        .arg(key % 100, 2, 10, QChar(u'0'))
        .arg(key / 10000, 4, 10, QChar(u'0'));
}
QString sortKeyText(int key)
{
    return QStringLiteral("%1-%2-%3")
        .arg(key / 10000, 4, 10, QChar(u'0'))
        .arg(key / 100 % 100, 2, 10, QChar(u'0'))
        .arg(key % 100, 2, 10, QChar(u'0'));
}

// Consecutive records of one number and one partner form a document. Its
// sort key is the settlement date of its first record, or, for a document
// paid in part without one, its own date.
struct Grouped {
    bool open = false;
    double number = 0;
    qint64 partner = 0;
    int key = 0;       // yyyymmdd
    int dateKey = 0;   // the document's date, yyyymmdd (0: no date)
    QString date;      // the date as stored, kept only when it is no date
    int warehouse = 0;
    store::Money amount;
};

// The visible lots of a warehouse by goods: what is left and the prices of
// the last lot, as store::stockByGoods gives them, from the raw items.
ByCode<store::GoodsStock> heldByGoods(const ReportSession &s, const QString &warehouse)
{
    ByCode<store::GoodsStock> held;
    ByCode<store::Quantity> quantities;
    scanRecords(s.paths.stockFile(warehouse), store::kStockLotItems, [&](Record &r) {
        if (!store::isVisible(r.number(store::kLotNumber), s.numberingMode))
            return;
        const qint64 code = r.code(store::kLotGoods);
        store::GoodsStock &g = held[code];
        quantities[code] += r.quantity(store::kLotRemaining);
        g.price1 = r.number(store::kLotPrice1);
        g.price2 = r.number(store::kLotPrice2);
        g.price3 = r.number(store::kLotPrice3);
        g.hasLots = true;
    });
    quantities.forEach([&](qint64 code, store::Quantity q) { held[code].quantity = q.value(); });
    return held;
}

} // namespace

std::optional<int> parseActivityMonth(QStringView typed, QDate today)
{
    const QString t = typed.trimmed().toString();
    if (t.size() > 2)
        return store::dateKey(store::windowToFile(t)) ? std::optional<int>(0) : std::nullopt;
    bool ok = false;
    const int month = t.toInt(&ok);
    if (!ok || month < 0 || month > 12)
        return std::nullopt;
    return month == 0 ? 0 : today.year() * 100 + month;
}

sheets::Table activityAnalysisTable(const ReportSession &s, int detailMonth)
{
    const int lang = s.language;
    const Directory clients = readClients(s);
    const auto money = [&](store::Money m) { return moneyText(m, lang); };
    // Every row counts in its month; the rows of the month listed in full
    // also carry their texts, which order them within a date.
    struct Sums {
        store::Money receipt, outlay;
    };
    using Months = std::map<int, Sums>; // yyyymm
    struct Row {
        int key; // yyyymmdd
        QString text; // orders the rows within a date, as the list box sorted them
        QString date; // as stored
        std::optional<double> number;
        QString name;
        std::optional<store::Money> receipt, outlay;
    };
    // What a piece of a file leaves: the documents that may go on in the
    // pieces beside it (its first and its open last one), and what the
    // documents it holds whole add up to. The documents are never all held.
    struct Part {
        QVector<Grouped> docs;
        Months months;
        QVector<Row> rows;
    };
    Part whole;
    const auto inDetail = [&](int key) { return detailMonth != 0 && key / 100 == detailMonth; };
    const auto addRow = [&](Part &part, int key, const QString &date, const QString &warehouse,
                            std::optional<double> number, const QString &name, std::optional<store::Money> receipt,
                            std::optional<store::Money> outlay) {
        Sums &month = part.months[key / 100];
        month.receipt += receipt.value_or(store::Money{});
        month.outlay += outlay.value_or(store::Money{});
        if (inDetail(key))
            part.rows.append({key,
                              sortKeyText(key) + u'|' + cell(date, 10) + u'|' + rightAligned(warehouse, 3) + u'|'
                                  + rightAligned(number ? numberForm(*number) : QString(), 6) + u'|' + cell(name, 32) + u'|'
                                  + rightAligned(receipt ? money(*receipt) : QString(), 10) + u'|'
                                  + rightAligned(outlay ? money(*outlay) : QString(), 10) + u'|',
                              date, number, name, receipt, outlay});
    };

    std::optional<store::Malformed> malformed;
    store::forEachExpense(
        s.paths.expenses(),
        [&](const store::Expense &e) {
            if (store::isVisibleExpense(e, s.numberingMode))
                addRow(whole, store::dateKey(e.date), e.date, u"-1"_qs, std::nullopt, e.description, std::nullopt,
                       -moneyOf(e.amount, lang));
        },
        &malformed);
    refuseDamaged(malformed);

    const QStringList stockFiles = store::warehouseFiles(s.paths);
    const qsizetype journal = stockFiles.size();
    // A whole document: a receipt of the journal, an outlay of a stock file.
    const auto addDocument = [&](Part &part, const Grouped &doc, bool receipt) {
        if (doc.amount.isZero())
            return;
        // Only a row listed in full needs its texts.
        const bool detailed = inDetail(doc.key);
        const QString name = detailed ? clients.nameOf(doc.partner) : QString();
        const QString date = !detailed ? QString() : doc.dateKey ? fileDateOf(doc.dateKey) : doc.date;
        const QString warehouse = detailed ? numberForm(doc.warehouse) : QString();
        if (receipt)
            addRow(part, doc.key, date, warehouse, doc.number, name, doc.amount, std::nullopt);
        else
            addRow(part, doc.key, date, warehouse, doc.number, name, std::nullopt, -doc.amount);
    };
    // Each piece groups its own records (number, partner and date stand at
    // the same places in lots and lines); a document cut by a piece's start
    // goes on in the piece before (the stock files' documents end with
    // their file).
    const auto take = [&](Part &part, bool receipt, Record &r, int settledItem, int warehouse, int paidItem,
                          int quantityItem, int priceItem) {
        QVector<Grouped> &docs = part.docs;
        const double number = r.number(store::kLineNumber);
        const qint64 partner = r.code(store::kLineClient);
        if (docs.isEmpty() || docs.last().number != number || docs.last().partner != partner) {
            // The open document is whole now, unless it is the piece's first.
            if (docs.size() == 2) {
                addDocument(part, docs.last(), receipt);
                docs.removeLast();
            }
            const int dateKey = r.dateKey(store::kLineDate);
            const int settledKey = r.dateKey(settledItem);
            docs.append(Grouped{true, number, partner, settledKey ? settledKey : dateKey, dateKey,
                                dateKey ? QString() : r.string(store::kLineDate), warehouse, {}});
        }
        // One record of a document: its amount is what was paid while it is
        // not settled, its value once it is.
        const store::Money amount = r.text(settledItem).size() < 5 ? moneyOf(r.decimal(paidItem), lang)
                                                                   : lineAmount(r.decimal(quantityItem),
                                                                                r.decimal(priceItem), lang);
        docs.last().amount = inMoneyFormat(docs.last().amount + amount, lang);
    };
    QVector<ScanFile> files = stockScan(s, stockFiles);
    files.append({s.paths.journal(), store::kJournalLineItems});
    QVector<int> warehouses;
    for (const QString &file : stockFiles)
        warehouses.append(store::warehouseNumber(file));
    const QVector<QVector<Part>> pieces = scanInParts<Part>(s, files, [&](int file, Part &part, Record &r) {
        if (!store::isVisible(r.number(store::kLineNumber), s.numberingMode))
            return;
        if (file == journal)
            take(part, true, r, store::kLineSettled, int(r.number(store::kLineWarehouse)), store::kLinePaid,
                 store::kLineQuantity, store::kLinePrice);
        else
            take(part, false, r, store::kLotSettled, warehouses[file], store::kLotPaid, store::kLotReceived,
                 store::kLotPurchase);
    });
    for (qsizetype file = 0; file < pieces.size(); ++file) {
        QVector<Grouped> docs;
        for (const Part &piece : pieces[file]) {
            for (const auto &[month, sums] : piece.months) {
                whole.months[month].receipt += sums.receipt;
                whole.months[month].outlay += sums.outlay;
            }
            whole.rows += piece.rows;
            for (qsizetype i = 0; i < piece.docs.size(); ++i) {
                const Grouped &d = piece.docs[i];
                if (i == 0 && !docs.isEmpty() && docs.last().number == d.number && docs.last().partner == d.partner)
                    docs.last().amount = inMoneyFormat(docs.last().amount + d.amount, lang);
                else
                    docs.append(d);
            }
        }
        for (const Grouped &doc : std::as_const(docs))
            addDocument(whole, doc, file == journal);
    }
    const Months &months = whole.months;
    QVector<Row> &rows = whole.rows;
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.key != b.key ? a.key < b.key : listLess(a.text, b.text);
    });

    sheets::Table t;
    t.title = s.tt(Text::ActivityAnalysis);
    if (detailMonth != 0)
        t.period = s.tt(Text::DealDate) + u": " + monthText(detailMonth);
    t.columns = {{s.tt(Text::Month), sheets::Kind::Text},        {s.tt(Text::DealDate), sheets::Kind::Date},
                 {s.tt(Text::Date), sheets::Kind::Date},          {QStringLiteral("№№"), sheets::Kind::Text},
                 {s.tt(Text::Client), sheets::Kind::Text},        {s.tt(Text::Revenue), sheets::Kind::Money},
                 {s.tt(Text::Costs), sheets::Kind::Money},        {labelOf(s.tt(Text::MonthResultLabel)), sheets::Kind::Money},
                 {labelOf(s.tt(Text::ActivityResultLabel)), sheets::Kind::Money}};
    const auto moneyCell = [](std::optional<store::Money> m) { return m ? sheets::Cell::ofMoney(*m) : sheets::Cell::blank(); };
    int month = -1; // yyyymm of the open month
    store::Money monthIn, monthOut, totalIn, totalOut, running;
    // A month's row: its revenue, its costs as a positive sum, its result
    // and the result so far (none for the last month), as the report prints them.
    const auto closeMonth = [&](bool withRunning) {
        running += monthIn + monthOut;
        sheets::Row row(kActivityColumnCount);
        row[kActivityMonth] = sheets::Cell::ofText(monthText(month));
        row[kActivityRevenue] = sheets::Cell::ofMoney(monthIn);
        row[kActivityCosts] = sheets::Cell::ofMoney(-monthOut);
        row[kActivityResult] = sheets::Cell::ofMoney(monthIn + monthOut);
        if (withRunning)
            row[kActivityRunning] = sheets::Cell::ofMoney(running);
        t.rows << row;
    };
    for (const auto &[rowMonth, sums] : months) {
        if (month >= 0)
            closeMonth(true);
        month = rowMonth;
        monthIn = sums.receipt;
        monthOut = sums.outlay;
        totalIn += sums.receipt;
        totalOut += sums.outlay;
        if (detailMonth == 0 || rowMonth != detailMonth)
            continue;
        for (const Row &r : std::as_const(rows)) {
            const QDate dealDay(r.key / 10000, r.key / 100 % 100, r.key % 100);
            sheets::Row row(kActivityColumnCount);
            row[kActivityDealDate] = dealDay.isValid() ? sheets::Cell::ofDate(dealDay) : sheets::Cell::ofText(sortKeyText(r.key));
            row[kActivityDate] = sheets::fileDateCell(r.date);
            row[kActivityNumber] = r.number ? sheets::Cell::ofNumber(*r.number) : sheets::Cell::blank();
            row[kActivityClient] = sheets::Cell::ofText(r.name);
            row[kActivityRevenue] = moneyCell(r.receipt);
            row[kActivityCosts] = moneyCell(r.outlay);
            t.rows << row;
        }
    }
    if (month >= 0)
        closeMonth(false);
    const auto total = [&](const QString &label, ActivityColumn column, store::Money amount) {
        sheets::Row row(kActivityColumnCount);
        row[kActivityMonth] = sheets::Cell::ofText(label);
        row[column] = sheets::Cell::ofMoney(amount);
        t.totals << row;
    };
    total(labelOf(s.tt(Text::RevenueLabel)), kActivityRevenue, totalIn);
    total(labelOf(s.tt(Text::Sum) + s.tt(Text::CostsLabel)), kActivityCosts, -totalOut);
    total(labelOf(s.tt(Text::ActivityResultLabel)), kActivityRunning, totalIn + totalOut);
    return t;
}

QStringList activityAnalysisText(const ReportSession &s, const sheets::Table &t)
{
    const int lang = s.language;
    const auto money = [&](const sheets::Cell &c) { return moneyText(store::Money::fromValue(c.number), lang); };
    const auto shown = [&](const sheets::Cell &c, int width) {
        return rightAligned(c.isBlank() ? QString() : money(c), width);
    };
    QStringList out;
    out << s.firmName << QString() << repeated(u' ', 22) + s.tt(Text::ActivityAnalysis);
    bool detailed = false;
    for (const sheets::Row &row : t.rows) {
        if (!row[kActivityMonth].isBlank()) {
            out << row[kActivityMonth].text << s.tt(Text::MonthRevenueLabel) + money(row[kActivityRevenue])
                << s.tt(Text::Sum) + s.tt(Text::MonthCostsLabel) + money(row[kActivityCosts])
                << s.tt(Text::MonthResultLabel) + money(row[kActivityResult]);
            if (!row[kActivityRunning].isBlank())
                out << s.tt(Text::ActivityResultLabel) + money(row[kActivityRunning]) << repeated(u'-', 75);
            continue;
        }
        if (!detailed)
            out << repeated(u'-', 76) << s.tt(Text::DealDate) << repeated(u'-', 74) + u"  "
                << u"  |" + cell(s.tt(Text::Date), 10) + u"|  №№  |" + cell(s.tt(Text::Client), 32) + u'|' + cell(s.tt(Text::Revenue), 10) + u'|'
                       + cell(s.tt(Text::Costs), 10) + u'|'
                << repeated(u'-', 76);
        detailed = true;
        const sheets::Cell &deal = row[kActivityDealDate];
        const sheets::Cell &date = row[kActivityDate];
        out << (deal.holds == sheets::Cell::Holds::Date ? QStringLiteral("%1").arg(deal.date.day(), 2, 10, QChar(u'0')) : deal.text.mid(8, 2))
                   + u'|' + (date.holds == sheets::Cell::Holds::Date ? store::windowDate(date.date) : store::fileToWindow(cell(date.text, 10)))
                   + u'|' + rightAligned(row[kActivityNumber].isBlank() ? QString() : numberForm(row[kActivityNumber].number), 6) + u'|'
                   + cell(row[kActivityClient].text, 32) + u'|' + shown(row[kActivityRevenue], 10) + u'|'
                   + shown(row[kActivityCosts], 10) + u'|';
    }
    out << repeated(u'=', 75) << s.tt(Text::Total) + s.tt(Text::ForWholePeriodFragment)
        << s.tt(Text::RevenueLabel) + money(t.totals[0][kActivityRevenue])
        << s.tt(Text::Sum) + s.tt(Text::CostsLabel) + money(t.totals[1][kActivityCosts])
        << s.tt(Text::ActivityResultLabel) + money(t.totals[2][kActivityRunning]) << repeated(u'-', 75);
    return out;
}

QStringList activityAnalysis(const ReportSession &s, int detailMonth)
{
    return activityAnalysisText(s, activityAnalysisTable(s, detailMonth));
}

int supplyCutOff(QDate today)
{
    if (today.day() - 30 > 0)
        return today.year() * 10000 + today.month() * 100 + today.day() - 30;
    // The day number stays with the month before; as a yyyymmdd number a day
    // that month lacks (30 February) still compares in its place.
    const QDate before = today.addMonths(-1);
    return before.year() * 10000 + before.month() * 100 + today.day();
}

sheets::Table supplyRequestTable(const ReportSession &s, const QString &warehouse, double days)
{
    const int lang = s.language;
    const int number = store::warehouseNumber(warehouse);
    const int cutOff = supplyCutOff(s.today);
    const ByCode<store::GoodsStock> stock = heldByGoods(s, warehouse);
    const QVector<QVector<ByCode<store::Quantity>>> pieces = scanInParts<ByCode<store::Quantity>>(
        s, {{s.paths.journal(), store::kJournalLineItems}}, [&](int, ByCode<store::Quantity> &piece, Record &r) {
            if (r.number(store::kLineWarehouse) != number || r.dateKey(store::kLineDate) < cutOff)
                return;
            if (store::isVisible(r.number(store::kLineNumber), s.numberingMode))
                piece[r.code(store::kLineGoods)] += store::Quantity::fromValue(r.number(store::kLineQuantity));
        });
    ByCode<store::Quantity> sold;
    for (const ByCode<store::Quantity> &piece : pieces.first())
        sold.join(piece, [](store::Quantity &mine, store::Quantity theirs) { mine += theirs; });

    sheets::Table t;
    t.title = s.tt(Text::SupplyRequestTitle) + u"  " + s.tt(Text::Dated) + u' ' + store::windowDate(s.today) + u" ( "
              + numberForm(days) + s.tt(Text::Days) + u" )";
    t.period = s.tt(Text::ToWarehouse) + u" : " + warehouse;
    t.columns = {{s.tt(Text::GoodsName), sheets::Kind::Text}, {s.tt(Text::Quantity), sheets::Kind::Quantity}};
    for (const store::GoodsRecord &g : s.goodsTable().rows) {
        const double need = store::roundMoney(days * sold.value(g.code).value() / 30, lang);
        const double shortfall = store::quantityDifference(need, stock.value(g.code).quantity);
        // The need in whole units, as the request prints it.
        if (shortfall > 0)
            t.rows << sheets::Row{sheets::Cell::ofText(g.name),
                                  sheets::Cell::ofNumber(store::parseNumber(store::formatPattern(shortfall, u"#0")))};
    }
    return t;
}

QStringList supplyRequestText(const ReportSession &s, const sheets::Table &t)
{
    QStringList out;
    out << s.firmName + u' ' << u" "_qs << u' ' + t.title << u" "_qs << u' ' + t.period << u" "_qs << repeated(u'-', 76)
        << repeated(u' ', 19) + s.tt(Text::GoodsName) + repeated(u' ', 27) + u'|' + s.tt(Text::Quantity) << repeated(u'-', 76);
    for (const sheets::Row &row : t.rows)
        out << cell(row[0].text, 64) + u" |" + rightAligned(store::formatPattern(row[1].number, u"#0"), 9) + u'|';
    out << repeated(u'-', 76);
    return out;
}

QStringList supplyRequest(const ReportSession &s, const QString &warehouse, double days)
{
    return supplyRequestText(s, supplyRequestTable(s, warehouse, days));
}

namespace {

enum PriceColumn { kPriceGroup, kPriceNumber, kPriceName, kPriceUnit, kPriceFirst };

} // namespace

sheets::Table priceListTable(const ReportSession &s, const QString &warehouse, const PriceListChoice &choice)
{
    const int lang = s.language;
    const int list = priceListNumber(s.priceList);
    const ByCode<store::GoodsStock> stock = heldByGoods(s, warehouse);
    const auto discounted = [&](double price) {
        return lineAmount(price, (100 - choice.discount) / 100, lang);
    };
    sheets::Table t;
    t.title = s.tt(Text::PriceListTitle) + u"   " + s.tt(Text::Dated) + u' ' + store::windowDate(s.today);
    if (!choice.allThree)
        t.title += u"  " + s.tt(Text::Variant) + QString::number(list);
    t.period = s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment) + u" : " + warehouse;
    if (choice.discount != 0)
        t.period += u"," + s.tt(Text::PricesWithDiscountFragment) + numberForm(choice.discount) + u" %";
    t.columns = {{s.tt(Text::Group), sheets::Kind::Text},
                 {QStringLiteral("№№"), sheets::Kind::Text},
                 {s.tt(Text::GoodsName), sheets::Kind::Text},
                 {s.tt(Text::Unit), sheets::Kind::Text},
                 {s.tt(Text::Price), sheets::Kind::Money}};
    if (choice.allThree)
        t.columns << sheets::Column{u"Цена 2"_qs, sheets::Kind::Money} << sheets::Column{u"Цена 3"_qs, sheets::Kind::Money};

    // A group whose goods are all sold out and left out still prints its
    // heading: it stands as a row with the group alone.
    bool anyGroup = false;
    QString group;
    int number = 1;
    for (const store::GoodsRecord &g : s.goodsTable().rows) {
        const store::GoodsStock held = stock.value(g.code);
        if (!held.hasLots)
            continue;
        const store::Money prices[3] = {discounted(held.price1), discounted(held.price2), discounted(held.price3)};
        if (prices[0].isZero())
            continue;
        const bool newGroup = !anyGroup || g.group != group;
        if (newGroup) {
            group = g.group;
            anyGroup = true;
            number = 1;
        }
        if (held.quantity == 0 && !choice.includeExhausted) {
            if (newGroup)
                t.rows << sheets::Row{sheets::Cell::ofText(g.group)};
            continue;
        }
        const QString name = g.maker == u" " ? g.name : g.name + u'(' + g.maker.mid(1) + u')';
        sheets::Row row{sheets::Cell::ofText(g.group), sheets::Cell::ofNumber(number), sheets::Cell::ofText(name),
                        sheets::Cell::ofText(g.unit)};
        if (choice.allThree) {
            for (const store::Money &p : prices)
                row << sheets::Cell::ofMoney(p);
        } else {
            row << sheets::Cell::ofMoney(prices[list - 1]);
        }
        t.rows << row;
        ++number;
    }
    return t;
}

QStringList priceListText(const ReportSession &s, const QString &warehouse, const PriceListChoice &choice,
                          const sheets::Table &t)
{
    const int lang = s.language;
    const int columns = int(t.columns.size()) - kPriceFirst;
    QString separator = repeated(u'-', 60);
    for (int i = 0; i < columns; ++i)
        separator += u'+' + repeated(u'-', 10);
    separator += u'+';

    QStringList out;
    out << s.firmName + u' ' << u" "_qs << repeated(u' ', 5) + t.title << u" "_qs
        << u' ' + s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment) + u" : " + warehouse << u" "_qs;
    if (choice.discount != 0)
        out << s.tt(Text::PricesWithDiscountFragment) + numberForm(choice.discount) + u" %";
    QString heading = u"  №№   |" + cell(s.tt(Text::GoodsName), 41) + u'|' + cell(s.tt(Text::Unit), 10) + u'|' + cell(s.tt(Text::Price), 10) + u'|';
    for (int i = 1; i < columns; ++i)
        heading += cell(t.columns[kPriceFirst + i].heading, 10) + u'|';
    out << separator << heading << separator;

    // The rows' lines are made in pieces side by side and joined in order: a
    // group's heading stands before its first row.
    constexpr qsizetype kRowsAPiece = 4096;
    const qsizetype count = t.rows.size();
    QVector<QStringList> pieces((count + kRowsAPiece - 1) / kRowsAPiece);
    sideBySide(int(pieces.size()), [&](int piece) {
        QStringList &lines = pieces[piece];
        const qsizetype from = piece * kRowsAPiece;
        for (qsizetype k = from; k < std::min(count, from + kRowsAPiece); ++k) {
            const sheets::Row &row = t.rows[k];
            if (k == 0 || row[kPriceGroup].text != t.rows[k - 1][kPriceGroup].text) {
                if (k > 0)
                    lines << separator;
                lines << repeated(u' ', 8) + row[kPriceGroup].text << separator;
            }
            if (row.size() == 1)
                continue;
            const QString &name = row[kPriceName].text;
            QString line = padded(numberForm(row[kPriceNumber].number), 7) + u'|' + cell(name, 41) + u'|' + cell(row[kPriceUnit].text, 10) + u'|';
            for (qsizetype i = kPriceFirst; i < row.size(); ++i)
                line += rightAligned(moneyText(store::Money::fromValue(row[i].number), lang), 10) + u'|';
            lines << line;
            for (int i = 1; i < 3 && i * 41 < name.size(); ++i)
                lines << repeated(u' ', 7) + u'|' + cell(name.mid(i * 41, 41), 41) + u'|' + repeated(u' ', 10) + u'|'
                             + repeated(u' ', 10) + u'|';
        }
    });
    for (const QStringList &lines : std::as_const(pieces))
        out << lines;
    out << separator;
    return out;
}

QStringList priceList(const ReportSession &s, const QString &warehouse, const PriceListChoice &choice)
{
    return priceListText(s, warehouse, choice, priceListTable(s, warehouse, choice));
}

namespace {

enum CashColumn { kCashWarehouse, kCashSection, kCashNumber, kCashDate, kCashPartner, kCashAmount, kCashColumnCount };

} // namespace

sheets::Table daysCashTable(const ReportSession &s, const QString &day)
{
    const int lang = s.language;
    const Directory clients = readClients(s);
    sheets::Table table;
    table.title = s.tt(Text::CashOperationsFor) + store::fileToWindow(day);
    table.columns = {{s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment), sheets::Kind::Text},
                     {QString(), sheets::Kind::Text},
                     {QStringLiteral("№№"), sheets::Kind::Text},
                     {s.tt(Text::Date), sheets::Kind::Date},
                     {s.tt(Text::Supplier) + u" / " + s.tt(Text::Buyer), sheets::Kind::Text},
                     {s.tt(Text::Sum), sheets::Kind::Money}};
    store::Money paidOut, received;

    // One entry a row; consecutive lines of the same printed row are one entry.
    struct Entry {
        QString line; // the row's start as printed: what joins lines
        double number = 0;
        QString date;
        qint64 partner = 0;
        store::Money amount;
    };
    const auto section = [&](const QString &file, Text paidWord, const QVector<Entry> &entries) {
        for (const Entry &e : entries)
            table.rows << sheets::Row{sheets::Cell::ofText(file), sheets::Cell::ofText(s.tt(paidWord)),
                                      sheets::Cell::ofNumber(e.number), sheets::fileDateCell(e.date),
                                      sheets::Cell::ofText(clients.nameOf(e.partner)), sheets::Cell::ofMoney(e.amount)};
    };
    const auto addEntry = [&](QVector<Entry> &entries, double number, QStringView date, qint64 partner,
                              store::Money amount) {
        const QString line = padded(numberForm(number), 7) + u'|' + store::fileToWindow(date) + u'|'
                             + cell(clients.nameOf(partner), 43) + u'|';
        if (!entries.isEmpty() && entries.last().line == line)
            entries.last().amount += amount;
        else
            entries.append({line, number, date.toString(), partner, amount});
    };
    // What a piece of a stock file or of the journal gives: the entries
    // settled on the day, the journal's by the warehouse they left.
    struct Piece {
        QVector<Entry> entries;
        QHash<int, QVector<Entry>> byWarehouse;
        store::Money sum;
    };
    const QStringList files = store::warehouseFiles(s.paths);
    QVector<ScanFile> scanned = stockScan(s, files);
    scanned.append({s.paths.journal(), store::kJournalLineItems});
    const qsizetype journal = files.size();
    const QVector<QVector<Piece>> pieces = scanInParts<Piece>(s, scanned, [&](int file, Piece &piece, Record &r) {
        const double number = r.number(store::kLineNumber);
        if (file == journal) {
            if (!r.is(store::kLineSettled, day) || !store::isVisible(number, s.numberingMode))
                return;
            const store::Money amount = lineAmount(r.decimal(store::kLineQuantity), r.decimal(store::kLinePrice), lang);
            piece.sum += amount;
            addEntry(piece.byWarehouse[int(r.number(store::kLineWarehouse))], number, r.string(store::kLineDate),
                     r.code(store::kLineClient), amount);
            return;
        }
        if (!r.is(store::kLotSettled, day) || !store::isVisible(number, s.numberingMode))
            return;
        const store::Money amount = lineAmount(r.decimal(store::kLotPurchase), r.decimal(store::kLotReceived), lang);
        piece.sum += amount;
        addEntry(piece.entries, number, r.string(store::kLotDate), r.code(store::kLotSupplier), amount);
    });
    // A piece's first entry goes on the last one before it when it is the same row.
    const auto join = [](QVector<Entry> &all, const QVector<Entry> &piece) {
        for (qsizetype i = 0; i < piece.size(); ++i) {
            if (i == 0 && !all.isEmpty() && all.last().line == piece[i].line)
                all.last().amount += piece[i].amount;
            else
                all.append(piece[i]);
        }
    };
    for (qsizetype f = 0; f < files.size(); ++f) {
        QVector<Entry> entries;
        for (const Piece &piece : pieces[f]) {
            paidOut += piece.sum;
            join(entries, piece.entries);
        }
        section(files[f], Text::PaidOut, entries);
    }
    QHash<int, QVector<Entry>> byWarehouse;
    for (const Piece &piece : pieces[journal]) {
        received += piece.sum;
        for (auto it = piece.byWarehouse.cbegin(); it != piece.byWarehouse.cend(); ++it)
            join(byWarehouse[it.key()], it.value());
    }
    for (const QString &file : files)
        section(file, Text::Received, byWarehouse.value(store::warehouseNumber(file)));
    // Lines of a warehouse that has no stock file (a deleted one) get a
    // section under its number, so that the total is what the sections show.
    QList<int> unfiled = byWarehouse.keys();
    for (const QString &file : files)
        unfiled.removeAll(store::warehouseNumber(file));
    std::sort(unfiled.begin(), unfiled.end());
    for (const int number : std::as_const(unfiled))
        section(QString::number(number), Text::Received, byWarehouse.value(number));

    const std::array<std::pair<Text, store::Money>, 3> totals{
        {{Text::Paid, paidOut}, {Text::Revenue, received}, {Text::Remainder, received - paidOut}}};
    for (const auto &[word, amount] : totals) {
        sheets::Row row(kCashColumnCount);
        row[kCashPartner] = sheets::Cell::ofText(s.tt(word));
        row[kCashAmount] = sheets::Cell::ofMoney(amount);
        table.totals << row;
    }
    return table;
}

QStringList daysCashText(const ReportSession &s, const sheets::Table &table)
{
    const int lang = s.language;
    const QString dash78 = repeated(u'-', 78);
    const QString joints = repeated(u'-', 7) + u'+' + repeated(u'-', 10) + u'+' + repeated(u'-', 43) + u'+'
                           + repeated(u'-', 10) + u'+';
    const auto money = [&](const sheets::Cell &c) { return moneyText(store::Money::fromValue(c.number), lang); };
    QStringList out;
    out << table.title << u" "_qs << dash78;
    // A section for every warehouse paid out, then received, each empty one
    // an empty line; then those of warehouses without a stock file.
    const auto section = [&](const QString &file, Text partner, Text paidWord) {
        bool any = false;
        for (const sheets::Row &row : table.rows) {
            if (row[kCashWarehouse].text != file || row[kCashSection].text != s.tt(paidWord))
                continue;
            if (!any)
                out << s.tt(Text::Data) + s.tt(Text::ByWarehouseFragment) + u" : " + file << dash78
                    << u"  №№   |" + cell(s.tt(Text::Date), 10) + u'|' + cell(s.tt(partner), 43) + u'|' + s.tt(paidWord)
                    << joints;
            any = true;
            out << padded(numberForm(row[kCashNumber].number), 7) + u'|' + shownDate(row[kCashDate]) + u'|'
                       + cell(row[kCashPartner].text, 43) + u'|' + rightAligned(money(row[kCashAmount]), 10) + u'|';
        }
        if (any)
            out << dash78;
        out << QString();
    };
    const QStringList files = store::warehouseFiles(s.paths);
    for (const QString &file : files)
        section(file, Text::Supplier, Text::PaidOut);
    for (const QString &file : files)
        section(file, Text::Buyer, Text::Received);
    QStringList unfiled;
    for (const sheets::Row &row : table.rows)
        if (!files.contains(row[kCashWarehouse].text) && !unfiled.contains(row[kCashWarehouse].text))
            unfiled << row[kCashWarehouse].text;
    for (const QString &number : std::as_const(unfiled))
        section(number, Text::Buyer, Text::Received);

    const auto total = [&](const QString &front, const sheets::Row &row) -> QString {
        return front + cell(row[kCashPartner].text, 9) + u"- " + rightAligned(money(row[kCashAmount]), 20);
    };
    out << u" "_qs << total(cell(s.tt(Text::Total), 7) + u":   ", table.totals[0]) << total(repeated(u' ', 11), table.totals[1])
        << total(repeated(u' ', 11), table.totals[2]) << u" "_qs << s.tt(Text::PartlyPaidNotConsidered);
    return out;
}

QStringList daysCash(const ReportSession &s, const QString &day)
{
    return daysCashText(s, daysCashTable(s, day));
}

} // namespace reports
