#include "tools/zelmaker/makerreport.h"

#include "store/dates.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "store/stock.h"
#include "tools/common/textcells.h"

#include <QHash>
#include <QSet>

namespace zelmaker {
namespace {

using tools::cell;
using tools::rightAligned;

const QString kRule = QString(118, u'-');

// The lots of the goods of one stock file, each goods' in file order.
using LotsByGoods = QHash<qint64, QVector<ReceivedLot>>;

LotsByGoods loadLots(const QString &stockFile, const QSet<qint64> &goods)
{
    LotsByGoods lots;
    store::forEachLot(stockFile, [&](const store::StockLot &lot) {
        const qint64 code = store::codeOf(lot.goods);
        if (goods.contains(code))
            lots[code].append({lot.received, lot.purchase});
    });
    return lots;
}

// Stock files by WarehouseNumber, read when a sale first needs one.
class WarehouseLots
{
public:
    WarehouseLots(const store::Paths &paths, const QSet<qint64> &goods) : paths_(paths), goods_(goods)
    {
        for (const QString &file : store::warehouseFiles(paths)) {
            const int number = store::warehouseNumber(file);
            if (!files_.contains(number))
                files_.insert(number, file); // the first file of a number wins
        }
    }

    double purchasePrice(double warehouse, qint64 goods, double soldSoFar)
    {
        const int number = int(warehouse);
        if (number != warehouse || !files_.contains(number))
            return 0;
        auto loaded = lots_.find(number);
        if (loaded == lots_.end())
            loaded = lots_.insert(number, loadLots(paths_.stockFile(files_.value(number)), goods_));
        return firstInFirstOutPrice(loaded->value(goods), soldSoFar);
    }

private:
    const store::Paths &paths_;
    const QSet<qint64> &goods_;
    QHash<int, QString> files_;
    QHash<int, LotsByGoods> lots_;
};

QHash<qint64, QString> clientNames(const store::Paths &paths)
{
    QHash<qint64, QString> names;
    for (const store::NamedEntry &entry : store::readNamedList(paths.clients()))
        if (!names.contains(entry.code))
            names.insert(entry.code, entry.name);
    return names;
}

bool isEmptyMaker(const QString &maker) { return maker.isEmpty() || maker == u" "; }

} // namespace

const QStringList &monthNames()
{
    static const QStringList names{
        QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
        QStringLiteral("Апрель"), QStringLiteral("Май"),     QStringLiteral("Июнь"),
        QStringLiteral("Июль"),   QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
        QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")};
    return names;
}

QStringList manufacturerList(const store::Paths &paths)
{
    QSet<QString> seen;
    QStringList makers;
    store::forEachGoods(paths.catalogue(), [&](const store::GoodsRecord &goods) {
        if (!isEmptyMaker(goods.maker) && !seen.contains(goods.maker)) {
            seen.insert(goods.maker);
            makers << goods.maker;
        }
    });
    tools::sortAsList(makers);
    return makers;
}

QStringList clientList(const store::Paths &paths)
{
    QStringList lines;
    for (const store::NamedEntry &entry : store::readNamedList(paths.clients()))
        lines << entry.line;
    return lines;
}

QList<int> journalYears(const store::Paths &paths, int currentYear)
{
    int first = 0;
    int last = 0;
    store::forEachJournalLine(paths.journal(), [&](const store::JournalLine &line) {
        const QDate date = store::parseFileDate(line.date);
        if (!date.isValid())
            return;
        if (first == 0)
            first = date.year();
        last = std::max(last, date.year());
    });
    QList<int> years;
    if (first == 0) {
        years << currentYear;
        return years;
    }
    for (int year = first; year <= last; ++year)
        years << year;
    return years;
}

int dateNumber(const ComboDate &date) { return date.year * 10000 + date.month * 100 + date.day; }

QString periodLine(const ComboDate &from, const ComboDate &to)
{
    const auto text = [](const ComboDate &d) -> QString {
        return store::numberItem(d.day) + u' ' + monthNames().value(d.month - 1) + store::numberItem(d.year);
    };
    return u"Период с " + text(from) + u" по " + text(to);
}

double firstInFirstOutPrice(const QVector<ReceivedLot> &lots, double soldSoFar)
{
    double received = 0;
    for (const ReceivedLot &lot : lots) {
        received += lot.received;
        if (received >= soldSoFar)
            return lot.purchase;
    }
    return 0;
}

QString markupCell(const Sale &sale)
{
    if (sale.quantity * sale.purchase <= 0)
        return QStringLiteral("         0");
    return rightAligned(store::formatPattern(sale.price * 100 / sale.purchase - 100, u"0.00"), 10);
}

QString resultRow(const Sale &sale)
{
    const QStringList fields{
        store::fileToWindow(sale.date),
        rightAligned(store::numberItem(sale.number), 5),
        cell(sale.client, 15),
        cell(sale.goods, 30),
        rightAligned(store::numberItem(sale.quantity), 10),
        rightAligned(store::numberItem(sale.price), 10),
        rightAligned(store::numberItem(sale.purchase), 10),
        rightAligned(store::numberItem(sale.quantity * (sale.price - sale.purchase)), 10),
        markupCell(sale),
    };
    return fields.join(u'|') + u'|';
}

MakerReport computeMakerReport(const store::Paths &paths, const MakerRequest &request)
{
    MakerReport report;
    const QSet<QString> makers(request.makers.begin(), request.makers.end());
    // The goods of the listed manufacturers.
    const store::GoodsTable catalogue = store::loadGoodsTable(paths.catalogue());
    QSet<qint64> goods;
    for (const store::GoodsRecord &g : catalogue.rows)
        if (makers.contains(g.maker))
            goods.insert(g.code);
    // Sold so far, by goods and warehouse: the lots a sale is costed on are
    // those of its own warehouse, so only that warehouse's sales move its
    // first-in, first-out position.
    QHash<QPair<qint64, double>, double> sold;
    QSet<qint64> clients;
    for (const QString &line : request.clientLines)
        clients.insert(store::entryCode(line));
    const QHash<qint64, QString> names = clientNames(paths);
    WarehouseLots lots(paths, goods);
    const int from = dateNumber(request.from);
    const int to = dateNumber(request.to);

    store::forEachJournalLine(paths.journal(), [&](const store::JournalLine &line) {
        const qint64 client = store::codeOf(line.client);
        const qint64 code = store::codeOf(line.goods);
        if (!clients.contains(client) || !goods.contains(code))
            return;
        // Every sale to a listed client moves the position, whatever its date.
        const double soldSoFar = sold[qMakePair(code, line.warehouse)] += line.quantity;
        const int date = store::dateKey(line.date);
        if (date < from || date > to)
            return;
        Sale sale;
        sale.date = line.date;
        sale.number = line.number;
        sale.client = names.value(client);
        sale.goods = catalogue.find(code) ? catalogue.find(code)->name : QString();
        sale.quantity = line.quantity;
        sale.price = line.price;
        sale.purchase = lots.purchasePrice(line.warehouse, code, soldSoFar);
        report.rows << resultRow(sale);
        report.sales += sale.quantity * sale.price;
        report.cost += sale.quantity * sale.purchase;
    });
    report.profit = report.sales - report.cost;
    tools::sortAsList(report.rows);
    return report;
}

QStringList makerReportLines(const MakerReport &report, const MakerRequest &request)
{
    QString title = QStringLiteral("Прибыль, полученная от реализации товаров");
    if (request.makers.size() == 1)
        title += u" фирмы (Страны производителя):" + request.makers.first();
    QStringList lines{
        kRule + QStringLiteral("          ."),
        QString(47, u' ') + QStringLiteral("Т О В А Р Н Ы Й   О Т Ч Е Т"),
        QString(),
        title,
        periodLine(request.from, request.to),
        kRule,
        QStringLiteral("  Дата    | №№№ | Получатель    |         Наименование         |  Кол-во  |Цена/реал.| "
                       "Зак/цена | Прибыль  |"),
        kRule,
    };
    lines += report.rows;
    lines << kRule;
    lines << rightAligned(store::numberItem(report.sales), 85) + u'|';
    lines << rightAligned(store::numberItem(report.cost), 96) + u'|';
    lines << rightAligned(store::numberItem(report.profit), 107) + u'|';
    return lines;
}

QString writeMakerReport(const store::Paths &paths, const MakerRequest &request)
{
    if (dateNumber(request.to) < dateNumber(request.from))
        return {};
    const QString path = paths.report();
    store::writeLines(path, makerReportLines(computeMakerReport(paths, request), request));
    return path;
}

} // namespace zelmaker
