#include "documents/printouts.h"

#include "documents/documentline.h"
#include "documents/numbering.h"
#include "printing/Printor.h"
#include "printing/Sumprop.h"
#include "printing/printlayout.h"
#include "desk/texttable.h"
#include "store/clients.h"
#include "store/dates.h"
#include "store/money.h"
#include "store/namedlist.h"
#include "store/numbers.h"

#include <QMap>

#include <algorithm>

using desk::Text;

namespace documents {
namespace {

// The length of the printed goods text between "|" columns never gives
// a negative count of blanks, whatever width the print settings hold.
QString blanks(int n) { return QString(std::max(n, 0), u' '); }
QString pad(const QString &text, int width) { return text.leftJustified(std::max(width, 0), u' ', true); }
QString right(const QString &text, int width) { return text.rightJustified(width, u' '); }

struct Texts {
    int language;
    QString operator()(desk::Text entry) const { return desk::text(language, entry); }
};

QString money(store::Money amount, int language) { return store::formatMoney(amount, language); }
QString money(double value, int language) { return store::formatMoney(value, language); }

// "11 декабря 2026 г.": the day, the month as a date names it and the year.
QString longDate(QDate date, const Texts &t)
{
    return desk::dateInWords(t.language, date.day(), date.month(), date.year());
}

QString warehouseName(const QString &file) { return file.section(u'.', 0, 0); }

bool wholeStock(const DocumentLine &line) { return quantityText(line.quantity) == quantityText(line.stock); }

// The rows of an outgoing invoice, a bill or a transfer.
void outgoingRows(QStringList &out, const Document &doc, const QVector<PrintedRow> &rows, bool packageRows)
{
    int n = 0;
    for (const PrintedRow &r : rows) {
        QString row = QString::number(++n).leftJustified(4) + u'|' + pad(r.text.left(doc.nameWidth), doc.nameWidth) + u'|' +
                      pad(r.unit, 8) + u'|' + right(quantityText(r.quantity), 10) + u'|' +
                      right(money(r.price, doc.language), 10) + u'|' + right(money(r.amount, doc.language), 10);
        if (r.wholeStock)
            row += u'.';
        out.append(row);
        appendContinuationRows(out, r.text, r.goods, r.quantity, doc.nameWidth, {.packages = packageRows}, doc.language);
    }
}

// The document's quantities by unit, the units padded to the width and
// sorted as the window's unit list sorts.
UnitTotals sortedUnits(const Document &doc, int unitWidth)
{
    UnitTotals totals;
    for (const DocumentLine &line : doc.lines)
        totals.add(pad(line.unit, unitWidth), line.quantity);
    std::stable_sort(totals.units.begin(), totals.units.end(), [](const QString &a, const QString &b) {
        return a.toLower().localeAwareCompare(b.toLower()) < 0;
    });
    return totals;
}

QString clientName(const QString &entry) { return store::entryName(entry); }

double salePrice(const DocumentLine &line, int priceList)
{
    return priceList == 2 ? line.price2 : priceList == 3 ? line.price3 : line.price1;
}

// What the document prints under its rows, for its table.
PrintedFoot printedFoot(const DocumentSums &sums, const UnitTotals &units, bool withVat, bool bothPrices)
{
    PrintedFoot foot;
    foot.total = sums.total;
    if (bothPrices)
        foot.saleTotal = sums.saleTotal;
    if (withVat && sums.hasVat)
        foot.vat = sums.vat;
    foot.weight = sums.weight;
    foot.units = units;
    return foot;
}

GoodsColumns priceColumns(const Texts &t)
{
    return {.unitColumn = true, .priceHeading = t(Text::Price), .salePriceHeading = {}};
}

QString documentTitle(const Document &doc, desk::Text kind)
{
    return tableTitle(desk::text(doc.language, kind), doc.number.shown(), doc.date, doc.language);
}

// A fraction of kopecks, kept exact while its terms fit.
struct Fraction {
    store::WideInt numerator = 0;
    store::WideInt denominator = 1;
};

store::WideInt greatestCommonDivisor(store::WideInt a, store::WideInt b)
{
    a = a < 0 ? -a : a;
    while (b != 0) {
        const store::WideInt r = a % b;
        a = b;
        b = r < 0 ? -r : r;
    }
    return a;
}

// sum + n / d, or false when the terms would not fit.
bool addFraction(Fraction &sum, store::WideInt n, store::WideInt d)
{
    store::WideInt left = 0, right = 0, denominator = 0;
    if (__builtin_mul_overflow(sum.numerator, d, &left) || __builtin_mul_overflow(n, sum.denominator, &right)
        || __builtin_mul_overflow(sum.denominator, d, &denominator) || __builtin_add_overflow(left, right, &left))
        return false;
    const store::WideInt divisor = std::max<store::WideInt>(greatestCommonDivisor(left, denominator), 1);
    sum = {left / divisor, denominator / divisor};
    return true;
}

// n / d kopecks rounded half away from zero (d > 0).
qint64 roundedKopecks(store::WideInt n, store::WideInt d)
{
    const store::WideInt magnitude = n < 0 ? -n : n;
    const store::WideInt rounded = (2 * magnitude + d) / (2 * d);
    return qint64(n < 0 ? -rounded : rounded);
}

QString detailLine(const QString &label, const QString &value) { return pad(label, 25) + QStringLiteral(" :") + value; }

} // namespace

double priceAfterDiscount(double price, double discountPercent, int languageIndex)
{
    return store::roundMoney(price - price * discountPercent / 100.0, languageIndex);
}

store::Money rowAmount(double quantity, double price, int languageIndex)
{
    return store::inMoneyFormat(store::amountOf(quantity, price), languageIndex);
}

double printedPrice(const Document &doc, const DocumentLine &line)
{
    switch (doc.kind) {
    case DocumentKind::Outgoing:
    case DocumentKind::Bill:
    case DocumentKind::Requisition:
        return priceAfterDiscount(line.price, doc.discount, doc.language);
    case DocumentKind::Incoming:
        return doc.incomingPrices == IncomingPrices::Sale ? salePrice(line, doc.priceList) : line.price;
    case DocumentKind::Transfer:
        return doc.transferAtSalePrices ? salePrice(line, doc.priceList) : line.price;
    }
    return line.price;
}

DocumentSums documentSums(const Document &doc, const store::GoodsTable &goods)
{
    DocumentSums sums;
    sums.hasVat = !doc.lines.isEmpty();
    ContainedVat vat;
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity == 0)
            continue;
        const double price = printedPrice(doc, line);
        sums.total += rowAmount(line.quantity, price, doc.language);
        sums.saleTotal += rowAmount(line.quantity, salePrice(line, doc.priceList), doc.language);
        const store::GoodsRecord *g = goods.find(line.code);
        const double nds = g ? g->nds : 0;
        if (nds <= 0)
            sums.hasVat = false;
        else
            vat.add(nds, store::amountOf(line.quantity, price));
        if (g)
            sums.weight += g->weight * line.quantity;
    }
    sums.vat = store::inMoneyFormat(vat.total(), doc.language);
    sums.weight = store::roundDecimal(sums.weight, 6);
    return sums;
}

