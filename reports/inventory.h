#pragma once
// The stock count of the warehouse goods list: the lines to count, the
// question for a count, the two result texts (izlish.doc, report.doc), and
// what finishing posts: the surplus as one lot per goods from the client and
// basis "Инвентаризация", the shortage handed to the outgoing invoice's
// write-off.
#include "reports/reportkit.h"

#include "store/stock.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace reports {

struct InventoryLine {
    qint64 code = 0;
    QString name;
    double books = 0;   // the warehouse's remaining quantity
    double counted = 0; // starts equal to the books
    double price = 0;   // the current price list's price of the last lot
};

// Every goods of the group (an empty group: any) with more than 0 in the
// books, in catalogue order.
QVector<InventoryLine> inventoryLines(const ReportSession &session, const QString &warehouse, const QString &group);

// The list line: name 1-45, "|", books 47-56, "|", counted 58-67, "|", the
// character 1, the code from 70.
QString inventoryRow(const InventoryLine &line);
// The text of the count's input box.
QString countPrompt(const ReportSession &session, const InventoryLine &line);
// A count typed in the box: empty changes nothing (none, accepted); a number
// >= 0 is the count; anything else is refused and asked again.
struct CountAnswer {
    bool accepted = false;
    std::optional<double> count;
};
CountAnswer countAnswer(QStringView typed);

struct InventoryResult {
    QStringList surplusText;  // izlish.doc
    QStringList reportText;   // report.doc
    bool hasSurplus = false;
    bool hasShortage = false;
    QString question;         // the final question (Yes/No/Cancel)
};
InventoryResult inventoryResult(const ReportSession &session, const QString &warehouse,
                                const QVector<InventoryLine> &lines);
// Writes izlish.doc and report.doc in the working directory.
void writeInventoryTexts(const ReportSession &session, const InventoryResult &result);

// A goods the count found short of the books: what the write-off invoice
// gets, the quantity books - counted rounded to "#0.###" (a shortage that
// rounds to 0 gives no line). The invoice prices it.
struct WriteOffLine {
    qint64 goods = 0;
    double quantity = 0;
};
QVector<WriteOffLine> shortageLines(const QVector<InventoryLine> &lines);

// The surplus lots, one per goods counted above the books: prices and rates
// of the goods' last lot in the warehouse, document number mmdd of today
// (without a leading 0), today's date, not settled.
QVector<store::StockLot> surplusLots(const ReportSession &session, const QString &warehouse,
                                     const QVector<InventoryLine> &lines, qint64 client, qint64 basis);

// Yes to the final question, as one change of the firm: the texts without
// findings are deleted; the surplus is posted (the client and the basis
// "Инвентаризация" made when missing, one lot per goods). Returns the
// shortage the write-off invoice is to take (empty when there is none).
QVector<WriteOffLine> postInventory(const ReportSession &session, const QString &warehouse,
                                    const QVector<InventoryLine> &lines, const InventoryResult &result);

} // namespace reports
