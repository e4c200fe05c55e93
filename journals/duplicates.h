#pragma once
// Duplicates of posted invoices, rebuilt from the journal (outgoing) or the
// stock file (incoming) in the layout of the printed invoices, and the cash
// receipt order of an outgoing duplicate.
#include "documents/documenttable.h"
#include "journals/browser.h"
#include "printing/FrmPrih.h"
#include "store/goods.h"

#include <QString>
#include <QStringList>

namespace journals {

struct DuplicateSource {
    QString firmName;
    int nameWidth = 30; // W of the print settings record
    int language = 0;
};

// The outgoing invoice of `key` (its lines matched on number, date and
// client), with the VAT line when every line was posted with a VAT rate.
struct OutgoingDuplicate {
    QStringList lines;
    store::Money total;
    store::Money vat;
    bool hasVat = false;
    QString clientName;
    sheets::Table table; // the same rows and totals, for "в таблицу"
};
OutgoingDuplicate outgoingDuplicate(const store::Paths &paths, const Directory &directory, const store::GoodsTable &goods,
                                    const InvoiceKey &key, const DuplicateSource &source);
// What the cash receipt order of the duplicate shows; `today` as mm-dd-yyyy.
printing::CashReceiptFill duplicateCashReceipt(const OutgoingDuplicate &duplicate, const InvoiceKey &key,
                                               const QString &firmName, const QString &today, int language);

// The incoming invoice of `key` (lots matched on supplier, number, date and
// basis) at purchase prices or at the sale prices of a price list.
QStringList incomingDuplicate(const store::Paths &paths, const Directory &directory, const store::GoodsTable &goods,
                              const InvoiceKey &key, IncomingPrice price, const DuplicateSource &source);
// The same with its table, made from the same rows.
documents::PrintedDocument printedIncomingDuplicate(const store::Paths &paths, const Directory &directory,
                                                    const store::GoodsTable &goods, const InvoiceKey &key,
                                                    IncomingPrice price, const DuplicateSource &source);

} // namespace journals
