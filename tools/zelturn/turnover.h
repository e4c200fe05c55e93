#pragma once
// The turnover report: for one client and one goods, every receipt from the
// client and every sale to it in each warehouse, with settlement dates and
// money totals. Written to kruvo.doc in the working directory.
#include "platform/keyedlist.h"
#include "store/files.h"
#include "sheets/table.h"
#include "store/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zelturn {

// A list line and the client's or the goods' code it stands for.
using CodedLine = platform::KeyedLine<qint64>;

// The client list: name, 40 blanks, "@" and the code, sorted.
QVector<CodedLine> clientLines(const store::Paths &paths);
// The goods list: name, 50 blanks, "@" and the code, sorted.
QVector<CodedLine> goodsLines(const store::Paths &paths);

// One receipt or sale as a row shows it.
struct Movement {
    double number = 0;
    QString date;    // mm-dd-yyyy
    QString basis;   // the settlement basis name
    double quantity = 0;
    QString settled; // a date mm-dd-yyyy, "0" or "-1"
};
QString movementRow(const Movement &movement);
// A settlement date shown dd-mm-yyyy; "0", "-1" and the like unchanged.
QString settlementText(const QString &field);

// The amounts summed in exact kopecks, each row's quantity x price rounded
// down to kopecks (store::amountRoundedDown).
struct WarehouseTotals {
    store::Quantity receivedQuantity;
    store::Money receivedAmount;
    store::Money paidOut;
    store::Quantity soldQuantity;
    store::Money soldAmount;
    store::Money paidIn;
    bool allZero() const;
};
QStringList summaryLines(const WarehouseTotals &totals, const QDateTime &now);

// The report lines of every warehouse (without the file's head).
QStringList turnoverLines(const store::Paths &paths, qint64 client, qint64 goods, const QDateTime &now);
// The same as typed rows: every receipt and sale (warehouse, section,
// number, date, basis, quantity, settlement), then each warehouse's eight
// totals; and the report lines made from them.
sheets::Table turnoverTable(const store::Paths &paths, qint64 client, qint64 goods, const QDateTime &now);
QStringList turnoverText(const sheets::Table &table, const QDateTime &now);
// The whole text of kruvo.doc for the two selected list lines.
QStringList kruvoLines(const QString &clientLine, const QString &goodsLine, const QStringList &report);

// Writes kruvo.doc for the selected list lines (each with its code) and
// returns its path.
QString writeTurnover(const store::Paths &paths, const CodedLine &client, const CodedLine &goods, const QDateTime &now);
// The same, and the rows as a table (.xlsx or .csv) in `tableFile` too.
QString writeTurnover(const store::Paths &paths, const CodedLine &client, const CodedLine &goods, const QDateTime &now,
                      const QString &tableFile);

} // namespace zelturn
