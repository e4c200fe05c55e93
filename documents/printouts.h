#pragma once
// The printed texts of the four documents, line by line as the print
// preview shows them, and the sums they print. The amounts a document
// prints are the amounts it posts: each row is quantity x price rounded to
// the money format, and the total is the sum of the printed rows.
#include "desk/textids.h"
#include "documents/documentmodel.h"
#include "documents/documenttable.h"
#include "printing/FrmPrih.h"
#include "store/firmdetails.h"
#include "store/goods.h"
#include "store/money.h"

#include <QHash>
#include <QMap>
#include <QStringList>

namespace documents {

// The price an outgoing invoice or a bill prints and journals: the line's
// price less the document's discount, rounded to the money format
// (9.99 at 10 % -> 8.99; 9 in Belarusian, whose amounts are whole).
double priceAfterDiscount(double price, double discountPercent, int languageIndex);
// One printed row's amount: quantity x price rounded to the money format.
store::Money rowAmount(double quantity, double price, int languageIndex);

// What a document's rows add up to, by the prices it prints.
struct DocumentSums {
    store::Money total;    // the sum of the printed rows
    store::Money saleTotal; // ltowinp with both prices: the sum of the sale-price rows
    bool hasVat = false;   // every line's goods has a VAT rate above 0 (outgoing invoice)
    store::Money vat;      // the VAT the rows contain
    double weight = 0;     // kg, catalogue weight x quantity
};
// The price of a line on the printed document (outgoing and bill: after the
// discount; incoming: by the print variant; transfer: by the price choice).
double printedPrice(const Document &doc, const DocumentLine &line);
DocumentSums documentSums(const Document &doc, const store::GoodsTable &goods);

// "Расходная накладная 13 от 04-01-2027": the name a printed document of
// `title` is kept under (its PDF's), with its number (a second series'
// without its minus) and its day, in the language given.
QString printedName(desk::Text title, const DocumentNumber &number, const QDate &date, int languageIndex);

// The goods rows a document prints: its lines with a quantity above 0, in order.
QVector<PrintedRow> printedRows(const Document &doc, const store::GoodsTable &goods);

// The printed texts and their tables, each made from the document's printed
// rows. Lines with a quantity of 0 are left out.
PrintedDocument printedOutgoingInvoice(const Document &doc, const store::GoodsTable &goods);
PrintedDocument printedIncomingInvoice(const Document &doc, const store::GoodsTable &goods);
PrintedDocument printedTransfer(const Document &doc, const store::GoodsTable &goods);
// A bill (with the client's details, ClientDetails lines 1..18, empty when
// the client has no record) or a requisition (without date, number, buyer,
// warehouse and basis).
PrintedDocument printedBill(const Document &doc, const store::GoodsTable &goods, const store::FirmDetails &firm,
                            const QStringList &clientDetails);
// The texts alone.
QStringList outgoingInvoiceText(const Document &doc, const store::GoodsTable &goods);
QStringList incomingInvoiceText(const Document &doc, const store::GoodsTable &goods);
QStringList transferText(const Document &doc, const store::GoodsTable &goods);
QStringList billText(const Document &doc, const store::GoodsTable &goods, const store::FirmDetails &firm,
                     const QStringList &clientDetails);

// The rows of a printed invoice or transfer that its preview keeps while the
// document awaits posting: the three heading lines and the goods rows (those
// between the rules under the column heading and above the total), so that
// what is printed is what is posted.
QList<int> rowsKeptWhilePosting(const QStringList &text, int nameWidth);

// The cash receipt order of an outgoing invoice or a bill: the document's own
// number and date, its printed total and words.
printing::CashReceiptFill cashReceiptFill(const Document &doc, const store::GoodsTable &goods);

// The pieces of the printed invoices that their duplicates, rebuilt from
// the journal and the stock files, print in the same layout. W is the width
// of the goods-name column.

// The goods text of a row: the catalogue name and, unless there is none, the
// manufacturer in brackets without its first character (the catalogue keeps
// a blank in front of it). Empty for goods the catalogue lacks.
QString goodsText(const store::GoodsRecord *goods);
// The rule above and below the heading and the rows: W + 47 "-".
QString rowsRule(int nameWidth);
// The column heading of the outgoing invoice, the bill and the transfer.
QString rowsHeading(int nameWidth, int language);

// The seven lines at the head of an outgoing invoice: the firm, the date,
// "Расходная накладная № -" and the number text, the sender, the warehouse,
// the client and the basis.
struct OutgoingHead {
    QString firmName;
    QString date;
    QString number; // after "№ -"
    QString warehouse;
    QString client;
    QString basis;
};
void appendOutgoingHead(QStringList &out, const OutgoingHead &head, int language);
// The same head as a table's notes: from whom, the warehouse, to whom, the basis.
QStringList outgoingNotes(const OutgoingHead &head, int language);
// The rules and the heading above the rows.
void appendRowsHead(QStringList &out, int nameWidth, int language);
// The rule under the rows, the total right-aligned to W + 47 and the total in words.
void appendRowsFoot(QStringList &out, store::Money total, int nameWidth, int language);

// The rows that continue a goods row: the rest of a long goods text and, for
// goods in packages, the number of packages.
struct ContinuationLayout {
    bool packages = true;    // the package row for goods in packages
    bool unitColumn = true;  // the rows have the unit column
    int thirdRowFigures = 2; // blank figure cells after the third part of a long text
};
void appendContinuationRows(QStringList &out, const QString &text, const store::GoodsRecord *goods, double quantity,
                            int nameWidth, const ContinuationLayout &layout, int language);
// The total in words under a total greater than 0: the first line of words,
// and the rest with the kopecks on a second line, or the kopecks after the
// first line while it stays below 79 characters.
void appendTotalInWords(QStringList &out, store::Money total, int language);
// "В том числе НДС" right-aligned in 23, ":" and the VAT.
QString vatLine(store::Money vat, int language);
// The signature line of the two texts and three blank lines.
void appendSignatures(QStringList &out, desk::Text leftEntry, desk::Text rightEntry, int language);
// "Вес (кг) :" and the weight, when there is a weight.
void appendWeight(QStringList &out, double weight, int language);

// One line per unit: the unit, " - " and its quantity as a number item.
void appendUnitLines(QStringList &out, const UnitTotals &totals);
// The foot of an outgoing invoice: W + 12 "=", "=", the maker's name and address.
QString makerFooter(int nameWidth);

// The VAT that amounts contain at their rates: the sum of amount x rate /
// (100 + rate) over the rates, exact, rounded once half away from zero
// (120.00 at 20 % -> 20.00; 0.09 at 20 % and 1.20 at 7 % -> 0.09).
class ContainedVat
{
public:
    void add(double rate, store::Money amount) { m_byRate[rate] += amount; }
    store::Money total() const;

private:
    QMap<double, store::Money> m_byRate;
};

} // namespace documents
