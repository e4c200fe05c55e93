#pragma once
// The printed texts of the four documents, line by line as the print
// preview shows them, and the sums they print. The amounts a document
// prints are the amounts it posts: each row is quantity x price rounded to
// the money format, and the total is the sum of the printed rows.
#include "documents/documentmodel.h"
#include "printing/FrmPrih.h"
#include "store/firmdetails.h"
#include "store/goods.h"
#include "store/money.h"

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

// The printed texts. Lines with a quantity of 0 are left out.
QStringList outgoingInvoiceText(const Document &doc, const store::GoodsTable &goods);
QStringList incomingInvoiceText(const Document &doc, const store::GoodsTable &goods);
QStringList transferText(const Document &doc, const store::GoodsTable &goods);
// A bill (with the client's details, ClientDetails lines 1..18, empty when
// the client has no record) or a requisition (without date, number, buyer,
// warehouse and basis).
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

} // namespace documents
