#pragma once
// What tests of the window folders hand a command's handler in place of the
// main window: a context whose answers the test sets and which counts the
// refreshes it was asked for.
#include "desk/commands.h"

namespace desk::testing {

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
