#pragma once
// The tax invoice ("Счет-фактура") of an outgoing invoice: scfakt.doc,
// 114 characters wide, from the invoice's journal lines with the rates they
// were posted at, the catalogue's names, the buyer's ClientDetails and the
// firm's details.
#include "documents/documenttable.h"
#include "journals/invoices.h"
#include "store/goods.h"
#include "store/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace journals {

// The amounts of one line, each rounded to the money format before the next
// is computed from it: A = p x q, V = A x НДС / (100 + НДС) (the VAT it
// contains), N = A - V, P = N / q, E = N x Ак / 100.
struct TaxAmounts {
    store::Money a, v, n, p, e;
};
TaxAmounts taxAmounts(double quantity, double price, double nds, double ak, int language);

struct TaxInvoice {
    double number = 0;
    QString date; // mm-dd-yyyy
    QVector<store::JournalLine> lines;
    QString sellerName, sellerTaxNumbers, sellerAddress;
    QString buyerName, buyerTaxNumbers, buyerAddress;
};
// The invoice as the files hold it (matched on number, date and client).
TaxInvoice readTaxInvoice(const store::Paths &paths, const Directory &directory, const InvoiceKey &key,
                          const QString &firmName);
QStringList taxInvoiceLines(const TaxInvoice &invoice, const store::GoodsTable &goods, int language);
// The same text and its table (one row a line: name, unit, quantity, the
// five amounts, the rate, country and customs number; the total of the four
// summed columns), made from the same rows.
documents::PrintedDocument printedTaxInvoice(const TaxInvoice &invoice, const store::GoodsTable &goods, int language);
// scfakt.doc in the working directory, replaced whole.
void writeTaxInvoice(const store::Paths &paths, const QStringList &lines);

// "05 марта 2026 г.": the day in two digits, the month as a date names it, the year.
QString dateInWords(QStringView fileDate, int language);

} // namespace journals
