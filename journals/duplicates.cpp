#include "journals/duplicates.h"

#include "documents/documentline.h"
#include "journals/taxinvoice.h"
#include "journals/texts.h"
#include "printing/Sumprop.h"
#include "store/dates.h"
#include "store/numbers.h"

#include <algorithm>

namespace journals {
namespace {

QString blanks(int n) { return QString(std::max(n, 0), u' '); }
QString pad(const QString &text, int width) { return text.leftJustified(std::max(width, 0), u' ', true); }
QString right(const QString &text, int width) { return text.rightJustified(width); }

// A row of the duplicate, before the figures: what it shows of one line.
struct Row {
    const store::GoodsRecord *goods = nullptr;
    QString text; // the goods text
    double quantity = 0;
    double price = 0;
};

struct Composer {
    const DuplicateSource &source;
    QStringList out;
    store::Money total;
    double weight = 0;
    QStringList units;
    QHash<QString, double> unitTotals;

    QString t(int entry) const { return tx(source.language, entry); }
    QString money(double value) const { return documents::priceText(value, source.language); }
    QString money(store::Money amount) const { return store::formatMoney(amount, source.language); }
    int w() const { return source.nameWidth; }

    void table(const QVector<Row> &rows)
    {
        const QString dashes(w() + 47, u'-');
        const QString side = blanks(w() / 2 - 10);
        out << dashes
            << QStringLiteral("    | ") + side + t(161) + side + u'|' + pad(t(57), 8) + u'|' + pad(t(56), 10) + u'|'
                   + pad(t(174), 10) + u'|' + pad(t(5), 10)
            << dashes;
        int n = 0;
        for (const Row &r : rows) {
            const store::Money amount = store::inMoneyFormat(store::amountOf(r.quantity, r.price), source.language);
            total += amount;
            const QString unit = r.goods ? r.goods->unit : QString();
            out << pad(QString::number(++n), 4) + u'|' + pad(r.text, w()) + u'|' + pad(unit, 8) + u'|'
                       + right(documents::quantityText(r.quantity), 10) + u'|' + right(money(r.price), 10) + u'|'
                       + right(store::trimTrailingPoint(money(amount)), 10) + u'|';
            continuation(r);
            if (r.goods)
                weight += r.goods->weight * r.quantity;
            if (!unitTotals.contains(unit))
                units << unit;
            unitTotals[unit] += r.quantity;
        }
        out << dashes << right(money(total), w() + 47);
        words();
    }

    void continuation(const Row &r)
    {
        const double perPackage = r.goods ? r.goods->perPackage : 0;
        if (r.text.size() <= w() && perPackage == 0)
            return;
        QString row = QStringLiteral("    |") + pad(r.text.mid(w(), w()), w()) + u'|';
        if (perPackage != 0) {
            const double packages = r.quantity / perPackage > 0 ? r.quantity / perPackage : 0;
            row += pad(t(165), 8) + u'|' + right(store::numberItem(packages).left(10), 10) + u'|' + blanks(10) + u'|';
        } else {
            row += blanks(8) + u'|' + blanks(10) + u'|' + blanks(10) + u'|' + blanks(10) + u'|';
        }
        out << row;
        if (r.text.size() > 80)
            out << QStringLiteral("    |") + pad(r.text.mid(2 * w(), w()), w()) + u'|' + blanks(8) + u'|' + blanks(10)
                       + u'|' + blanks(10) + u'|' + blanks(10) + u'|';
    }

    void words()
    {
        if (total.kopecks <= 0)
            return;
        const printing::AmountInWords words = printing::Sumprop(total.value(), source.language);
        const QString first = t(2) + QStringLiteral(" : ") + words.line1;
        if (!words.line2.isEmpty())
            out << first << blanks(8) + words.line2 + words.kopecks;
        else if (first.size() + words.kopecks.size() < 79)
            out << first + words.kopecks;
        else
            out << first << words.kopecks;
    }

