#include "printing/printcommands.h"

#include "desk/commands.h"
#include "printing/FrmPrih.h"
#include "printing/Rekvizit.h"

namespace printing {

void registerCommands()
{
    desk::registerCommand(desk::Command::FirmDetails, [](desk::CommandContext &) {
        auto *window = new Rekvizit;
        window->show();
    });
    desk::registerCommand(desk::Command::CashReceiptOrder,
                          [](desk::CommandContext &) { openCashReceiptOrder(false); });
}

} // namespace printing
