// The commands that open the warehouse goods list for a stock count and for
// a repricing of the selected warehouse.
#include "desk/commands.h"
#include "desk/app.h"
#include "desk/texttable.h"
#include "reports/reportcommands.h"
#include "reports/spstow.h"

using desk::Text;

namespace reports {

using desk::Command;
using desk::tt;

void registerListCommands()
{
    desk::registerCommand(Command::Inventory, [](desk::CommandContext &context) {
        const QString warehouse = context.selectedWarehouse();
        if (!haveWarehouse(warehouse))
            return;
        auto *list = new spstow(ListMode::Inventory, warehouse);
        list->setHeading(tt(Text::GoodsListTitle), tt(Text::Name) + QString(33, u' ') + tt(Text::CountedActualHeading));
        list->show();
    });
    desk::registerCommand(Command::Reprice, [](desk::CommandContext &context) {
        const QString warehouse = context.selectedWarehouse();
        if (!haveWarehouse(warehouse))
            return;
        auto *list = new spstow(ListMode::Reprice, warehouse);
        list->setHeading(tt(Text::RepriceGoodsList) + u" (" + warehouse + u')', tt(Text::GoodsName) + QString(38, u' ') + tt(Text::ShelfLifeHeading));
        list->show();
    });
}

} // namespace reports
