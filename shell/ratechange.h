#pragma once
// A new exchange rate of the conventional unit: the rate file, the two
// questions and the two repricing passes over every stock file.
#include "store/files.h"
#include "store/stock.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace shell {

enum class RepricingPass {
    Purchase, // item 6
    Sale,     // items 7, 8 and 9
};

// One lot through a pass: its prices rounded to money, and when stock is
// left, repriced by the ratio. A partly issued lot comes out as two lots: its
// issued part at the old prices, then its remaining part repriced. The
// amount paid of an incoming invoice (item 13) stays with the first lot
// only, so that a split does not count the payment twice.
QVector<store::StockLot> repriceLot(const store::StockLot &lot, RepricingPass pass, double ratio, int languageIndex);
// Every stock file, as one change of the firm (all repriced, or none).
void runRepricingPass(const store::Paths &paths, const QStringList &warehouseFiles, RepricingPass pass, double ratio,
                      int languageIndex);

// What Enter in the rate field decided.
struct RateDecision {
    bool valid = true;    // false: the text is no rate; nothing was stored
    bool stored = false;  // the new rate went into vorna/kurs.vrd
    // A new rate that the repricing stores in its own change, so that the
    // rate and the prices move together; empty when nothing waits.
    QString pendingRate;
    bool purchasePass = false;
    bool salePass = false;
    double ratio = 1;
    bool anyPass() const { return purchasePass || salePass; }
};

// Enter in the rate field with this text: an unchanged rate changes nothing
// and asks nothing; for a changed one the operator is asked whether to
// reprice and whether purchase prices follow. It is stored at once when no
// repricing follows, else with the repriced stock files in one change. A rate of 0, or an
// old rate of 0 (no ratio), is stored without any repricing. A text that is
// not a number of 0 or more is refused with a message.
// Throws StoreError when the rate file cannot be written.
RateDecision decideRateEntry(const store::Paths &paths, int languageIndex, const QString &fieldText,
                             QWidget *parent);
// The passes the decision asks for, in order, as one change of every stock
// file and of the rate file when a new rate waits.
void runRepricing(const store::Paths &paths, const QStringList &warehouseFiles, const RateDecision &decision,
                  int languageIndex);

} // namespace shell
