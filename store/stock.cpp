#include "store/stock.h"

#include "store/goods.h"
#include "store/numbers.h"

#include <QDir>

namespace store {

QString stockLotLine(const StockLot &l)
{
    QString s;
    s.reserve(96);
    s += numberItem(l.supplier) + u',' + numberItem(l.number) + u',' + l.date + u',' + numberItem(l.basis) + u','
        + numberItem(l.goods) + u',' + numberItem(l.purchase) + u',' + numberItem(l.price1) + u','
        + numberItem(l.price2) + u',' + numberItem(l.price3) + u',' + numberItem(l.received) + u','
        + numberItem(l.remaining) + u',' + l.settled + u',' + numberItem(l.paid) + u',' + numberItem(l.ak) + u','
        + numberItem(l.nds);
    return s;
}

StockLot stockLotFromItems(const QStringList &it)
{
    StockLot l;
    l.supplier = parseNumber(it[0]);
    l.number = parseNumber(it[1]);
    l.date = it[2];
    l.basis = parseNumber(it[3]);
    l.goods = parseNumber(it[4]);
    l.purchase = parseNumber(it[5]);
    l.price1 = parseNumber(it[6]);
    l.price2 = parseNumber(it[7]);
    l.price3 = parseNumber(it[8]);
    l.received = parseNumber(it[9]);
    l.remaining = parseNumber(it[10]);
    l.settled = it[11];
    l.paid = parseNumber(it[12]);
    l.ak = parseNumber(it[13]);
    l.nds = parseNumber(it[14]);
    return l;
}

StockLot readStockLot(RecordReader &reader) { return stockLotFromItems(reader.items(kStockLotItems)); }

void forEachLot(const QString &path, const std::function<void(const StockLot &)> &visit,
                std::optional<Malformed> *malformed)
{
    RecordReader reader(path);
    while (!reader.atEnd())
        visit(readStockLot(reader));
    if (malformed)
        *malformed = reader.firstMalformed();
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

QHash<qint64, GoodsStock> stockByGoods(const QString &stockFile, QChar mode)
{
    QHash<qint64, GoodsStock> stock;
    forEachLot(stockFile, [&](const StockLot &l) {
        if (!isVisible(l, mode))
            return;
        GoodsStock &s = stock[codeOf(l.goods)];
        s.quantity += l.remaining;
        s.purchase = l.purchase;
        s.price1 = l.price1;
        s.price2 = l.price2;
        s.price3 = l.price3;
        s.hasLots = true;
    });
    return stock;
}

void rewriteStockFile(const QString &stockFile, const QString &temporary,
                      const std::function<bool(StockLot &)> &keepAndChange)
{
    Rewrite rewrite(stockFile, temporary);
    forEachLot(stockFile, [&](const StockLot &read) {
        StockLot lot = read;
        if (keepAndChange(lot))
            rewrite.writeLine(stockLotLine(lot));
    });
    rewrite.commit();
}

void consumeLots(const QString &stockFile, const QString &temporary, const QHash<qint64, double> &toTake,
                 QChar mode)
{
    QHash<qint64, double> left = toTake;
    rewriteStockFile(stockFile, temporary, [&](StockLot &lot) {
        if (!isVisible(lot, mode))
            return true;
        const auto it = left.find(codeOf(lot.goods));
        if (it == left.end() || it.value() <= 0 || lot.remaining <= 0)
            return true;
        if (lot.remaining > it.value()) {
            lot.remaining -= it.value();
            it.value() = 0;
        } else {
            it.value() -= lot.remaining;
            lot.remaining = 0;
        }
        return true;
    });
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
    QDir dir(paths.warehouseDir());
    QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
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
