#pragma once
// The database check of the command list: goods never stocked, goods,
// client and basis codes in use without a directory line, goods codes
// given twice, and the stock test Received - Issued = Remaining of every
// warehouse. Goods codes in use without a catalogue record get one.
#include "reports/reportkit.h"

#include <QStringList>
#include <QVector>

namespace reports {

struct DatabaseCheck {
    QStringList lines;          // the report, also the text of test.txt
    QVector<qint64> lostGoods;  // codes that get a catalogue record
};
DatabaseCheck checkDatabase(const ReportSession &session);

// The six lines of the record a lost goods code gets.
QStringList lostGoodsRecord(const ReportSession &session, qint64 code);
// Appends the records of the lost goods to the catalogue and writes the
// report to test.txt in the working directory (replacing it): the two steps
// below, in this order.
void applyDatabaseCheck(const ReportSession &session, const DatabaseCheck &check);
void addLostGoods(const ReportSession &session, const DatabaseCheck &check);
void writeCheckLog(const ReportSession &session, const DatabaseCheck &check);

} // namespace reports