QList<int> rowsKeptWhilePosting(const QStringList &text, int nameWidth)
{
    QList<int> kept;
    for (int row = 0; row < std::min<int>(3, text.size()); ++row)
        kept.append(row);
    const QString rule(nameWidth + 47, u'-');
    int rules = 0;
    for (int row = 0; row < text.size() && rules < 3; ++row) {
        if (text[row] == rule)
            ++rules;
        else if (rules == 2 && row >= 3)
            kept.append(row);
    }
    return kept;
}

QVector<PrintedRow> printedRows(const Document &doc, const store::GoodsTable &goods)
{
    const bool both = doc.kind == DocumentKind::Incoming && doc.incomingPrices == IncomingPrices::Both;
    QVector<PrintedRow> rows;
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity == 0)
            continue;
        PrintedRow r;
        r.goods = goods.find(line.code);
        r.text = goodsText(r.goods);
        r.unit = line.unit;
        r.quantity = line.quantity;
        r.price = printedPrice(doc, line);
        r.amount = rowAmount(line.quantity, r.price, doc.language);
        if (both) {
            r.salePrice = salePrice(line, doc.priceList);
            r.saleAmount = rowAmount(line.quantity, r.salePrice, doc.language);
        }
        r.wholeStock = wholeStock(line);
        rows.append(r);
    }
    return rows;
}

