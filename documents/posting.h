#pragma once
// Posting the documents: what an outgoing invoice, an incoming invoice and a
// transfer write to the journal, the stock files and the configuration, and
// leaving an edit of a posted invoice. Each posting is one all-or-nothing
// change of every file it touches: when it cannot be completed (a file that
// cannot be written, a full disk, a damaged record on the way) every file
// stays as it was and a StoreError names the file. A posting that the data
// do not allow (stock sold meanwhile, a party without a code) is refused
// before anything is written, with a message for the operator.
#include "documents/documentmodel.h"
#include "documents/filechanges.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/stock.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace documents {


// ---- Checks a window runs before it posts (also run by the postings) ----

// What no posting may go on with: nothing chosen, a transfer to
// its own warehouse, a party or basis entry without a code ("name,code": a
// name typed without one, a client card left with Cancel, would post code 0).
QString partyRefusal(const Document &doc);
// What the document takes of each goods (lines with a quantity above 0).
QHash<qint64, double> quantitiesToTake(const Document &doc);
// The goods whose visible stock in the file is below what is to be taken,
// by name (empty when the stock suffices).
QStringList shortGoods(const QString &stockFile, const QHash<qint64, double> &toTake, QChar numberingMode,
                       const store::GoodsTable &goods);
QString shortageMessage(const QStringList &goodsNames);
// Asked under the firm's write lock: what the document names by a code (its
// goods, its party and basis) still bears that code in the files the window
// read, unless another program gave it to something else meanwhile (zeltune's
// renumbering); the message of the refusal otherwise, empty when all holds.
QString changedMeanwhile(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods);
// An incoming invoice of this supplier with this number and date already
// stands in the stock file: posting another would merge the two for
// settlement, editing and deletion. The window warns before it posts.
bool incomingInvoiceExists(const QString &stockFile, double supplier, double number, const QString &fileDate);
QString duplicateIncomingMessage(const Document &doc);

// ---- What a posting writes (pure, for the window's and the tests' use) ----

// The journal lines of an outgoing invoice (new: the document date,
// settlement "0", paid 0; edit: the posted date and settlement on every line,
// the amount paid on the first).
struct EditedInvoice;
QVector<store::JournalLine> outgoingJournalLines(const Document &doc, const store::GoodsTable &goods,
                                                const EditedInvoice *edit = nullptr);
// The lots of an incoming invoice; `oldLots` are the lots an edit took out.
QVector<store::StockLot> incomingLots(const Document &doc, const store::GoodsTable &goods,
                                      const QVector<store::StockLot> &oldLots = {});
// The lots a transfer adds to the receiving warehouse, and its journal lines.
QVector<store::StockLot> transferLots(const Document &doc, const store::GoodsTable &goods);
QVector<store::JournalLine> transferJournalLines(const Document &doc, const store::GoodsTable &goods,
                                                 double receiverCode);
// The client code that stands for a warehouse: the ClientDirectory entry
// named exactly like its file; 0 when there is none.
qint64 warehouseClientCode(const store::Paths &paths, const QString &warehouseFile);

// ---- The edit of a posted outgoing invoice ----

// What the journal browser left when it took the invoice out: its lines
// (EditedInvoiceFile vorna/wwod1.vrd) and the warehouse they left. The
// window keeps this as its own edit state from the moment the edit begins.
struct EditedInvoice {
    QVector<store::JournalLine> lines;
    QString warehouseFile;     // fixed when the edit begins
    QChar numberingMode = u' ';
    bool isEmpty() const { return lines.isEmpty(); }
};
// Reads wwod1.vrd; the warehouse is the one named in the stock backup
// (vorna/s.bak), else the one whose WarehouseNumber the lines carry.
EditedInvoice beginOutgoingEdit(const store::Paths &paths, QChar numberingMode);

// ---- The postings ----

// Outgoing invoice, new or (with `edit`) an edit: the journal lines
// (appended, or put back in number order), LotConsumption in the warehouse,
// the SeriesCounter of a new invoice; an edit's EditedInvoiceFile and
// backups and its edit record go. The stock is checked first.
Posting postOutgoing(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods,
                     QChar numberingMode, const EditedInvoice *edit = nullptr);
// Incoming invoice: one lot per line at the end of the stock file (a
// back-dated invoice too, with its own date). An edit (the lots the browser
// took out into the working file `2`) keeps what was already issued from
// each lot and carries a changed supplier, number or date to the settlement
// records of vorna/gashprih.vrd; `2` and the edit record go.
Posting postIncoming(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods);
// The lots of the working file `2` of an incoming edit (empty when none).
QVector<store::StockLot> incomingEditLots(const store::Paths &paths);
// Transfer: the receiving warehouse's lots (settlement "-1"), the journal
// lines, LotConsumption in the sending warehouse and the SeriesCounter.
Posting postTransfer(const store::Paths &paths, const Document &doc, const store::GoodsTable &goods,
                     QChar numberingMode);

} // namespace documents
