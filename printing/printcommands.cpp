#include "printing/printcommands.h"

#include "desk/commands.h"
#include "printing/FrmPrih.h"
#include "printing/Rekvizit.h"

namespace printing {

void registerCommands()
{
    desk::registerCommand({.command = desk::Text::ChangeFirmDetails,
                           .place = {desk::Text::Accounting, 10},
                           .handler = [](desk::CommandContext &) {
                               auto *window = new Rekvizit;
                               window->show();
                           }});
    desk::registerCommand({.command = desk::Text::WriteCashReceiptOrder,
                           .place = {desk::Text::Accounting, 70},
                           .handler = [](desk::CommandContext &) { openCashReceiptOrder(false); }});
}

} // namespace printing