    void ending()
    {
        out << QStringLiteral(" ") << blanks(10) + t(166) + QString(22, u'_') + blanks(5) + t(167) + QString(22, u'_')
            << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
        const double kg = store::roundDecimal(weight, 6);
        if (kg > 0)
            out << t(63) + QStringLiteral(" :") + store::numberItem(kg);
        for (const QString &unit : units)
            out << unit + QStringLiteral(" - ") + store::numberItem(store::roundDecimal(unitTotals[unit], 6));
        out << QString(w() + 12, u'=') + QStringLiteral("=Vorna 2000 www.vorna.example") << QString();
    }
};

QString numberForm(double number) { return store::numberItem(number); }

int priceListNumber(IncomingPrice price)
{
    return price == IncomingPrice::PriceList2 ? 2 : price == IncomingPrice::PriceList3 ? 3 : 1;
}

} // namespace

OutgoingDuplicate outgoingDuplicate(const store::Paths &paths, const Directory &directory, const store::GoodsTable &goods,
                                    const InvoiceKey &key, const DuplicateSource &source)
{
    const QVector<store::JournalLine> lines = outgoingInvoiceLines(paths.journal(), key);
    OutgoingDuplicate d;
    d.clientName = directory.client(key.client);
    const store::JournalLine last = lines.isEmpty() ? store::JournalLine{} : lines.last();
    const QString basis = directory.basis(lines.isEmpty() ? key.basis : store::codeOf(last.basis));
    const QString warehouse = directory.warehouseFile(lines.isEmpty() ? key.warehouse : int(store::codeOf(last.warehouse)));
    Composer c{source};
    c.out << c.t(155) + source.firmName << blanks(56) + dateInWords(key.date, source.language)
          << blanks(27) + c.t(181) + QStringLiteral(" № - ") + numberForm(key.number) << c.t(157) + source.firmName
          << pad(c.t(117), 12) + QStringLiteral(": ") + warehouse << c.t(158) + d.clientName
          << pad(c.t(42), 12) + QStringLiteral(": ") + basis;
    QVector<Row> rows;
    d.hasVat = !lines.isEmpty();
    double vat = 0;
    for (const store::JournalLine &line : lines) {
        Row r;
        r.goods = goods.find(store::codeOf(line.goods));
        if (r.goods)
            r.text = r.goods->maker.isEmpty() || r.goods->maker == u" "
                ? r.goods->name
                : r.goods->name + u'(' + r.goods->maker.mid(1) + u')';
        r.quantity = line.quantity;
        r.price = line.price;
        rows << r;
        if (line.nds <= 0)
            d.hasVat = false;
        else
            vat += line.nds * line.price * line.quantity / (100 + line.nds);
    }
    c.table(rows);
    d.total = c.total;
    d.vat = store::inMoneyFormat(store::Money::fromValue(vat), source.language);
    if (d.hasVat)
        c.out << right(c.t(182), 23) + u':' + c.money(d.vat);
    c.ending();
    d.lines = c.out;
    return d;
}

printing::CashReceiptFill duplicateCashReceipt(const OutgoingDuplicate &d, const InvoiceKey &key, const QString &firmName,
                                               const QString &today, int language)
{
    printing::CashReceiptFill f;
    f.firmName = firmName;
    f.date = store::fileToWindow(today);
    f.documentNumber = store::numberItem(key.number);
    f.documentDate = store::fileToWindow(key.date);
    f.headingDate = dateInWords(today, language);
    f.amount = store::numberItem(d.total);
    f.words = printing::Sumprop(d.total.value(), language);
    if (d.hasVat)
        f.vatAmount = store::formatMoney(d.vat, language);
    f.clientText = d.clientName;
    return f;
}

QStringList incomingDuplicate(const store::Paths &paths, const Directory &directory, const store::GoodsTable &goods,
                              const InvoiceKey &key, IncomingPrice price, const DuplicateSource &source)
{
    const QString warehouse = directory.warehouseFile(key.warehouse);
    const QVector<store::StockLot> lots =
        warehouse.isEmpty() ? QVector<store::StockLot>() : incomingInvoiceLots(paths.stockFile(warehouse), key, true);
    const QString supplier = directory.client(key.client);
    const bool purchase = price == IncomingPrice::Purchase;
    Composer c{source};
    if (purchase)
        c.out << c.t(371) + warehouse << QString(78, u'-') << QString(78, u'-');
    else
        c.out << c.t(28) + QStringLiteral(": ") + QString::number(priceListNumber(price)) << QString();
    c.out << c.t(155) + supplier << blanks(56) + dateInWords(key.date, source.language)
          << blanks(27) + c.t(156) + QStringLiteral(" № - ") + numberForm(key.number) << c.t(157) + supplier
          << c.t(158) + source.firmName;
    if (!purchase)
        c.out << c.t(159) + warehouse;
    c.out << pad(c.t(42), 12) + QStringLiteral(": ") + directory.basis(key.basis);
    QVector<Row> rows;
    for (const store::StockLot &lot : lots) {
        Row r;
        r.goods = goods.find(store::codeOf(lot.goods));
        if (r.goods)
            r.text = r.goods->maker.isEmpty() || r.goods->maker == u" "
                ? r.goods->name
                : r.goods->name + QStringLiteral(" (") + r.goods->maker + u')';
        r.quantity = lot.received;
        r.price = price == IncomingPrice::Purchase ? lot.purchase
                : price == IncomingPrice::PriceList1 ? lot.price1
                : price == IncomingPrice::PriceList2 ? lot.price2
                                                     : lot.price3;
        rows << r;
    }
    c.table(rows);
    c.ending();
    return c.out;
}

} // namespace journals
