#pragma once
// Warehouse stock files vorna/vorna/<name>.<n>: one StockLot a line.
#include "store/files.h"
#include "store/rawrecords.h"
#include "store/records.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace store {

struct StockLot {
    double supplier = 0;  // 1: client code of the supplier (or sending warehouse)
    double number = 0;    // 2: document number, negative in the second series
    QString date;         // 3: mm-dd-yyyy
    double basis = 0;     // 4: settlement basis code
    double goods = 0;     // 5: goods code
    double purchase = 0;  // 6
    double price1 = 0;    // 7
    double price2 = 0;    // 8
    double price3 = 0;    // 9
    double received = 0;  // 10
    double remaining = 0; // 11
    QString settled = QStringLiteral("0"); // 12: settlement date, "0", or "-1" for a transfer
    double paid = 0;      // 13
    double ak = 0;        // 14
    double nds = 0;       // 15
};

constexpr int kStockLotItems = 15;
// The 0-based positions of the items, for readers that take a few of them.
enum StockLotItem {
    kLotSupplier = 0, kLotNumber, kLotDate, kLotBasis, kLotGoods, kLotPurchase, kLotPrice1, kLotPrice2,
    kLotPrice3, kLotReceived, kLotRemaining, kLotSettled, kLotPaid, kLotAk, kLotNds,
};

QString stockLotLine(const StockLot &lot);
StockLot stockLotFromItems(const QStringList &items);
StockLot readStockLot(RecordReader &reader);
void forEachLot(const QString &path, const std::function<void(const StockLot &)> &visit,
                std::optional<Malformed> *malformed = nullptr);
QVector<StockLot> readStockFile(const QString &path, std::optional<Malformed> *malformed = nullptr);

// Numbering mode: " " main series only, "0" both, "-" second series only.
bool isVisible(double documentNumber, QChar numberingMode);
inline bool isVisible(const StockLot &lot, QChar mode) { return isVisible(lot.number, mode); }

// Stock and current prices of one goods over the visible lots of a file.
struct GoodsStock {
    double quantity = 0; // sum of item 11
    double purchase = 0; // items 6..9 of the last lot
    double price1 = 0;
    double price2 = 0;
    double price3 = 0;
    double stockedPurchase = 0; // item 6 of the last lot whose item 11 is above 0
    bool hasLots = false;
};
// One read of the file, converting only the items these values need. A
// damaged line is noted in `malformed` and read as the record reader takes it.
QHash<qint64, GoodsStock> stockByGoods(const QString &stockFile, QChar numberingMode,
                                       std::optional<Malformed> *malformed = nullptr);

// Rewrites a stock file through `temporary`: each lot that change() keeps
// (it may also change it) is written back; numbers in number form. With
// Temp::KeepExisting the lines already in the temporary (a "~" file) go in front.
void rewriteStockFile(const QString &stockFile, const QString &temporary,
                      const std::function<bool(StockLot &)> &keepAndChange,
                      Rewrite::Temp temp = Rewrite::Temp::Fresh);
// The same into a new version of a change (store/changeset.h): each lot of
// `stockFile` that keepAndChange keeps goes to `out`.
void writeStockLots(NewVersion &out, const QString &stockFile, const std::function<bool(StockLot &)> &keepAndChange);
// The same for a change that leaves most lots as they are: a lot that
// `untouched` (given its items' bytes) says the change leaves is neither
// read into a StockLot nor given to keepAndChange, and goes as its own
// bytes where they are in record form (store::copyRecords).
void writeStockLots(NewVersion &out, const QString &stockFile, const std::function<bool(StockLot &)> &keepAndChange,
                    const std::function<bool(std::span<const QByteArrayView>)> &untouched);
// The same for a change that sets a few items of most lots (store::editRecords).
void writeStockLots(NewVersion &out, const QString &stockFile, const std::function<bool(StockLot &)> &keepAndChange,
                    const RecordEdit &edit);
// The same in parts side by side (store::editRecordsInParts).
qint64 writeStockLotsInParts(NewVersion &out, const QString &stockFile, const std::function<bool(StockLot &)> &keepAndChange,
                           const std::function<RecordEdit()> &editOfPart);

// LotConsumption: takes the quantities of each goods from its visible lots,
// oldest first, through `temporary` (vrl.tmp for an issue). What cannot be
// taken is dropped; the file never gets a negative remainder this way.
void consumeLots(const QString &stockFile, const QString &temporary, const QHash<qint64, double> &toTake,
                 QChar numberingMode);
// One lot's part of LotConsumption: takes what `left` still needs of its
// goods from it when it is visible, and lowers `left` by that.
void consumeLot(StockLot &lot, QHash<qint64, double> &left, QChar numberingMode);

// LotConsumption into the new version of a change, line by line: a lot it
// changes is written anew, every other line as it stands (each line with
// its line end). Returns what could not be taken, per goods (empty when
// the stock sufficed). A line without the items of a lot is copied and
// gives nothing.
QHash<qint64, double> consumeLotsInto(const QString &stockFile, const QHash<qint64, double> &toTake,
                                      QChar numberingMode, const std::function<void(QByteArrayView line)> &write);

// Appends lots at the end of a stock file, one line each.
void appendLots(const QString &stockFile, const QVector<StockLot> &lots);

// The warehouses: the files of WarehouseDir in the order of the main
// window's list (by name, case folded).
QStringList warehouseFiles(const Paths &paths);
// The WarehouseNumber of a stock file name "<name>.<n>" (0 when none).
int warehouseNumber(QStringView fileName);

} // namespace store
