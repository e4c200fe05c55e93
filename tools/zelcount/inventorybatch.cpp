#include "tools/zelcount/inventorybatch.h"

#include "store/stock.h"
#include "tools/zelcount/inventory.h"

#include <QDir>

namespace zelcount {
namespace {

// The chosen warehouses in the order given, each a stock file of
// WarehouseDir (a name never leads anywhere else) and each counted once.
bool warehousesOption(tools::BatchRun &run, QStringList *chosen)
{
    const QStringList files = store::warehouseFiles(run.paths);
    for (const QString &file : run.options.values(QStringLiteral("warehouse"))) {
        if (!files.contains(file)) {
            run.err << QStringLiteral("zelcount: нет склада «%1» в vorna/vorna\n").arg(file);
            return false;
        }
        if (!chosen->contains(file))
            *chosen << file;
    }
    if (chosen->isEmpty()) {
        run.err << QStringLiteral("zelcount: нужен хотя бы один --warehouse\n");
        return false;
    }
    return true;
}

int runBatch(tools::BatchRun &run)
{
    QStringList warehouses;
    PriceBoxes boxes;
    if (!warehousesOption(run, &warehouses))
        return tools::kExitUsage;
    if (run.options.isSet(QStringLiteral("price")) && !parsePriceBoxes(run.options.value(QStringLiteral("price")), &boxes)) {
        run.err << QStringLiteral("zelcount: --price: слова purchase, 1, 2, 3 через запятую\n");
        return tools::kExitUsage;
    }
    run.out << QDir::toNativeSeparators(writeInventory(run.paths, warehouses, boxes,
                                                       tools::tableFile(run)))
            << "\n";
    return tools::kExitOk;
}

} // namespace

tools::ToolDefinition inventoryTool()
{
    tools::ToolDefinition tool;
    tool.name = QStringLiteral("zelcount");
    tool.description = QStringLiteral(
        "Инвентарная накладная по остаткам нескольких складов.\n"
        "С --batch пишет report.doc в папке фирмы. Цена товара берется из его последней партии: "
        "закупочная, затем прайс-листы 1, 2, 3 - из названных в --price побеждает последняя в этом порядке.");
    tool.addOptions = [](QCommandLineParser &parser) {
        parser.addOption({QStringLiteral("warehouse"), QStringLiteral("Склад: имя файла в vorna/vorna; можно несколько раз."),
                          QStringLiteral("FILE")});
        parser.addOption({QStringLiteral("price"),
                          QStringLiteral("Отмеченные цены: purchase (закупочная), 1, 2, 3 через запятую "
                                         "(по умолчанию 1)."),
                          QStringLiteral("purchase,1,2,3")});
        tools::addTableOption(parser);
    };
    tool.runBatch = runBatch;
    return tool;
}

} // namespace zelcount
