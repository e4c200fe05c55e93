#pragma once
// What the InvoiceBrowser does to a posted invoice: takes its settlement
// mark off, deletes it (an outgoing one giving its goods back to the lots),
// or takes it out of the files for an edit in its document window. Each is
// one all-or-nothing change of the files it touches; a refusal changes
// nothing.
#include "journals/invoices.h"
#include "store/goods.h"

#include <QString>
#include <QVector>

namespace journals {

// A quantity of a goods that no lot could take back (its lots were full).
struct Unreturned {
    qint64 goods = 0;
    double quantity = 0;
};

// Gives an outgoing invoice's quantities back to the lots, line by line in
// journal order: each goes to the lots of its goods from the last lot of the
// file to the first, filling each up to its quantity received. Only lots of
// the invoice's own numbering series take part. What is left is returned.
QVector<Unreturned> giveBack(QVector<store::StockLot> &lots, const QVector<store::JournalLine> &lines);

enum class Refusal {
    None,
    Gone,         // the invoice is no longer in the files
    Internal,     // a transfer's lines or lots (settlement "-1"), Text::InternalInvoiceNoEdit
    NoWarehouse,  // an outgoing invoice to edit whose stock file is gone
    PartlyIssued, // an incoming invoice whose goods were partly issued, texts 357 and 122
    EditOpen,     // an edit of another invoice is not finished (its edit record is there)
};
// The message of a refusal (title Text::Attention).
QString refusalText(Refusal refusal, int language);
// The warning about quantities that could not be given back.
QString unreturnedText(const QVector<Unreturned> &unreturned, const store::GoodsTable &goods, int language);

struct Outcome {
    Refusal refusal = Refusal::None;
    QString warehouseFile;                 // the stock file of the invoice
    QVector<store::JournalLine> lines;     // an outgoing invoice's lines as they were
    QVector<store::StockLot> lots;         // an incoming invoice's lots as they were
    QVector<Unreturned> unreturned;        // a deletion or edit of an outgoing invoice
    bool done() const { return refusal == Refusal::None; }
};

// The invoice as the files hold it now, and whether it may be acted on;
// nothing changes.
Outcome inspectOutgoing(const store::Paths &paths, const Directory &directory, const InvoiceKey &key);
Outcome inspectIncoming(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key);

// Outgoing invoices (matched on number, date and client).
// Settlement date "0" and paid 0 on every line; its OutgoingSettlements go.
Outcome unsettleOutgoing(const store::Paths &paths, const Directory &directory, const InvoiceKey &key);
// The lines leave the journal and their quantities go back to the lots.
// The OutgoingSettlements stay.
Outcome deleteOutgoing(const store::Paths &paths, const Directory &directory, const InvoiceKey &key);
// As the deletion, and in the same change: the JournalBackup vorna/n.bak,
// the StockBackup vorna/s.bak and the EditedInvoiceFile vorna/wwod1.vrd
// with the invoice's lines, for the outgoing invoice window, and the edit
// record (store/sessionfiles.h) from which a start-up after a crash puts
// the invoice back.
Outcome openOutgoingEdit(const store::Paths &paths, const Directory &directory, const InvoiceKey &key);

// Incoming invoices (the lots of a stock file matched on supplier, number,
// date and basis).
// Settlement date "0" and paid 0 on every lot; its IncomingSettlements go.
Outcome unsettleIncoming(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key);
// The lots leave the stock file; refused while any of them has been issued
// from. The IncomingSettlements stay.
Outcome deleteIncoming(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key);
// The lots leave the stock file for the working file `2`, from which the
// incoming invoice window takes them (Outcome::lots); the edit record goes
// in the same change. An edit begins only while no other is open.
Outcome openIncomingEdit(const store::Paths &paths, const QString &warehouseFile, const InvoiceKey &key);
// The file of an incoming invoice under edit.
QString incomingEditPath(const store::Paths &paths);

} // namespace journals