PrintedDocument printedOutgoingInvoice(const Document &doc, const store::GoodsTable &goods)
{
    const Texts t{doc.language};
    const DocumentSums sums = documentSums(doc, goods);
    const QVector<PrintedRow> rows = printedRows(doc, goods);
    const UnitTotals units = sortedUnits(doc, 8);
    const OutgoingHead head{doc.firmName, doc.editing ? store::windowDate(doc.date) : longDate(doc.date, t), doc.number.shown(),
                            warehouseName(doc.warehouseFile), clientName(doc.partyEntry), clientName(doc.basisEntry)};
    PrintedDocument printed;
    QStringList &out = printed.lines;
    appendOutgoingHead(out, head, doc.language);
    appendRowsHead(out, doc.nameWidth, doc.language);
    outgoingRows(out, doc, rows, true);
    appendRowsFoot(out, sums.total, doc.nameWidth, doc.language);
    if (sums.hasVat)
        out.append(vatLine(sums.vat, doc.language));
    out.append(QStringLiteral(" "));
    appendSignatures(out, Text::HandedOver, Text::Accepted, doc.language);
    appendWeight(out, sums.weight, doc.language);
    appendUnitLines(out, units);
    out.append(makerFooter(doc.nameWidth));
    printed.table = goodsTable(documentTitle(doc, Text::OutgoingInvoice), outgoingNotes(head, doc.language),
                               priceColumns(t), rows, printedFoot(sums, units, true, false), doc.language);
    return printed;
}

