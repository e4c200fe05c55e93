#include "tools/zelturn/turnover.h"

#include "store/dates.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "store/stock.h"
#include "tools/common/commandline.h"
#include "tools/common/textcells.h"

#include <QHash>
#include <cmath>

namespace zelturn {
namespace {

using tools::cell;
using tools::rightAligned;

const QString kRule = QString(73, u'-') + u'+';
const QString kHeader = QStringLiteral("N накл.|   Дата   |        Основание               | Кол-во   | Оплачено |");
const QString kColumns =
    QStringLiteral("-------+----------+--------------------------------+----------+----------|");

QString money(store::Money amount) { return store::formatPattern(amount.value(), u"#0.00"); }

// A summary line: the left half padded to 37 (a longer value stays whole).
QString summaryLine(const QString &left, const QString &leftValue, const QString &right, const QString &rightValue)
{
    return tools::padded(QString(u"        " + left + leftValue), 37) + u"  " + right + rightValue;
}

QHash<qint64, QString> basisNames(const store::Paths &paths)
{
    QHash<qint64, QString> names;
    for (const store::NamedEntry &entry : store::readSoundNamedList(paths.bases()))
        if (!names.contains(entry.code))
            names.insert(entry.code, entry.name);
    return names;
}

QString namePart(const QString &warehouseFile)
{
    const qsizetype dot = warehouseFile.lastIndexOf(u'.');
    return dot < 0 ? warehouseFile : warehouseFile.left(dot);
}

QVector<CodedLine> sortedLines(const QVector<CodedLine> &lines)
{
    QVector<CodedLine> sorted;
    sorted.reserve(lines.size());
    for (const qsizetype row : tools::listOrder(platform::textsOf(lines)))
        sorted.append(lines[row]);
    return sorted;
}

} // namespace

QVector<CodedLine> clientLines(const store::Paths &paths)
{
    QVector<CodedLine> lines;
    for (const store::NamedEntry &entry : store::readSoundNamedList(paths.clients()))
        lines.append({entry.name + QString(40, u' ') + u'@' + store::numberItem(double(entry.code)), entry.code});
    return sortedLines(lines);
}

QVector<CodedLine> goodsLines(const store::Paths &paths)
{
    QVector<CodedLine> lines;
    store::forEachGoods(paths.catalogue(), [&](const store::GoodsRecord &goods) {
        lines.append({goods.name + QString(50, u' ') + u'@' + store::numberItem(double(goods.code)), goods.code});
    });
    return sortedLines(lines);
}

QString settlementText(const QString &field)
{
    return field.mid(2, 1) == u"-" ? store::fileToWindow(field) : field;
}

QString movementRow(const Movement &m)
{
    QString row = tools::padded(store::numberItem(m.number), 7) + u'|' + store::fileToWindow(m.date) + u'|';
    row = cell(QString(row + m.basis), 51) + u'|';
    row += rightAligned(store::numberItem(m.quantity), 62 - int(row.size())) + u'|';
    row += rightAligned(settlementText(m.settled), 73 - int(row.size())) + u'|';
    return row;
}

bool WarehouseTotals::allZero() const
{
    return receivedQuantity.isZero() && receivedAmount.isZero() && paidOut.isZero() && soldQuantity.isZero()
        && soldAmount.isZero() && paidIn.isZero();
}

QStringList summaryLines(const WarehouseTotals &t, const QDateTime &now)
{
    return {
        u"        Итого по состоянию на " + now.time().toString(QStringLiteral("hh:mm:ss")) + u'/'
            + store::windowDate(now.date()) + u" :",
        summaryLine(QStringLiteral("Всего получено.... "), store::numberItem(t.receivedQuantity.value()),
                    QStringLiteral("Всего реализовано.... "), store::numberItem(t.soldQuantity.value())),
        summaryLine(QStringLiteral("Получено на сумму. "), money(t.receivedAmount),
                    QStringLiteral("Реализовано на сумму. "), money(t.soldAmount)),
        summaryLine(QStringLiteral("Из них выплачено.. "), money(t.paidOut), QStringLiteral("Из них оплачено...... "),
                    money(t.paidIn)),
        summaryLine(QStringLiteral("Остаток........... "), money(t.receivedAmount - t.paidOut),
                    QStringLiteral("Остаток.............. "), money(t.soldAmount - t.paidIn)),
    };
}

QStringList turnoverLines(const store::Paths &paths, qint64 client, qint64 goods, const QDateTime &now)
{
    const QHash<qint64, QString> bases = basisNames(paths);
    const QVector<store::JournalLine> sales = [&] {
        QVector<store::JournalLine> lines;
        store::forEachJournalLine(paths.journal(), [&](const store::JournalLine &line) {
            if (store::codeOf(line.client) == client && store::codeOf(line.goods) == goods)
                lines << line;
        });
        return lines;
    }();

    QStringList report{QString(78, u'-')};
    for (const QString &file : store::warehouseFiles(paths)) {
        const QString name = namePart(file);
        WarehouseTotals totals;
        QStringList block{name + u" Данные по поступлению на склад : ", kRule, kHeader, kColumns};
        store::forEachLot(paths.stockFile(file), [&](const store::StockLot &lot) {
            if (store::codeOf(lot.supplier) != client || store::codeOf(lot.goods) != goods)
                return;
            block << movementRow({lot.number, lot.date, bases.value(store::codeOf(lot.basis)), lot.received, lot.settled});
            const store::Money amount = store::amountRoundedDown(lot.received, lot.purchase);
            totals.receivedQuantity += store::Quantity::fromValue(lot.received);
            totals.receivedAmount += amount;
            if (lot.settled != u"0")
                totals.paidOut += amount;
        });
        block << kRule << QStringLiteral(" ");
        block << name + u" Данные по расходу со склада " << kRule << kHeader << kColumns;
        const double warehouse = store::warehouseNumber(file);
        for (const store::JournalLine &line : sales) {
            if (line.warehouse != warehouse)
                continue;
            block << movementRow({line.number, line.date, bases.value(store::codeOf(line.basis)), line.quantity,
                                  line.settled});
            const store::Money amount = store::amountRoundedDown(line.quantity, line.price);
            totals.soldQuantity += store::Quantity::fromValue(line.quantity);
            totals.soldAmount += amount;
            if (line.settled != u"0")
                totals.paidIn += amount;
        }
        block << kRule;
        // A warehouse without turnover of the pair leaves nothing in the report.
        if (totals.allZero())
            continue;
        report += block;
        report += summaryLines(totals, now);
        report << QString() << QString();
    }
    return report;
}

QStringList kruvoLines(const QString &clientLine, const QString &goodsLine, const QStringList &report)
{
    QStringList lines{QString(77, u'='), u"Клиент - " + clientLine, u"Товар  - " + goodsLine, QString()};
    return lines + report;
}

QString writeTurnover(const store::Paths &paths, const CodedLine &client, const CodedLine &goods, const QDateTime &now)
{
    const QString path = paths.turnoverReport();
    store::writeLines(path, kruvoLines(client.text, goods.text,
                                       turnoverLines(paths, client.key.value_or(0), goods.key.value_or(0), now)));
    return path;
}

} // namespace zelturn
