#include "store/stock.h"

#include "store/codec.h"
#include "store/goods.h"
#include "store/money.h"
#include "store/numbers.h"
#include "store/rawrecords.h"

#include <QDir>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace store {

namespace {

// The 15 items of a lot in file order.
std::array<LineItem, kStockLotItems> lotItems(const StockLot &l)
{
    return {{l.supplier, l.number, l.date, l.basis, l.goods, l.purchase, l.price1, l.price2, l.price3, l.received,
             l.remaining, l.settled, l.paid, l.ak, l.nds}};
}

} // namespace

QString stockLotLine(const StockLot &l) { return recordLine(lotItems(l)); }

namespace {

// With a reader, a text in place of a number is noted as malformed.
StockLot lotFromViews(std::span<const QStringView> it, RecordReader *reader = nullptr)
{
    const auto number = [&](int i) { return reader ? reader->number(it[i]) : parseNumber(it[i]); };
    StockLot l;
    l.supplier = number(kLotSupplier);
    l.number = number(kLotNumber);
    l.date = it[kLotDate].toString();
    l.basis = number(kLotBasis);
    l.goods = number(kLotGoods);
    l.purchase = number(kLotPurchase);
    l.price1 = number(kLotPrice1);
    l.price2 = number(kLotPrice2);
    l.price3 = number(kLotPrice3);
    l.received = number(kLotReceived);
    l.remaining = number(kLotRemaining);
    l.settled = it[kLotSettled].toString();
    l.paid = number(kLotPaid);
    l.ak = number(kLotAk);
    l.nds = number(kLotNds);
    return l;
}

} // namespace

StockLot stockLotFromItems(const QStringList &it) { return lotFromViews(itemViewsOf<kStockLotItems>(it)); }

StockLot readStockLot(RecordReader &reader) { return lotFromViews(reader.itemViews(kStockLotItems), &reader); }

void forEachLot(const QString &path, const std::function<void(const StockLot &)> &visit,
                std::optional<Malformed> *malformed)
{
    RecordReader reader(path);
    while (!reader.atEnd())
        visit(readStockLot(reader));
    if (malformed)
        *malformed = reader.firstMalformed();
    else
        throwIfMalformed(reader.firstMalformed());
}

QVector<StockLot> readStockFile(const QString &path, std::optional<Malformed> *malformed)
{
    QVector<StockLot> lots;
    forEachLot(path, [&](const StockLot &l) { lots.append(l); }, malformed);
    return lots;
}

bool isVisible(double documentNumber, QChar mode)
{
    if (mode == u'0')
        return true;
    if (mode == u'-')
        return documentNumber < 0;
    return documentNumber >= 0;
}

QHash<qint64, GoodsStock> stockByGoods(const QString &stockFile, QChar mode, std::optional<Malformed> *malformed)
{
    QHash<qint64, GoodsStock> stock;
    QHash<qint64, Quantity> quantities;
    RecordReader reader(stockFile);
    while (!reader.atEnd()) {
        const std::span<const QStringView> it = reader.itemViews(kStockLotItems);
        if (!isVisible(parseNumber(it[kLotNumber]), mode))
            continue;
        const qint64 code = codeOf(parseNumber(it[kLotGoods]));
        GoodsStock &s = stock[code];
        const double remaining = parseNumber(it[kLotRemaining]);
        quantities[code] += Quantity::fromValue(remaining);
        s.purchase = parseNumber(it[5]);
        s.price1 = parseNumber(it[6]);
        s.price2 = parseNumber(it[7]);
        s.price3 = parseNumber(it[8]);
        if (remaining > 0)
            s.stockedPurchase = s.purchase;
        s.hasLots = true;
    }
    for (auto q = quantities.cbegin(); q != quantities.cend(); ++q)
        stock[q.key()].quantity = q.value().value();
    if (malformed)
        *malformed = reader.firstMalformed();
    else
        throwIfMalformed(reader.firstMalformed());
    return stock;
}

void rewriteStockFile(const QString &stockFile, const QString &temporary,
                      const std::function<bool(StockLot &)> &keepAndChange, Rewrite::Temp temp)
{
    Rewrite rewrite(stockFile, temporary, temp);
    writeStockLots(rewrite, stockFile, keepAndChange);
    rewrite.commit();
}

void writeStockLots(NewVersion &out, const QString &stockFile, const std::function<bool(StockLot &)> &keepAndChange)
{
    RecordReader reader(stockFile);
    while (!reader.atEnd()) {
        StockLot lot = readStockLot(reader);
        if (keepAndChange(lot))
            out.writeRecord(lotItems(lot));
    }
    throwIfMalformed(reader.firstMalformed());
}

void writeStockLots(NewVersion &out, const QString &stockFile, const std::function<bool(StockLot &)> &keepAndChange,
                    const std::function<bool(std::span<const QByteArrayView>)> &untouched)
{
    writeStockLots(out, stockFile, keepAndChange, [&untouched](std::span<const QByteArrayView> items, std::span<QByteArrayView>) {
        return untouched(items);
    });
}

