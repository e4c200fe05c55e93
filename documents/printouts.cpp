#include "documents/printouts.h"

#include "documents/documentline.h"
#include "documents/numbering.h"
#include "printing/Sumprop.h"
#include "desk/texttable.h"
#include "store/clients.h"
#include "store/dates.h"
#include "store/namedlist.h"
#include "store/numbers.h"

#include <QMap>

#include <algorithm>

namespace documents {
namespace {

// The maker's address in the outgoing invoice's footer.
const QString kMakerAddress = QStringLiteral("www.vorna.example");

// The length of the printed goods text between "|" columns never gives
// a negative count of blanks, whatever width the print settings hold.
QString blanks(int n) { return QString(std::max(n, 0), u' '); }
QString pad(const QString &text, int width) { return text.leftJustified(std::max(width, 0), u' ', true); }
QString right(const QString &text, int width) { return text.rightJustified(width, u' '); }

struct Texts {
    int language;
    QString operator()(int entry) const { return desk::text(language, entry); }
};

QString money(store::Money amount, int language) { return store::formatMoney(amount, language); }
QString money(double value, int language) { return store::formatMoney(value, language); }

// The goods text: the catalogue name and, unless there is none, the
// manufacturer in brackets without its first character (the catalogue keeps
// a blank in front of it).
QString goodsText(const store::GoodsRecord *g)
{
    if (!g)
        return QString();
    if (g->maker.isEmpty() || g->maker == u" ")
        return g->name;
    return g->name + u'(' + g->maker.mid(1) + u')';
}

// "11 Декабрь 2026": the day, the month's name and the year.
QString longDate(QDate date, const Texts &t)
{
    return QStringLiteral("%1 %2 %3").arg(date.day(), 2, 10, QChar(u'0')).arg(t(99 + date.month())).arg(date.year());
}

QString warehouseName(const QString &file) { return file.section(u'.', 0, 0); }

QString dashes(const Document &doc) { return QString(doc.nameWidth + 47, u'-'); }

// The row heading of the outgoing invoice, the bill and the transfer.
QString outgoingHeading(const Document &doc, const Texts &t)
{
    const QString side = blanks(doc.nameWidth / 2 - 10);
    return QStringLiteral("    | ") + side + t(161) + side + u'|' + pad(t(57), 8) + u'|' + pad(t(56), 10) + u'|' +
           pad(t(174), 10) + u'|' + pad(t(5), 10);
}

bool wholeStock(const DocumentLine &line) { return quantityText(line.quantity) == quantityText(line.stock); }

// The rows after a goods row: the rest of a long goods text and, with
// packages, their number. `cells` are the widths of the columns after the
// text; `packageRow` puts "упаковка" and the packages into the first two.
void continuationRows(QStringList &out, const QString &text, const store::GoodsRecord *g, double quantity,
                      int width, bool packageRows, bool unitColumn, const Texts &t)
{
    const bool packed = packageRows && g && g->perPackage != 0;
    if (text.size() <= width && !packed)
        return;
    QString row = QStringLiteral("    |") + pad(text.mid(width, width), width) + u'|';
    if (packed) {
        const double packages = quantity / g->perPackage > 0 ? quantity / g->perPackage : 0;
        if (unitColumn)
            row += pad(t(165), 8) + u'|';
        row += right(store::numberItem(packages).left(10), 10) + u'|' + blanks(10) + u'|';
    } else {
        if (unitColumn)
            row += blanks(8) + u'|';
        row += blanks(10) + u'|' + blanks(10) + u'|' + blanks(10) + u'|';
    }
    out.append(row);
    if (text.size() > 2 * width) {
        QString third = QStringLiteral("    |") + pad(text.mid(2 * width, width), width) + u'|';
        if (unitColumn)
            third += blanks(8) + u'|';
        out.append(third + blanks(10) + u'|' + blanks(10) + u'|');
    }
}

// The rows of an outgoing invoice, a bill or a transfer.
void outgoingRows(QStringList &out, const Document &doc, const store::GoodsTable &goods, bool packageRows,
                  const Texts &t)
{
    int n = 0;
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity == 0)
            continue;
        const store::GoodsRecord *g = goods.find(line.code);
        const QString text = goodsText(g);
        const double price = printedPrice(doc, line);
        QString row = pad(QString::number(++n), 4) + u'|' + pad(text.left(doc.nameWidth), doc.nameWidth) + u'|' +
                      pad(line.unit, 8) + u'|' + right(quantityText(line.quantity), 10) + u'|' +
                      right(money(price, doc.language), 10) + u'|' +
                      right(money(rowAmount(line.quantity, price, doc.language), doc.language), 10);
        if (wholeStock(line))
            row += u'.';
        out.append(row);
        continuationRows(out, text, g, line.quantity, doc.nameWidth, packageRows, true, t);
    }
}

