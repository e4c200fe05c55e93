#include "journals/duplicates.h"

#include "documents/documentline.h"
#include "documents/printouts.h"
#include "journals/taxinvoice.h"
#include "journals/texts.h"
#include "printing/Sumprop.h"
#include "store/dates.h"
#include "store/numbers.h"

#include <algorithm>

using desk::Text;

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

// The rows of a duplicate continue as the invoice's do; the row with the
// third part of a long name keeps every column.
constexpr documents::ContinuationLayout kContinuation{.packages = true, .unitColumn = true, .thirdRowFigures = 3};

struct Composer {
    explicit Composer(const DuplicateSource &s) : source(s) {}
    const DuplicateSource &source;
    QStringList out;
    QVector<documents::PrintedRow> printed; // the rows as typed values, for the table
    documents::PrintedFoot foot;

    QString t(desk::Text entry) const { return tx(source.language, entry); }
    QString money(double value) const { return documents::priceText(value, source.language); }
    QString money(store::Money amount) const { return store::formatMoney(amount, source.language); }
    int w() const { return source.nameWidth; }

    void table(const QVector<Row> &rows)
    {
        double weight = 0;
        for (const Row &r : rows) {
            documents::PrintedRow p;
            p.goods = r.goods;
            p.text = r.text;
            p.unit = r.goods ? r.goods->unit : QString();
            p.quantity = r.quantity;
            p.price = r.price;
            p.amount = store::inMoneyFormat(store::amountOf(r.quantity, r.price), source.language);
            foot.total += p.amount;
            if (r.goods)
                weight += r.goods->weight * r.quantity;
            foot.units.add(p.unit, r.quantity);
            printed << p;
        }
        foot.weight = store::roundDecimal(weight, 6);
        documents::appendRowsHead(out, w(), source.language);
        int n = 0;
        for (const documents::PrintedRow &p : printed) {
            out << pad(QString::number(++n), 4) + u'|' + pad(p.text, w()) + u'|' + pad(p.unit, 8) + u'|'
                       + right(documents::quantityText(p.quantity), 10) + u'|' + right(money(p.price), 10) + u'|'
                       + right(store::trimTrailingPoint(money(p.amount)), 10) + u'|';
            documents::appendContinuationRows(out, p.text, p.goods, p.quantity, w(), kContinuation, source.language);
        }
        documents::appendRowsFoot(out, foot.total, w(), source.language);
    }

    void ending()
    {
        out << QStringLiteral(" ");
        documents::appendSignatures(out, Text::HandedOver, Text::Accepted, source.language);
        documents::appendWeight(out, foot.weight, source.language);
        documents::appendUnitLines(out, foot.units);
        out << documents::makerFooter(w()) << QString();
    }

    sheets::Table sheet(const QString &title, const QStringList &notes, const QString &priceHeading) const
    {
        return documents::goodsTable(title, notes, {.unitColumn = true, .priceHeading = priceHeading, .salePriceHeading = {}},
                                     printed, foot, source.language);
    }
};

QString numberForm(double number) { return store::numberItem(number); }

// A duplicate's table is named as the invoice's own: its kind, number and day.
QString invoiceTitle(Text kind, const InvoiceKey &key, int language)
{
    return documents::tableTitle(tx(language, kind), numberForm(key.number), store::parseFileDate(key.date), language);
}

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
    const documents::OutgoingHead head{source.firmName, dateInWords(key.date, source.language), u' ' + numberForm(key.number),
                                       warehouse, d.clientName, basis};
    documents::appendOutgoingHead(c.out, head, source.language);
    QVector<Row> rows;
    d.hasVat = !lines.isEmpty();
    // The VAT at the rates the lines were posted at, taken as the invoice took it.
    documents::ContainedVat vat;
    for (const store::JournalLine &line : lines) {
        Row r;
        r.goods = goods.find(store::codeOf(line.goods));
        r.text = documents::goodsText(r.goods);
        r.quantity = line.quantity;
        r.price = line.price;
        rows << r;
        if (line.nds <= 0)
            d.hasVat = false;
        else
            vat.add(line.nds, store::amountOf(line.quantity, line.price));
    }
    c.table(rows);
    d.total = c.foot.total;
    d.vat = store::inMoneyFormat(vat.total(), source.language);
    if (d.hasVat) {
        c.out << documents::vatLine(d.vat, source.language);
        c.foot.vat = d.vat;
    }
    c.ending();
    d.lines = c.out;
    d.table = c.sheet(invoiceTitle(Text::OutgoingInvoice, key, source.language), documents::outgoingNotes(head, source.language),
                      c.t(Text::Price));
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
    return printedIncomingDuplicate(paths, directory, goods, key, price, source).lines;
}

documents::PrintedDocument printedIncomingDuplicate(const store::Paths &paths, const Directory &directory,
                                                    const store::GoodsTable &goods, const InvoiceKey &key,
                                                    IncomingPrice price, const DuplicateSource &source)
{
    const QString warehouse = directory.warehouseFile(key.warehouse);
    const QVector<store::StockLot> lots =
        warehouse.isEmpty() ? QVector<store::StockLot>() : incomingInvoiceLots(paths.stockFile(warehouse), key, true);
    const QString supplier = directory.client(key.client);
    const bool purchase = price == IncomingPrice::Purchase;
    Composer c{source};
    if (purchase)
        c.out << c.t(Text::GoodsSentToWarehouse) + warehouse << QString(78, u'-') << QString(78, u'-');
    else
        c.out << c.t(Text::PriceListWord) + QStringLiteral(": ") + QString::number(priceListNumber(price)) << QString();
    c.out << c.t(Text::OrganizationLabel) + supplier << blanks(56) + dateInWords(key.date, source.language)
          << blanks(27) + c.t(Text::IncomingInvoice) + QStringLiteral(" № - ") + numberForm(key.number) << c.t(Text::FromWhomLabel) + supplier
          << c.t(Text::ToWhomLabel) + source.firmName;
    if (!purchase)
        c.out << c.t(Text::ToWarehouseLabel) + warehouse;
    c.out << pad(c.t(Text::Basis), 12) + QStringLiteral(": ") + directory.basis(key.basis);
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
    QStringList notes{documents::headNote(c.t(Text::FromWhomLabel), supplier),
                      documents::headNote(c.t(Text::ToWhomLabel), source.firmName),
                      documents::headNote(c.t(Text::ToWarehouseLabel), warehouse),
                      documents::headNote(c.t(Text::Basis), directory.basis(key.basis))};
    const QString priceHeading = purchase ? c.t(Text::PurchasePriceSlash)
        : c.t(Text::PriceListWord) + u' ' + QString::number(priceListNumber(price));
    return {c.out, c.sheet(invoiceTitle(Text::IncomingInvoice, key, source.language), notes, priceHeading)};
}

} // namespace journals
