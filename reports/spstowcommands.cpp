// The commands that open the warehouse goods list for a stock count and for
// a repricing of the selected warehouse.
#include "desk/commands.h"
#include "desk/app.h"
#include "desk/texttable.h"
#include "reports/reportcommands.h"
#include "reports/spstow.h"

#include <utility>

using desk::Text;

namespace reports {

using desk::tt;

namespace {

// The goods list of the selected warehouse in a mode, under the heading
// (title and column line) made for the warehouse.
template <class Heading>
desk::CommandHandler openWarehouseList(ListMode mode, Heading heading)
{
    return [mode, heading](desk::CommandContext &context) {
        const QString warehouse = context.selectedWarehouse();
        if (!haveWarehouse(warehouse))
            return;
        auto *list = new spstow(mode, warehouse);
        const auto [title, columns] = heading(warehouse);
        list->setHeading(title, columns);
        list->show();
    };
}

} // namespace

void registerListCommands()
{
    desk::registerCommand({.command = Text::TakeInventory,
                           .place = {Text::SumUp, 60},
                           .access = desk::CommandAccess::Password,
                           .prelude = {.worksInWarehouse = true},
                           .handler = openWarehouseList(ListMode::Inventory, [](const QString &) {
                               return std::pair<QString, QString>{
                                   tt(Text::GoodsListTitle),
                                   tt(Text::Name) + QString(33, u' ') + tt(Text::CountedActualHeading)};
                           })});
    desk::registerCommand({.command = Text::RepriceGoods,
                           .place = {Text::SumUp, 90},
                           .access = desk::CommandAccess::Password,
                           .prelude = {.worksInWarehouse = true},
                           .handler = openWarehouseList(ListMode::Reprice, [](const QString &warehouse) {
                               return std::pair<QString, QString>{tt(Text::RepriceGoodsList) + u" (" + warehouse + u')',
                                                tt(Text::GoodsName) + QString(38, u' ') + tt(Text::ShelfLifeHeading)};
                           })});
}

} // namespace reports
