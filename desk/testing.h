#pragma once
// What tests of the window folders share: the firm fixture with the main
// program's session pointed at it, and what they hand a command's handler in
// place of the main window.
#include "desk/app.h"
#include "desk/commands.h"
#include "desk/texttable.h"
#include "store/testing/firm.h"

namespace desk::testing {

// A firm directory of the shared fixture with a fresh session of the main
// program pointed at it and the texts built; a fresh session again at the end.
struct SessionFirm {
    SessionFirm()
    {
        desk::buildTextTable();
        desk::app() = desk::App();
        desk::app().paths = firm.paths;
    }
    ~SessionFirm() { desk::app() = desk::App(); }
    SessionFirm(const SessionFirm &) = delete;
    SessionFirm &operator=(const SessionFirm &) = delete;

    store::testing::Firm firm;
};

// A context whose answers the test sets and which counts the refreshes it
// was asked for.
class FakeCommandContext : public CommandContext
{
public:
    QString warehouse;
    QString date;
    std::optional<Command> command;
    int refreshes = 0;

    QString selectedWarehouse() const override { return warehouse; }
    void refreshWarehouses() override { ++refreshes; }
    void selectWarehouse(const QString &warehouseFile) override { warehouse = warehouseFile; }
    QString workingDate() const override { return date; }
    std::optional<Command> selectedCommand() const override { return command; }
};

} // namespace desk::testing
