// The commands that open the warehouse goods list for a stock count and for
// a repricing of the selected warehouse.
#include "desk/commands.h"
#include "desk/app.h"
#include "desk/texttable.h"
#include "reports/reportcommands.h"
#include "reports/spstow.h"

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
        list->setHeading(tt(372), tt(53) + QString(33, u' ') + tt(276));
        list->show();
    });
    desk::registerCommand(Command::Reprice, [](desk::CommandContext &context) {
        const QString warehouse = context.selectedWarehouse();
        if (!haveWarehouse(warehouse))
            return;
        auto *list = new spstow(ListMode::Reprice, warehouse);
        list->setHeading(tt(279) + u" (" + warehouse + u')', tt(161) + QString(38, u' ') + tt(275));
        list->show();
    });
}

} // namespace reports
