#include "tools/zelforw/forwarderbatch.h"

#include "store/dates.h"
#include "store/dorvik.h"
#include "store/numbers.h"
#include "store/stock.h"
#include "tools/zelforw/forwarder.h"

namespace zelforw {
namespace {

// A number option that must be given and well formed.
bool numberOption(tools::BatchRun &run, const QString &name, double *value)
{
    if (!run.options.isSet(name)) {
        run.err << QStringLiteral("zelforw: нужен параметр --%1\n").arg(name);
        return false;
    }
    bool wellFormed = false;
    *value = store::parseNumber(run.options.value(name), &wellFormed);
    if (!wellFormed) {
        run.err << QStringLiteral("zelforw: --%1: «%2» не число\n").arg(name, run.options.value(name));
        return false;
    }
    return true;
}

// The warehouse must be one of the stock files of WarehouseDir: the name
// never leads anywhere else.
bool warehouseOption(tools::BatchRun &run, QString *file)
{
    *file = run.options.value(QStringLiteral("warehouse"));
    if (!store::warehouseFiles(run.paths).contains(*file)) {
        run.err << QStringLiteral("zelforw: нет склада «%1» в vorna/vorna\n").arg(*file);
        return false;
    }
    return true;
}

bool invoiceOptions(tools::BatchRun &run, InvoiceKey *invoice)
{
    const QDate date = tools::parseWindowDate(run.options.value(QStringLiteral("date")));
    if (!date.isValid()) {
        run.err << QStringLiteral("zelforw: --date: нужна дата ДД-ММ-ГГГГ\n");
        return false;
    }
    invoice->date = store::fileDate(date);
    return numberOption(run, QStringLiteral("invoice"), &invoice->number)
        && numberOption(run, QStringLiteral("supplier"), &invoice->supplier)
        && numberOption(run, QStringLiteral("basis"), &invoice->basis);
}

bool priceOption(tools::BatchRun &run, int *priceList)
{
    const QString text = run.options.isSet(QStringLiteral("price")) ? run.options.value(QStringLiteral("price"))
                                                                     : QStringLiteral("1");
    if (text != u"1" && text != u"2" && text != u"3") {
        run.err << QStringLiteral("zelforw: --price: прайс-лист 1, 2 или 3\n");
        return false;
    }
    *priceList = text.toInt();
    return true;
}

int runBatch(tools::BatchRun &run)
{
    QString file;
    InvoiceKey invoice;
    int priceList = 1;
    double reward = 0;
    if (!warehouseOption(run, &file) || !invoiceOptions(run, &invoice) || !priceOption(run, &priceList)
        || (run.options.isSet(QStringLiteral("reward")) && !numberOption(run, QStringLiteral("reward"), &reward)))
        return tools::kExitUsage;
    // The stored percentage only when the command line gives none.
    if (!run.options.isSet(QStringLiteral("reward")))
        reward = store::readForwarderReward(run.paths);
    invoice.warehouse = store::warehouseNumber(file);
    const Settlement settlement = settleInvoice(run.paths.stockFile(file), invoice, priceList);
    if (settlement.lots == 0) {
        run.err << QStringLiteral("zelforw: на складе «%1» нет накладной %2 от %3 поставщика %4 с основанием %5\n")
                       .arg(file, store::numberItem(invoice.number).trimmed(), store::fileToWindow(invoice.date),
                            store::numberItem(invoice.supplier).trimmed(), store::numberItem(invoice.basis).trimmed());
        return tools::kExitFailed;
    }
    const sheets::Table table = resultTable(invoice, settlement, reward);
    for (const QString &line : resultText(table))
        run.out << line << "\n";
    tools::writeTableOption(run, table);
    return tools::kExitOk;
}

} // namespace

tools::ToolDefinition forwarderTool()
{
    tools::ToolDefinition tool;
    tool.name = QStringLiteral("zelforw");
    tool.description = QStringLiteral(
        "Расчет с экспедитором за доставленный товар по одной приходной накладной.\n"
        "С --batch печатает строки «Результаты»; без --reward берет процент из vorna/%1 "
        "(файл не меняется).")
                           .arg(store::fileName::forwarderReward);
    tool.addOptions = [](QCommandLineParser &parser) {
        parser.addOption({QStringLiteral("warehouse"), QStringLiteral("Склад: имя файла в vorna/vorna."),
                          QStringLiteral("FILE")});
        parser.addOption({QStringLiteral("invoice"), QStringLiteral("Номер накладной."), QStringLiteral("NUMBER")});
        parser.addOption({QStringLiteral("date"), QStringLiteral("Дата накладной."), QStringLiteral("DD-MM-YYYY")});
        parser.addOption({QStringLiteral("supplier"), QStringLiteral("Код поставщика."), QStringLiteral("CODE")});
        parser.addOption({QStringLiteral("basis"), QStringLiteral("Код основания расчета."), QStringLiteral("CODE")});
        parser.addOption({QStringLiteral("price"), QStringLiteral("Прайс-лист 1, 2 или 3 (по умолчанию 1)."),
                          QStringLiteral("1|2|3")});
        parser.addOption({QStringLiteral("reward"),
                          QStringLiteral("Процент вознаграждения (по умолчанию из %1).").arg(store::fileName::forwarderReward),
                          QStringLiteral("PERCENT")});
        tools::addTableOption(parser);
    };
    tool.runBatch = runBatch;
    return tool;
}

} // namespace zelforw
