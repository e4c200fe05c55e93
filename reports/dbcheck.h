#pragma once
// The database check of the command list: goods never stocked, goods,
// client and basis codes in use without a directory line, goods codes
// given twice, and the stock test Received - Issued = Remaining of every
// warehouse. Goods codes in use without a catalogue record get one.
#include "reports/reportkit.h"
#include "sheets/table.h"
#include "store/money.h"

#include <QStringList>
#include <QVector>
#include <vector>

namespace reports {

// A goods whose stock test fails in a warehouse.
struct FailedBalance {
    qint64 code = 0;
    store::Quantity received, issued, remaining;
};

struct DatabaseCheck {
    QStringList lines;          // the report, also the text of test.txt
    QVector<qint64> lostGoods;  // codes that get a catalogue record
    // What the lines say, for the table: catalogue rows never stocked, codes
    // in use without a directory line, the catalogue rows of each code given
    // twice (which stop the check before the stock test), and each
    // warehouse's failed balances.
    QVector<qsizetype> unusedGoods;
    QList<qint64> lostClients, lostBases;
    QVector<QVector<qsizetype>> sameCode;
    QStringList warehouses;
    std::vector<std::vector<FailedBalance>> failedBalances;
};
DatabaseCheck checkDatabase(const ReportSession &session);
// The check's findings as a table: one row a finding, its section's heading
// beside it, the stock test's quantities as numbers.
sheets::Table databaseCheckTable(const ReportSession &session, const DatabaseCheck &check);

// The six lines of the record a lost goods code gets.
QStringList lostGoodsRecord(const ReportSession &session, qint64 code);
// Appends the records of the lost goods to the catalogue and writes the
// report to test.txt in the working directory (replacing it): the two steps
// below, in this order.
void applyDatabaseCheck(const ReportSession &session, const DatabaseCheck &check);
void addLostGoods(const ReportSession &session, const DatabaseCheck &check);
void writeCheckLog(const ReportSession &session, const DatabaseCheck &check);

} // namespace reports
