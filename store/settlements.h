#pragma once
// The settlement logs: IncomingSettlements vorna/gashprih.vrd (what the firm
// paid its suppliers) and OutgoingSettlements vorna/gashrash.vrd (what
// clients paid), one payment a line of five items.
#include "store/files.h"
#include "store/records.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace store {

struct SettlementRecord {
    double number = 0;   // 1: invoice number
    QString invoiceDate; // 2: mm-dd-yyyy
    double client = 0;   // 3: supplier (gashprih) or buyer (gashrash)
    QString paymentDate; // 4: mm-dd-yyyy, the working date of the payment
    double amount = 0;   // 5: the part of the payment applied to the invoice
};

constexpr int kSettlementItems = 5;
// What a log empty at start-up receives.
inline const QString kSettlementPlaceholder = QStringLiteral("0,00-00-0000,0,00-00-0000,0");

QString incomingSettlementsPath(const Paths &paths);
QString outgoingSettlementsPath(const Paths &paths);

QString settlementLine(const SettlementRecord &record);
SettlementRecord settlementFromItems(const QStringList &items);
void forEachSettlement(const QString &path, const std::function<void(const SettlementRecord &)> &visit,
                       std::optional<Malformed> *malformed = nullptr);
QVector<SettlementRecord> readSettlements(const QString &path, std::optional<Malformed> *malformed = nullptr);
void appendSettlement(const QString &path, const SettlementRecord &record);
// Rewrites a log through `temporary`: each record that keepAndChange keeps
// (it may also change it) is written back, numbers in number form.
// The same into a new version that the caller puts in place (a change of several files).
void writeSettlements(const QString &path, NewVersion &out,
                      const std::function<bool(SettlementRecord &)> &keepAndChange);
void rewriteSettlements(const QString &path, const QString &temporary,
                        const std::function<bool(SettlementRecord &)> &keepAndChange);

} // namespace store
