#pragma once
// Posted invoices as the journals find them: an outgoing invoice is the
// journal lines of one client, number and date; an incoming one the lots of
// a stock file of one supplier, number and date. The names of codes, and
// fast look-ups of one invoice's records in the large files.
#include "store/files.h"
#include "store/journal.h"
#include "store/money.h"
#include "store/rawrecords.h"
#include "store/stock.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace journals {

// The names that listings show for codes.
struct Directory {
    QHash<qint64, QString> clients;
    QHash<qint64, QString> bases;
    QStringList warehouseFiles; // in the main window's order
    std::optional<store::Malformed> malformed;

    static Directory load(const store::Paths &paths);
    QString client(qint64 code) const { return clients.value(code); }
    QString basis(qint64 code) const { return bases.value(code); }
    // The stock file "<name>.<n>" of a WarehouseNumber (empty when none).
    QString warehouseFile(int number) const;
};
// A stock file's name before its first ".".
QString warehouseName(QStringView fileName);

struct InvoiceKey {
    double number = 0;
    QString date;     // mm-dd-yyyy
    qint64 client = 0;
    qint64 basis = 0;
    int warehouse = 0; // WarehouseNumber
    // The amount a listing's line shows for the invoice (0 where it shows
    // none); no part of which invoice the key names.
    store::Money amount;
    friend bool operator==(const InvoiceKey &a, const InvoiceKey &b)
    {
        return a.number == b.number && a.date == b.date && a.client == b.client && a.basis == b.basis
            && a.warehouse == b.warehouse;
    }
};

bool isInvoiceLine(const store::JournalLine &line, const InvoiceKey &key);
bool isInvoiceLot(const store::StockLot &lot, const InvoiceKey &key);

// A code item as a whole number (0 for anything else).
qint64 codeOfItem(QByteArrayView item);
// A number item (a document number) as a double.
double numberOfItem(QByteArrayView item);

// The journal lines of one outgoing invoice (number, date and client), in
// journal order; lines of other shapes are passed over.
QVector<store::JournalLine> outgoingInvoiceLines(const QString &journal, const InvoiceKey &key,
                                                 std::optional<store::Malformed> *malformed = nullptr);
// The lots of one incoming invoice in a stock file (supplier, number and
// date; with matchBasis the basis too), in file order.
QVector<store::StockLot> incomingInvoiceLots(const QString &stockFile, const InvoiceKey &key, bool matchBasis,
                                             std::optional<store::Malformed> *malformed = nullptr);

// The records of raw items decoded (items of a line whose shape was checked).
store::JournalLine journalLineOf(store::RawRecords &raw);
store::StockLot stockLotOf(store::RawRecords &raw);

} // namespace journals