namespace {

// The items of a lot that are texts.
constexpr std::array<bool, kStockLotItems> kLotTexts = {false, false, true,  false, false, false, false, false,
                                                        false, false, false, true,  false, false, false};

// A lot the edit left to be read whole.
std::function<void(std::span<const QStringView>, RecordReader *)> convertLot(NewVersion &out,
                                                                           const std::function<bool(StockLot &)> &keepAndChange)
{
    return [&out, &keepAndChange](std::span<const QStringView> items, RecordReader *reader) {
        StockLot lot = lotFromViews(items, reader);
        if (keepAndChange(lot))
            out.writeRecord(lotItems(lot));
    };
}

} // namespace

void writeStockLots(NewVersion &out, const QString &stockFile, const std::function<bool(StockLot &)> &keepAndChange,
                    const RecordEdit &edit)
{
    editRecords(out, stockFile, kLotTexts, edit, convertLot(out, keepAndChange));
}

qint64 writeStockLotsInParts(NewVersion &out, const QString &stockFile, const std::function<bool(StockLot &)> &keepAndChange,
                           const std::function<RecordEdit()> &editOfPart)
{
    return editRecordsInParts(out, stockFile, kLotTexts, editOfPart, convertLot(out, keepAndChange));
}

void consumeLot(StockLot &lot, QHash<qint64, double> &left, QChar mode)
{
    if (!isVisible(lot, mode))
        return;
    const auto it = left.find(codeOf(lot.goods));
    if (it == left.end() || it.value() <= 0 || lot.remaining <= 0)
        return;
    if (lot.remaining > it.value()) {
        lot.remaining = quantityDifference(lot.remaining, it.value());
        it.value() = 0;
    } else {
        it.value() = quantityDifference(it.value(), lot.remaining);
        lot.remaining = 0;
    }
}

void consumeLots(const QString &stockFile, const QString &temporary, const QHash<qint64, double> &toTake,
                 QChar mode)
{
    QHash<qint64, double> left = toTake;
    rewriteStockFile(stockFile, temporary, [&](StockLot &lot) {
        consumeLot(lot, left, mode);
        return true;
    });
}

QHash<qint64, double> consumeLotsInto(const QString &stockFile, const QHash<qint64, double> &toTake, QChar mode,
                                      const std::function<void(QByteArrayView line)> &write)
{
    QHash<qint64, double> left = toTake;
    std::array<QByteArrayView, kStockLotItems> items;
    std::array<QByteArrayView, kLotGoods + 1> leading;
    forEachRawLine(stockFile, [&](QByteArrayView line) {
        // Only the goods code of a line is read until it names a goods to be taken.
        const auto it = splitRawItems(line, leading) > kLotGoods ? left.find(codeOf(numberOfItem(leading[kLotGoods])))
                                                                 : left.end();
        if (it != left.end() && it.value() > 0 && splitRawItems(line, items) == kStockLotItems) {
            if (isVisible(rawNumber(items[1]), mode) && rawNumber(items[10]) > 0) {
                QStringList texts;
                for (const QByteArrayView item : items)
                    texts << fromCp1251(item).trimmed();
                StockLot lot = stockLotFromItems(texts);
                consumeLot(lot, left, mode);
                write(encodeLine(stockLotLine(lot)));
                return;
            }
        }
        write(line);
        // A last line without its line end gets one, as a rewrite gives it.
        if (!line.endsWith('\n'))
            write("\r\n");
    });
    for (auto it = left.begin(); it != left.end();) {
        if (roundDecimal(it.value(), 6) > 0)
            ++it;
        else
            it = left.erase(it);
    }
    return left;
}

void appendLots(const QString &stockFile, const QVector<StockLot> &lots)
{
    QStringList lines;
    lines.reserve(lots.size());
    for (const StockLot &l : lots)
        lines.append(stockLotLine(l));
    appendLines(stockFile, lines);
}

QStringList warehouseFiles(const Paths &paths)
{
    // A directory that is there but cannot be listed is no firm without
    // warehouses: every task over the stock files stops before it changes
    // anything. A missing one has no warehouses yet.
    const QString path = paths.warehouseDir();
    if (DIR *listing = ::opendir(QFile::encodeName(path).constData()))
        ::closedir(listing);
    else if (errno != ENOENT)
        throw StoreError(Fault::OpenFolder, path, QString::fromLocal8Bit(std::strerror(errno)));
    QDir dir(path);
    QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // It holds nothing but stock files: anything else (a directory in a
    // stock file's place) would leave a warehouse out of every task.
    const QStringList others = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : others)
        if (!files.contains(entry))
            throw StoreError(Fault::NotStockFile, path, entry);
    return files;
}

int warehouseNumber(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return 0;
    bool ok = false;
    const int n = fileName.mid(dot + 1).toInt(&ok);
    return ok ? n : 0;
}

} // namespace store