PrintedDocument printedIncomingInvoice(const Document &doc, const store::GoodsTable &goods)
{
    const Texts t{doc.language};
    const bool both = doc.incomingPrices == IncomingPrices::Both;
    const int wn = both ? doc.nameWidth - 13 : doc.nameWidth;
    const DocumentSums sums = documentSums(doc, goods);
    const QVector<PrintedRow> rows = printedRows(doc, goods);
    const UnitTotals units = sortedUnits(doc, 10);
    const QString supplier = clientName(doc.partyEntry);
    const double number = incomingNumber(doc.number.value, doc.date);
    PrintedDocument printed;
    QStringList &out = printed.lines;
    out.append(t(Text::OrganizationLabel) + supplier);
    out.append(blanks(56) + store::windowDate(doc.date));
    out.append(blanks(22) + t(Text::IncomingInvoice) + QStringLiteral(" № - ") + store::numberItem(number));
    out.append(t(Text::FromWhomLabel) + supplier);
    out.append(t(Text::ToWhomLabel) + doc.firmName);
    out.append(t(Text::ToWarehouseLabel) + doc.warehouseFile);
    out.append(pad(t(Text::Basis), 12) + QStringLiteral(": ") + clientName(doc.basisEntry));
    out.append(rowsRule(doc.nameWidth));
    const QString saleHeading = t(Text::By) + u' ' + QString::number(doc.priceList) + u' ' + t(Text::PriceListShort);
    QString heading = QStringLiteral("    | ") + u' ' + pad(t(Text::GoodsName), wn - 1);
    if (!both)
        heading += u'|' + pad(t(Text::Unit), 8);
    heading += u'|' + pad(t(Text::Quantity), 10);
    if (doc.incomingPrices != IncomingPrices::Sale)
        heading += u'|' + pad(t(Text::PurchasePriceSlash), 10) + u'|' + pad(t(Text::Sum), 10);
    if (doc.incomingPrices != IncomingPrices::Purchase)
        heading += pad(t(Text::By), 3) + QString::number(doc.priceList) + pad(t(Text::PriceListShort), 6) + u'|' + pad(t(Text::Sum), 10);
    out.append(heading);
    out.append(rowsRule(doc.nameWidth));
    int n = 0;
    for (const PrintedRow &r : rows) {
        QString row = QString::number(++n).leftJustified(4) + u'|' + pad(r.text.left(wn), wn) + u'|';
        if (!both)
            row += pad(r.unit, 8) + u'|';
        row += right(quantityText(r.quantity), 10) + u'|' + right(money(r.price, doc.language), 10) + u'|' +
               right(money(r.amount, doc.language), 10);
        if (both)
            row += u'|' + right(money(r.salePrice, doc.language), 10) + u'|' + right(money(r.saleAmount, doc.language), 10);
        out.append(row);
        appendContinuationRows(out, r.text, r.goods, r.quantity, wn, {.unitColumn = !both}, doc.language);
    }
    if (both) {
        out.append(rowsRule(doc.nameWidth));
        out.append(right(money(sums.total, doc.language), doc.nameWidth + 25) +
                   right(money(sums.saleTotal, doc.language), 22));
    } else {
        appendRowsFoot(out, sums.total, doc.nameWidth, doc.language);
    }
    appendSignatures(out, Text::HandedOver, Text::Accepted, doc.language);
    appendWeight(out, sums.weight, doc.language);
    appendUnitLines(out, units);
    out.append(QString(doc.nameWidth + 47, u'='));
    GoodsColumns columns{.unitColumn = !both,
                         .priceHeading = doc.incomingPrices == IncomingPrices::Sale ? saleHeading : t(Text::PurchasePriceSlash),
                         .salePriceHeading = both ? saleHeading : QString()};
    const QStringList notes{headNote(t(Text::FromWhomLabel), supplier), headNote(t(Text::ToWhomLabel), doc.firmName),
                            headNote(t(Text::ToWarehouseLabel), doc.warehouseFile),
                            headNote(t(Text::Basis), clientName(doc.basisEntry))};
    printed.table = goodsTable(tableTitle(t(Text::IncomingInvoice), store::numberItem(number), doc.date, doc.language),
                               notes, columns, rows, printedFoot(sums, units, false, both), doc.language);
    return printed;
}

PrintedDocument printedTransfer(const Document &doc, const store::GoodsTable &goods)
{
    const Texts t{doc.language};
    const DocumentSums sums = documentSums(doc, goods);
    const QVector<PrintedRow> rows = printedRows(doc, goods);
    const UnitTotals units = sortedUnits(doc, 8);
    PrintedDocument printed;
    QStringList &out = printed.lines;
    out.append(t(Text::OrganizationLabel) + doc.firmName);
    out.append(blanks(56) + store::windowDate(doc.date));
    out.append(blanks(26) + t(Text::InternalInvoice) + QStringLiteral(" № - ") + doc.number.shown());
    out.append(t(Text::FromWhomLabel) + clientName(doc.partyEntry));
    out.append(t(Text::ToWarehouseLabel) + doc.receivingFile);
    out.append(pad(t(Text::Basis), 12) + QStringLiteral(": ") + clientName(doc.basisEntry));
    appendRowsHead(out, doc.nameWidth, doc.language);
    outgoingRows(out, doc, rows, true);
    appendRowsFoot(out, sums.total, doc.nameWidth, doc.language);
    out.append(QStringLiteral(" "));
    appendSignatures(out, Text::HandedOver, Text::Accepted, doc.language);
    appendWeight(out, sums.weight, doc.language);
    appendUnitLines(out, units);
    out.append(QString(doc.nameWidth + 47, u'='));
    const QStringList notes{headNote(t(Text::OrganizationLabel), doc.firmName),
                            headNote(t(Text::FromWhomLabel), clientName(doc.partyEntry)),
                            headNote(t(Text::FromWarehouse), doc.warehouseFile),
                            headNote(t(Text::ToWarehouseLabel), doc.receivingFile),
                            headNote(t(Text::Basis), clientName(doc.basisEntry))};
    printed.table = goodsTable(documentTitle(doc, Text::InternalInvoice), notes, priceColumns(t), rows,
                               printedFoot(sums, units, false, false), doc.language);
    return printed;
}

