#include "printing/printcommands.h"

#include "printing/FrmPrih.h"
#include "printing/Rekvizit.h"
#include "shell/commands.h"

namespace printing {

void registerCommands()
{
    shell::registerCommand(200, [](shell::menu &) {
        auto *window = new Rekvizit;
        window->show();
    });
    shell::registerCommand(205, [](shell::menu &) { openCashReceiptOrder(false); });
}

} // namespace printing
