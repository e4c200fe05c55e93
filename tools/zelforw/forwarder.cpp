#include "tools/zelforw/forwarder.h"

#include "store/dates.h"
#include "store/goods.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "tools/common/commandline.h"
#include "tools/common/textcells.h"

#include <QHash>

namespace zelforw {
namespace {

QHash<qint64, QString> namesOf(const QString &path)
{
    QHash<qint64, QString> names;
    for (const store::NamedEntry &entry : store::readSoundNamedList(path))
        if (!names.contains(entry.code))
            names.insert(entry.code, entry.name);
    return names;
}

QString money(store::Money amount) { return store::formatPattern(amount.value(), u"#0.00"); }

double priceOf(const store::StockLot &lot, int priceList)
{
    switch (priceList) {
    case 2:
        return lot.price2;
    case 3:
        return lot.price3;
    default:
        return lot.price1;
    }
}

} // namespace

bool belongsTo(const store::StockLot &lot, const InvoiceKey &invoice)
{
    return lot.supplier == invoice.supplier && lot.number == invoice.number && lot.date == invoice.date
        && lot.basis == invoice.basis;
}

QString invoiceHeader()
{
    return u" № Нак.| Дата нак.| Поставщик" + QString(14, u' ') + u"| Основание";
}

QString invoiceLine(const InvoiceKey &invoice, const QString &supplierName, const QString &basisName)
{
    QString line = tools::cell(store::numberItem(invoice.number), 7) + u'|' + store::fileToWindow(invoice.date) + u'|';
    line = tools::cell(QString(line + supplierName), 43) + u'|';
    line = tools::cell(QString(line + basisName), 63) + u'|';
    return line + u'@' + store::numberItem(invoice.supplier) + u',' + store::numberItem(invoice.basis) + u','
        + store::numberItem(invoice.warehouse);
}

LotSelection parseSelection(const QString &answer, int currentYear)
{
    const QString text = answer.trimmed();
    LotSelection selection;
    if (text == u"0") {
        selection.kind = LotSelection::Kind::All;
    } else if (text.size() <= 2) {
        bool number = false;
        const int month = text.toInt(&number);
        if (number && month >= 1 && month <= 12 && text.front().isDigit()) {
            selection.kind = LotSelection::Kind::Month;
            selection.month = text.rightJustified(2, u'0');
            selection.year = QString::number(currentYear);
        }
    } else {
        const QDate date = tools::parseWindowDate(text);
        if (date.isValid()) {
            selection.kind = LotSelection::Kind::Date;
            selection.date = store::fileDate(date);
        }
    }
    return selection;
}

bool selects(const LotSelection &selection, const QString &lotDate)
{
    switch (selection.kind) {
    case LotSelection::Kind::All:
        return true;
    case LotSelection::Kind::Month:
        return lotDate.left(2) == selection.month && store::yearOf(lotDate) == selection.year;
    case LotSelection::Kind::Date:
        return lotDate == selection.date;
    case LotSelection::Kind::Invalid:
        return false;
    }
    return false;
}

QString selectionTitle() { return QStringLiteral("Дополнительный запрос"); }

QString selectionPrompt()
{
    return QStringList{QStringLiteral("Укажите месяц или дату :"),
                       QString(),
                       QStringLiteral("1 -  Январь       7 - Июль"),
                       QStringLiteral("2 -  Февраль    8 - Август"),
                       QStringLiteral("3 -  Март           9 - Сентябрь"),
                       QStringLiteral("4 -  Апрель      10 - Октябрь"),
                       QStringLiteral("5 -  Май           11 - Ноябрь"),
                       QStringLiteral("6 -  Июнь         12 - Декабрь"),
                       QString(),
                       QStringLiteral("0  -  Показать все накладные")}
        .join(u'\n');
}

QVector<InvoiceLine> invoiceList(const store::Paths &paths, const QString &warehouseFile,
                                 const LotSelection &selection)
{
    const QHash<qint64, QString> suppliers = namesOf(paths.clients());
    const QHash<qint64, QString> bases = namesOf(paths.bases());
    const int warehouse = store::warehouseNumber(warehouseFile);
    QVector<InvoiceLine> entries;
    store::forEachLot(paths.stockFile(warehouseFile), [&](const store::StockLot &lot) {
        if (!selects(selection, lot.date))
            return;
        const InvoiceKey key{lot.supplier, lot.number, lot.date, lot.basis, warehouse};
        if (!entries.isEmpty() && entries.last().key == key)
            return;
        entries.append(
            {invoiceLine(key, suppliers.value(store::codeOf(lot.supplier)), bases.value(store::codeOf(lot.basis))), key});
    });
    return entries;
}

QString warehouseFileOf(const store::Paths &paths, int warehouse)
{
    for (const QString &file : store::warehouseFiles(paths))
        if (store::warehouseNumber(file) == warehouse)
            return file;
    return {};
}

Settlement settleInvoice(const QString &stockFile, const InvoiceKey &invoice, int priceList)
{
    Settlement settlement;
    store::forEachLot(stockFile, [&](const store::StockLot &lot) {
        if (!belongsTo(lot, invoice))
            return;
        settlement.delivered += store::amountOf(lot.received, lot.purchase);
        settlement.sales += store::amountOf(lot.received, priceOf(lot, priceList));
        ++settlement.lots;
    });
    return settlement;
}

QString resultsTitle() { return QStringLiteral("Результаты"); }

sheets::Table resultTable(const InvoiceKey &invoice, const Settlement &settlement, double rewardPercent)
{
    sheets::Table t;
    t.title = QStringLiteral("Расчет с экспедитором");
    t.period = u"Расчет по накладной " + store::numberItem(invoice.number) + u" от " + store::fileToWindow(invoice.date);
    t.columns = {{QStringLiteral("Показатель"), sheets::Kind::Text}, {QStringLiteral("Сумма"), sheets::Kind::Money}};
    const auto row = [&](const QString &what, store::Money amount) {
        t.rows << sheets::Row{sheets::Cell::ofText(what), sheets::Cell::ofMoney(amount)};
    };
    row(QStringLiteral("Сумма доставленного товара ................."), settlement.delivered);
    row(QStringLiteral("Сумма реализации доставленного товара ......"), settlement.sales);
    row(QStringLiteral("Ожидаемая прибыль от доставленного товара .."), settlement.profit());
    row(QStringLiteral("Вознаграждение экспедитора ............."), store::percentOf(settlement.profit(), rewardPercent));
    return t;
}

QStringList resultText(const sheets::Table &table)
{
    QStringList lines{table.period};
    for (const sheets::Row &row : table.rows)
        lines << row[0].text + money(store::Money::fromValue(row[1].number));
    return lines;
}

QStringList resultLines(const InvoiceKey &invoice, const Settlement &settlement, double rewardPercent)
{
    return resultText(resultTable(invoice, settlement, rewardPercent));
}

QString nextPriceList(const QString &current)
{
    const QString trimmed = current.trimmed();
    if (trimmed == u"1")
        return QStringLiteral("2");
    if (trimmed == u"2")
        return QStringLiteral("3");
    return QStringLiteral("1");
}

} // namespace zelforw