PrintedDocument printedBill(const Document &doc, const store::GoodsTable &goods, const store::FirmDetails &firm,
                            const QStringList &clientDetails)
{
    const Texts t{doc.language};
    const DocumentSums sums = documentSums(doc, goods);
    const QVector<PrintedRow> rows = printedRows(doc, goods);
    const bool bill = doc.kind == DocumentKind::Bill;
    PrintedDocument printed;
    QStringList &out = printed.lines;
    out.append(doc.firmName);
    out.append(detailLine(t(Text::TaxIdAndReason), firm.taxNumbers()));
    out.append(detailLine(t(Text::Address), firm.address()));
    out.append(detailLine(t(Text::Account), firm.account()));
    out.append(detailLine(t(Text::Bank), firm.bank()));
    out.append(detailLine(t(Text::BankCode), firm.bankCode()));
    out.append(detailLine(t(Text::CorrespondingAccount), firm.correspondentAccount()));
    if (bill) {
        auto details = [&](int line) { return line <= clientDetails.size() ? clientDetails[line - 1] : QString(); };
        out.append(blanks(56) + longDate(doc.date, t));
        out.append(blanks(27) + t(Text::Account) + QStringLiteral(" № -") + doc.number.shown());
        out.append(t(Text::Buyer) + QStringLiteral(" : ") + clientName(doc.partyEntry));
        out.append(detailLine(t(Text::TaxIdAndReason), details(store::kDetailsTaxNumbers)));
        out.append(detailLine(t(Text::Address), details(store::kDetailsAddress)));
        out.append(detailLine(t(Text::Account), details(store::kDetailsAccount)));
        out.append(detailLine(t(Text::Bank), details(store::kDetailsBank)));
        out.append(detailLine(t(Text::BankCode), details(store::kDetailsBankCode)));
        out.append(detailLine(t(Text::CorrespondingAccount), details(store::kDetailsCorrAccount)));
        out.append(QString());
        out.append(pad(t(Text::FromWarehouse), 12) + QStringLiteral(": ") + warehouseName(doc.warehouseFile));
        out.append(pad(t(Text::Basis), 12) + QStringLiteral(": ") + clientName(doc.basisEntry));
    }
    appendRowsHead(out, doc.nameWidth, doc.language);
    outgoingRows(out, doc, rows, false);
    appendRowsFoot(out, sums.total, doc.nameWidth, doc.language);
    out.append(QStringLiteral(" "));
    appendSignatures(out, Text::Director, Text::Accountant, doc.language);
    appendWeight(out, sums.weight, doc.language);
    out.append(QString(doc.nameWidth + 47, u'='));
    QStringList notes{doc.firmName};
    if (bill)
        notes << headNote(t(Text::Buyer), clientName(doc.partyEntry))
              << headNote(t(Text::FromWarehouse), warehouseName(doc.warehouseFile))
              << headNote(t(Text::Basis), clientName(doc.basisEntry));
    const QString title = bill ? tableTitle(t(Text::Bill), doc.number.shown(), doc.date, doc.language) : t(Text::GoodsRequest);
    printed.table = goodsTable(title, notes, priceColumns(t), rows, printedFoot(sums, {}, false, false), doc.language);
    return printed;
}

QStringList outgoingInvoiceText(const Document &doc, const store::GoodsTable &goods)
{
    return printedOutgoingInvoice(doc, goods).lines;
}

QStringList incomingInvoiceText(const Document &doc, const store::GoodsTable &goods)
{
    return printedIncomingInvoice(doc, goods).lines;
}

QStringList transferText(const Document &doc, const store::GoodsTable &goods) { return printedTransfer(doc, goods).lines; }

