#pragma once
// Settling posted invoices (GashPrihNakl for incoming, GashRashNakl for
// outgoing ones): their list, what is owed on one, booking a payment in the
// invoice and in its settlement log as one change, and its history.
#include "documents/documenttable.h"
#include "journals/invoices.h"
#include "desk/period.h"
#include "platform/keyedlist.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace journals {

enum class Side { Incoming, Outgoing };

QString settlingCaption(Side side, int language);
// The header labels over the list, in their order.
QStringList settlingHeader(Side side, int language);

// The invoice a list line stands for.
struct SettlingKey {
    double number = 0;
    QString date; // mm-dd-yyyy
    QString warehouseFile;
    qint64 client = 0;
    bool settled = false; // the line shows "+" in column 8
};
using SettlingLine = platform::KeyedLine<SettlingKey>;

// The invoice lines of a period: incoming from the given stock files,
// outgoing from the journal (of one WarehouseNumber, or 0 for every one).
// Transfers and internal invoices (settlement "-1") are never listed;
// without `withSettled` the settled ones ("+" in column 8) are left out.
struct SettlingList {
    QVector<SettlingLine> lines;
    std::optional<store::Malformed> malformed;
};
SettlingList settlingList(const store::Paths &paths, const Directory &directory, Side side,
                          const QStringList &stockFiles, int warehouseNumber, const desk::Period &period,
                          QChar numberingMode, bool withSettled, int language);

// What is owed on an invoice as its records stand.
struct Account {
    store::Money total; // T
    store::Money paid;  // P: a settled invoice counts as fully paid
    bool settled = false;
    int records = 0;    // 0: the invoice is no longer in the files
    store::Money rest() const { return total - paid; }
};
Account readAccount(const store::Paths &paths, Side side, const SettlingKey &key, int language);

// The input box's text for a payment on the invoice of `line`.
QString paymentPrompt(Side side, QStringView line, const Account &account, int language);
QString paymentProposal(store::Money amount, int language);

// A typed payment: its first "," is a decimal point. Not a number, or a
// negative one, is refused with a message.
struct PaymentAnswer {
    std::optional<store::Money> amount;
    QString error;
};
PaymentAnswer readPayment(QStringView typed, int language);

struct Payment {
    enum Kind {
        Part,           // the rest stays owed
        PaidOff,        // settled with nothing left over
        Overpaid,       // settled; `surplus` is left for the next invoice
        AlreadySettled, // nothing changed; the whole payment is surplus
        Gone,           // the invoice is no longer in the files; nothing changed
    } kind = Gone;
    store::Money applied; // what the log received
    store::Money surplus;
};
// Books payment A against the invoice: a part payment adds to the paid
// amount of its first record; paying off or over settles every record with
// the working date (mm-dd-yyyy). The invoice's file and the log line change
// together. Money is compared in kopecks.
Payment applyPayment(const store::Paths &paths, Side side, const SettlingKey &key, store::Money amount,
                     const QString &workingDate, int language);
// The message when an overpayment finds no further unsettled invoice of the client.
QString noMoreInvoicesText(store::Money surplus, int language);
// The message when nothing is paid on an invoice already settled.
QString nothingDueText(int language);

// The first line from the top of the list of the same client not yet
// settled, or -1.
int nextUnsettledOfClient(const QVector<SettlingLine> &lines, qint64 client);
// The line of a settled invoice ("+" in column 8).
SettlingLine markedSettled(SettlingLine line);

// F4: the settlement history of the invoice of `line` for the preview.
QStringList settlementHistory(const store::Paths &paths, Side side, const SettlingLine &line, const Account &account,
                              int language);
// The same and its table (one row a payment: number, day, amount; the three
// totals), made from the same rows.
documents::PrintedDocument printedSettlementHistory(const store::Paths &paths, Side side, const SettlingLine &line,
                                                    const Account &account, int language);

} // namespace journals
