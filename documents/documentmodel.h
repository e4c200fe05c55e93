#pragma once
// A composed document as its window hands it to printing and posting: the
// header boxes and the lines chosen below the separator, in the order of the
// window's sorted work list (the order of the printed rows, the journal lines
// and the lots). The window gathers these values; everything it prints or
// writes is computed from them by the functions of this folder.
#include "store/files.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace documents {

enum class DocumentKind {
    Outgoing,    // Ltowout: outgoing invoice (new, stock-count write-off, or edit)
    Incoming,    // ltowinp: incoming invoice
    Transfer,    // ltowmove: transfer from the current warehouse to another one
    Bill,        // scet, kind " 0": bill for payment
    Requisition, // scet, kind " 1": goods requisition
};

// The incoming invoice's printing: the answer to "... с ценами для реализации ?"
// or, with Check1 set, both price columns without a question.
enum class IncomingPrices {
    Sale = 1,     // OK: quantities with the current price list's sale prices
    Purchase = 2, // Cancel: quantities with purchase prices
    Both = 3,     // Check1: purchase and sale prices
};

// One chosen line (below the separator) with the values its columns and its
// hidden tail hold. Name, maker, weight, package, "Ак" and "НДС" are the
// catalogue's (GoodsTable, looked up by code).
struct DocumentLine {
    qint64 code = 0;     // the number at column 87
    QString unit;        // the unit column as shown
    double quantity = 0; // quantity on the document (column 65; 76 in ltowinp and ltowmove)
    double stock = 0;    // Ltowout, scet: stock in the warehouse (column 54);
                         // ltowmove: stock available (column 65)
    // The document's own price of the line:
    //   Ltowout, scet: the price on the document before the discount (column 76);
    //   ltowinp: the purchase price (column 54);
    //   ltowmove: the transfer price (column 43).
    double price = 0;
    double purchase = 0; // purchase price (Ltowout, scet: tail char 1; ltowinp: = price;
                         // ltowmove: the sending warehouse's)
    double price1 = 0;   // sale price lists 1..3 (Ltowout, scet: tail chars 2..4;
    double price2 = 0;   // ltowinp: column 65, chars 1, 2; ltowmove: column 54, chars 1, 2)
    double price3 = 0;
    // ltowinp, a line of a posted invoice under edit: what its lot had
    // received and still held when the edit began (tail chars 4 and 5).
    std::optional<double> oldReceived;
    std::optional<double> oldRemaining;
};

// A document's number, one value from the SeriesCounter (an outgoing
// invoice's, a transfer's), the posted invoice (an edit) or the number box
// of a receipt, to the journal, the counter and the printed heading. A
// bill's number is a text as the operator typed it: printed so, stored nowhere.
struct DocumentNumber {
    double value = 0;
    QString typed; // a bill's; null for a number
    static DocumentNumber of(double number) { return DocumentNumber{number, QString()}; }
    static DocumentNumber asTyped(const QString &text) { return DocumentNumber{0, text.isNull() ? QStringLiteral("") : text}; }
    // The form of the number box and the heading: " 13", "- 6"; a bill's as typed.
    QString shown() const;
};

struct Document {
    DocumentKind kind = DocumentKind::Outgoing;
    QString firmName;      // SessionState's firm name
    int language = 0;      // LanguageIndex
    // The current warehouse's file name "<name>.<n>"; for a transfer the
    // sending one. For an edit: the warehouse fixed when the edit began.
    QString warehouseFile;
    QString receivingFile; // transfer: the receiving warehouse's file name
    // The party box text ("name,code"); for a transfer the sender box Text10.
    QString partyEntry;
    QString basisEntry;    // the basis box text ("name,code")
    DocumentNumber number;
    // The document date: today; the posted date of an edited outgoing
    // invoice; the date button's date of an incoming invoice.
    QDate date;
    double discount = 0;   // Ltowout, scet: percent for the whole document
    int nameWidth = 30;    // W, the goods-name column of the print settings
    int priceList = 1;     // the current price list, 1..3
    bool editing = false;  // Ltowout "IzmRas" / ltowinp "IzmPrih"
    IncomingPrices incomingPrices = IncomingPrices::Purchase; // ltowinp
    bool transferAtSalePrices = false; // ltowmove: OK to "... с ценами для реализации ?"
    QVector<DocumentLine> lines;
    // The client and basis lists as they stood when the window read its
    // boxes from them (none for a document made elsewhere): a posting checks
    // under the write lock that the codes it names still mean the same.
    std::optional<store::FileStamp> clientsRead;
    std::optional<store::FileStamp> basesRead;
};

} // namespace documents