QStringList billText(const Document &doc, const store::GoodsTable &goods, const store::FirmDetails &firm,
                     const QStringList &clientDetails)
{
    return printedBill(doc, goods, firm, clientDetails).lines;
}

printing::CashReceiptFill cashReceiptFill(const Document &doc, const store::GoodsTable &goods)
{
    const Texts t{doc.language};
    const DocumentSums sums = documentSums(doc, goods);
    printing::CashReceiptFill fill;
    fill.firmName = doc.firmName;
    fill.date = store::windowDate(doc.date);
    fill.documentNumber = store::numberItem(doc.number.value);
    fill.documentDate = store::windowDate(doc.date);
    // The date of the invoice's second line without the blanks that place it
    // there: in the receipt's narrow date box they would hide the date.
    fill.headingDate = doc.editing ? store::windowDate(doc.date) : longDate(doc.date, t);
    fill.amount = store::numberItem(sums.total);
    if (sums.total.kopecks > 0)
        fill.words = printing::Sumprop(sums.total.value(), doc.language);
    if (sums.hasVat)
        fill.vatAmount = money(sums.vat, doc.language);
    fill.clientText = doc.partyEntry;
    return fill;
}

QString goodsText(const store::GoodsRecord *goods)
{
    if (!goods)
        return QString();
    if (goods->maker.isEmpty() || goods->maker == u" ")
        return goods->name;
    return goods->name + u'(' + goods->maker.mid(1) + u')';
}

QString rowsRule(int nameWidth) { return QString(std::max(nameWidth + 47, 0), u'-'); }

QString rowsHeading(int nameWidth, int language)
{
    const Texts t{language};
    const QString side = blanks(nameWidth / 2 - 10);
    return QStringLiteral("    | ") + side + t(Text::GoodsName) + side + u'|' + pad(t(Text::Unit), 8) + u'|' + pad(t(Text::Quantity), 10) + u'|' +
           pad(t(Text::Price), 10) + u'|' + pad(t(Text::Sum), 10);
}

void appendOutgoingHead(QStringList &out, const OutgoingHead &head, int language)
{
    const Texts t{language};
    out.append(t(Text::OrganizationLabel) + head.firmName);
    out.append(blanks(56) + head.date);
    out.append(blanks(27) + t(Text::OutgoingInvoice) + QStringLiteral(" № -") + head.number);
    out.append(t(Text::FromWhomLabel) + head.firmName);
    out.append(pad(t(Text::FromWarehouse), 12) + QStringLiteral(": ") + head.warehouse);
    out.append(t(Text::ToWhomLabel) + head.client);
    out.append(pad(t(Text::Basis), 12) + QStringLiteral(": ") + head.basis);
}

QStringList outgoingNotes(const OutgoingHead &head, int language)
{
    const Texts t{language};
    return {headNote(t(Text::FromWhomLabel), head.firmName), headNote(t(Text::FromWarehouse), head.warehouse),
            headNote(t(Text::ToWhomLabel), head.client), headNote(t(Text::Basis), head.basis)};
}

void appendRowsHead(QStringList &out, int nameWidth, int language)
{
    out.append(rowsRule(nameWidth));
    out.append(rowsHeading(nameWidth, language));
    out.append(rowsRule(nameWidth));
}

void appendRowsFoot(QStringList &out, store::Money total, int nameWidth, int language)
{
    out.append(rowsRule(nameWidth));
    out.append(right(money(total, language), nameWidth + 47));
    appendTotalInWords(out, total, language);
}