// The total in words under a document's total: the first line of words, and
// the rest with the kopecks on a second line, or the kopecks after the first
// line while it stays below 79 characters.
void wordsLines(QStringList &out, store::Money total, const Texts &t)
{
    if (total.kopecks <= 0)
        return;
    const printing::AmountInWords words = printing::Sumprop(total.value(), t.language);
    const QString first = t(2) + QStringLiteral(" : ") + words.line1;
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

void signatures(QStringList &out, int left, int rightEntry, const Texts &t)
{
    const QString line(22, u'_');
    out.append(blanks(10) + t(left) + line + blanks(5) + t(rightEntry) + line);
    out.append(QStringLiteral(" "));
    out.append(QStringLiteral(" "));
    out.append(QStringLiteral(" "));
}

void weightLine(QStringList &out, double weight, const Texts &t)
{
    if (weight > 0)
        out.append(t(63) + QStringLiteral(" :") + store::numberItem(weight));
}

// One line per distinct unit of the document, sorted as the window's
// unit list sorts: the unit, " - " and the quantity in that unit.
void unitLines(QStringList &out, const Document &doc, int unitWidth)
{
    QStringList units;
    QHash<QString, double> totals;
    for (const DocumentLine &line : doc.lines) {
        const QString unit = pad(line.unit, unitWidth);
        if (!totals.contains(unit))
            units.append(unit);
        totals[unit] += line.quantity;
    }
    std::stable_sort(units.begin(), units.end(), [](const QString &a, const QString &b) {
        return a.toLower().localeAwareCompare(b.toLower()) < 0;
    });
    for (const QString &unit : units)
        out.append(unit + QStringLiteral(" - ") + store::numberItem(store::roundDecimal(totals[unit], 6)));
}

QString clientName(const QString &entry) { return store::entryName(entry); }

double salePrice(const DocumentLine &line, int priceList)
{
    return priceList == 2 ? line.price2 : priceList == 3 ? line.price3 : line.price1;
}

// The VAT an amount at this rate contains, amount x rate / (100 + rate),
// from the exact kopecks and the rate's decimal text, rounded once half away
// from zero (120.00 at 20 % -> 20.00; 0.05 at 20 % -> 0.01).
store::Money vatContained(store::Money amount, double rate)
{
    const store::Decimal r = store::Decimal::fromValue(rate);
    __int128 scale = 1;
    for (int i = 0; i < r.scale; ++i)
        scale *= 10;
    const __int128 numerator = __int128(amount.kopecks) * r.units;
    const __int128 denominator = 100 * scale + r.units;
    const __int128 magnitude = numerator < 0 ? -numerator : numerator;
    const __int128 rounded = (2 * magnitude + denominator) / (2 * denominator);
    return store::Money::fromKopecks(qint64(numerator < 0 ? -rounded : rounded));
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
    // The lines' amounts by VAT rate, each summed exactly in kopecks; the VAT
    // they contain is taken once per rate.
    QMap<double, store::Money> byRate;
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
            byRate[nds] += store::amountOf(line.quantity, price);
        if (g)
            sums.weight += g->weight * line.quantity;
    }
    store::Money vat;
    for (auto rate = byRate.cbegin(); rate != byRate.cend(); ++rate)
        vat += vatContained(rate.value(), rate.key());
    sums.vat = store::inMoneyFormat(vat, doc.language);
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

QStringList outgoingInvoiceText(const Document &doc, const store::GoodsTable &goods)
{
    const Texts t{doc.language};
    const DocumentSums sums = documentSums(doc, goods);
    QStringList out;
    out.append(t(155) + doc.firmName);
    out.append(blanks(56) + (doc.editing ? store::windowDate(doc.date) : longDate(doc.date, t)));
    out.append(blanks(27) + t(181) + QStringLiteral(" № -") + doc.numberText);
    out.append(t(157) + doc.firmName);
    out.append(pad(t(117), 12) + QStringLiteral(": ") + warehouseName(doc.warehouseFile));
    out.append(t(158) + clientName(doc.partyEntry));
    out.append(pad(t(42), 12) + QStringLiteral(": ") + clientName(doc.basisEntry));
    out.append(dashes(doc));
    out.append(outgoingHeading(doc, t));
    out.append(dashes(doc));
    outgoingRows(out, doc, goods, true, t);
    out.append(dashes(doc));
    out.append(right(money(sums.total, doc.language), doc.nameWidth + 47));
    wordsLines(out, sums.total, t);
    if (sums.hasVat)
        out.append(right(t(182), 23) + u':' + money(sums.vat, doc.language));
    out.append(QStringLiteral(" "));
    signatures(out, 166, 167, t);
    weightLine(out, sums.weight, t);
    unitLines(out, doc, 8);
    out.append(QString(doc.nameWidth + 12, u'=') + QStringLiteral("=Vorna 2000 ") + kMakerAddress);
    return out;
}

QStringList incomingInvoiceText(const Document &doc, const store::GoodsTable &goods)
{
    const Texts t{doc.language};
    const bool both = doc.incomingPrices == IncomingPrices::Both;
    const int wn = both ? doc.nameWidth - 13 : doc.nameWidth;
    const DocumentSums sums = documentSums(doc, goods);
    const QString supplier = clientName(doc.partyEntry);
    const double number = incomingNumber(numberOfBox(doc.numberText), doc.date);
    QStringList out;
    out.append(t(155) + supplier);
    out.append(blanks(56) + store::windowDate(doc.date));
    out.append(blanks(22) + t(156) + QStringLiteral(" № - ") + store::numberItem(number));
    out.append(t(157) + supplier);
    out.append(t(158) + doc.firmName);
    out.append(t(159) + doc.warehouseFile);
    out.append(pad(t(42), 12) + QStringLiteral(": ") + clientName(doc.basisEntry));
    out.append(dashes(doc));
    QString heading = QStringLiteral("    | ") + u' ' + pad(t(161), wn - 1);
    if (!both)
        heading += u'|' + pad(t(57), 8);
    heading += u'|' + pad(t(56), 10);
    if (doc.incomingPrices != IncomingPrices::Sale)
        heading += u'|' + pad(t(162), 10) + u'|' + pad(t(5), 10);
    if (doc.incomingPrices != IncomingPrices::Purchase)
        heading += pad(t(163), 3) + QString::number(doc.priceList) + pad(t(164), 6) + u'|' + pad(t(5), 10);
    out.append(heading);
    out.append(dashes(doc));
    int n = 0;
    for (const DocumentLine &line : doc.lines) {
        if (line.quantity == 0)
            continue;
        const store::GoodsRecord *g = goods.find(line.code);
        const QString text = goodsText(g);
        const double price = printedPrice(doc, line);
        QString row = pad(QString::number(++n), 4) + u'|' + pad(text.left(wn), wn) + u'|';
        if (!both)
            row += pad(line.unit, 8) + u'|';
        row += right(quantityText(line.quantity), 10) + u'|' + right(money(price, doc.language), 10) + u'|' +
               right(money(rowAmount(line.quantity, price, doc.language), doc.language), 10);
        if (both) {
            const double sale = salePrice(line, doc.priceList);
            row += u'|' + right(money(sale, doc.language), 10) + u'|' +
                   right(money(rowAmount(line.quantity, sale, doc.language), doc.language), 10);
        }
        out.append(row);
        continuationRows(out, text, g, line.quantity, wn, true, !both, t);
    }
    out.append(dashes(doc));
    if (both) {
        out.append(right(money(sums.total, doc.language), doc.nameWidth + 25) +
                   right(money(sums.saleTotal, doc.language), 22));
    } else {
        out.append(right(money(sums.total, doc.language), doc.nameWidth + 47));
        wordsLines(out, sums.total, t);
    }
    signatures(out, 166, 167, t);
    weightLine(out, sums.weight, t);
    unitLines(out, doc, 10);
    out.append(QString(doc.nameWidth + 47, u'='));
    return out;
}

QStringList transferText(const Document &doc, const store::GoodsTable &goods)
{
    const Texts t{doc.language};
    const DocumentSums sums = documentSums(doc, goods);
    QStringList out;
    out.append(t(155) + doc.firmName);
    out.append(blanks(56) + store::windowDate(doc.date));
    out.append(blanks(26) + t(173) + QStringLiteral(" № - ") + doc.numberText);
    out.append(t(157) + clientName(doc.partyEntry));
    out.append(t(159) + doc.receivingFile);
    out.append(pad(t(42), 12) + QStringLiteral(": ") + clientName(doc.basisEntry));
    out.append(dashes(doc));
    out.append(outgoingHeading(doc, t));
    out.append(dashes(doc));
    outgoingRows(out, doc, goods, true, t);
    out.append(dashes(doc));
    out.append(right(money(sums.total, doc.language), doc.nameWidth + 47));
    wordsLines(out, sums.total, t);
    out.append(QStringLiteral(" "));
    signatures(out, 166, 167, t);
    weightLine(out, sums.weight, t);
    unitLines(out, doc, 8);
    out.append(QString(doc.nameWidth + 47, u'='));
    return out;
}

QStringList billText(const Document &doc, const store::GoodsTable &goods, const store::FirmDetails &firm,
                     const QStringList &clientDetails)
{
    const Texts t{doc.language};
    const DocumentSums sums = documentSums(doc, goods);
    QStringList out;
    out.append(doc.firmName);
    out.append(detailLine(t(293), firm.taxNumbers()));
    out.append(detailLine(t(298), firm.address()));
    out.append(detailLine(t(295), firm.account()));
    out.append(detailLine(t(294), firm.bank()));
    out.append(detailLine(t(296), firm.bankCode()));
    out.append(detailLine(t(37), firm.correspondentAccount()));
    if (doc.kind == DocumentKind::Bill) {
        auto details = [&](int line) { return line <= clientDetails.size() ? clientDetails[line - 1] : QString(); };
        out.append(blanks(56) + longDate(doc.date, t));
        out.append(blanks(27) + t(295) + QStringLiteral(" № -") + doc.numberText);
        out.append(t(116) + QStringLiteral(" : ") + clientName(doc.partyEntry));
        out.append(detailLine(t(293), details(store::kDetailsTaxNumbers)));
        out.append(detailLine(t(298), details(store::kDetailsAddress)));
        out.append(detailLine(t(295), details(store::kDetailsAccount)));
        out.append(detailLine(t(294), details(store::kDetailsBank)));
        out.append(detailLine(t(296), details(store::kDetailsBankCode)));
        out.append(detailLine(t(37), details(store::kDetailsCorrAccount)));
        out.append(QString());
        out.append(pad(t(117), 12) + QStringLiteral(": ") + warehouseName(doc.warehouseFile));
        out.append(pad(t(42), 12) + QStringLiteral(": ") + clientName(doc.basisEntry));
    }
    out.append(dashes(doc));
    out.append(outgoingHeading(doc, t));
    out.append(dashes(doc));
    outgoingRows(out, doc, goods, false, t);
    out.append(dashes(doc));
    out.append(right(money(sums.total, doc.language), doc.nameWidth + 47));
    wordsLines(out, sums.total, t);
    out.append(QStringLiteral(" "));
    signatures(out, 340, 45, t);
    weightLine(out, sums.weight, t);
    out.append(QString(doc.nameWidth + 47, u'='));
    return out;
}

printing::CashReceiptFill cashReceiptFill(const Document &doc, const store::GoodsTable &goods)
{
    const Texts t{doc.language};
    const DocumentSums sums = documentSums(doc, goods);
    printing::CashReceiptFill fill;
    fill.firmName = doc.firmName;
    fill.date = store::windowDate(doc.date);
    fill.documentNumber = store::numberItem(numberOfBox(doc.numberText));
    fill.documentDate = store::windowDate(doc.date);
    fill.headingDate = blanks(56) + (doc.editing ? store::windowDate(doc.date) : longDate(doc.date, t));
    fill.amount = store::numberItem(sums.total);
    if (sums.total.kopecks > 0)
        fill.words = printing::Sumprop(sums.total.value(), doc.language);
    if (sums.hasVat)
        fill.vatAmount = money(sums.vat, doc.language);
    fill.clientText = doc.partyEntry;
    return fill;
}

} // namespace documents