void appendContinuationRows(QStringList &out, const QString &text, const store::GoodsRecord *goods, double quantity,
                            int nameWidth, const ContinuationLayout &layout, int language)
{
    const Texts t{language};
    const bool packed = layout.packages && goods && goods->perPackage != 0;
    if (text.size() <= nameWidth && !packed)
        return;
    const QString unitCell = layout.unitColumn ? blanks(8) + u'|' : QString();
    const QString figureCell = blanks(10) + u'|';
    QString row = QStringLiteral("    |") + pad(text.mid(nameWidth, nameWidth), nameWidth) + u'|';
    if (packed) {
        const double packages = quantity / goods->perPackage > 0 ? quantity / goods->perPackage : 0;
        if (layout.unitColumn)
            row += pad(t(Text::Package), 8) + u'|';
        row += right(store::numberItem(store::roundDecimal(packages, 3)), 10) + u'|' + figureCell;
    } else {
        row += unitCell + figureCell.repeated(3);
    }
    out.append(row);
    if (text.size() > 2 * nameWidth)
        out.append(QStringLiteral("    |") + pad(text.mid(2 * nameWidth, nameWidth), nameWidth) + u'|' + unitCell +
                   figureCell.repeated(layout.thirdRowFigures));
}

void appendTotalInWords(QStringList &out, store::Money total, int language)
{
    if (total.kopecks <= 0)
        return;
    const Texts t{language};
    const printing::AmountInWords words = printing::Sumprop(total.value(), language);
    const QString first = t(Text::Total) + QStringLiteral(" : ") + words.line1;
    if (!words.line2.isEmpty()) {
        out.append(first);
        out.append(blanks(8) + words.line2 + words.kopecks);
    } else if (first.size() + words.kopecks.size() < 79) {
        out.append(first + words.kopecks);
    } else {
        out.append(first);
        out.append(words.kopecks);
    }
}

QString vatLine(store::Money vat, int language)
{
    return right(desk::text(language, Text::IncludingVat), 23) + u':' + money(vat, language);
}

void appendSignatures(QStringList &out, Text leftEntry, Text rightEntry, int language)
{
    const Texts t{language};
    const QString line(22, u'_');
    out.append(blanks(10) + t(leftEntry) + line + blanks(5) + t(rightEntry) + line);
    out.append(QStringLiteral(" "));
    out.append(QStringLiteral(" "));
    out.append(QStringLiteral(" "));
}

void appendWeight(QStringList &out, double weight, int language)
{
    if (weight > 0)
        out.append(desk::text(language, Text::WeightKg) + QStringLiteral(" :") + store::numberItem(weight));
}

void appendUnitLines(QStringList &out, const UnitTotals &totals)
{
    for (const QString &unit : totals.units)
        out.append(unit + QStringLiteral(" - ") + store::numberItem(totals.quantities[unit]));
}

QString makerFooter(int nameWidth)
{
    return QString(std::max(nameWidth + 12, 0), u'=') + u'=' + QString::fromUtf16(printing::kMakerName) + u' ' +
           QString::fromUtf16(printing::kMakerAddress);
}

store::Money ContainedVat::total() const
{
    // The VAT of each rate, amount x rate / (100 + rate) in kopecks, from the
    // exact kopecks and the rate's decimal text, summed exactly and rounded
    // once. Terms too large for the exact sum (no invoice has them) are
    // rounded each on its own.
    Fraction exact;
    store::Money rounded;
    for (auto rate = m_byRate.cbegin(); rate != m_byRate.cend(); ++rate) {
        const store::Decimal r = store::Decimal::fromValue(rate.key());
        store::WideInt scale = 1;
        for (int i = 0; i < r.scale; ++i)
            scale *= 10;
        const store::WideInt n = store::WideInt(rate.value().kopecks) * r.units;
        const store::WideInt d = 100 * scale + r.units;
        if (d <= 0)
            continue;
        if (!addFraction(exact, n, d))
            rounded += store::Money::fromKopecks(roundedKopecks(n, d));
    }
    return rounded + store::Money::fromKopecks(roundedKopecks(exact.numerator, exact.denominator));
}

QString printedName(desk::Text title, const DocumentNumber &number, const QDate &date, int languageIndex)
{
    QString shown = number.shown().trimmed();
    if (shown.startsWith(u'-'))
        shown = shown.mid(1).trimmed();
    const QString kind = desk::text(languageIndex, title);
    const QString what = shown.isEmpty() ? kind : kind + u' ' + shown;
    return printing::datedName(what, date);
}

} // namespace documents
