#include "desk/commands.h"

#include "desk/app.h"

#include <QHash>
#include <algorithm>
#include <iterator>

namespace desk {
namespace {

using C = Command;
using K = store::PrintKind;

// Every command, with what the dispatcher does before its handler.
struct CommandRow {
    Command command;
    CommandPrelude prelude;
};
const CommandRow kCommands[] = {
    {C::ReceiveGoods, {.needsAccess = true, .worksInWarehouse = true}},
    {C::TransferGoods, {.worksInWarehouse = true}},
    {C::IssueGoods, {.worksInWarehouse = true}},
    {C::ChangePriceList, {}},
    {C::Accounting, {}},
    {C::Invoices, {}},
    {C::Totals, {}},
    {C::Applications, {}},
    {C::Rest, {}},
    {C::FirmDetails, {}},
    {C::NewClient, {}},
    {C::ClientDetails, {}},
    {C::Bill, {.worksInWarehouse = true}},
    {C::PaymentOrder, {}},
    {C::CashReceiptOrder, {}},
    {C::TaxInvoice, {.printKind = K::TaxInvoice}},
    {C::OutgoingDuplicate, {.printKind = K::OutgoingInvoice}},
    {C::IncomingDuplicate, {.printKind = K::IncomingInvoice}},
    {C::SettleOutgoing, {}},
    {C::SettleIncoming, {}},
    {C::GoodsList, {.printKind = K::Report, .worksInWarehouse = true}},
    {C::InventorySheet, {.printKind = K::Report, .worksInWarehouse = true}},
    {C::EditIncoming, {.archivedInvoiceCheck = true}},
    {C::EditOutgoing, {.archivedInvoiceCheck = true}},
    {C::PriceList, {.printKind = K::PriceList, .worksInWarehouse = true}},
    {C::PriceTag, {.worksInWarehouse = true}},
    {C::DaysCash, {.printKind = K::Report}},
    {C::GoodsReport, {.printKind = K::Report, .worksInWarehouse = true}},
    {C::StockValue, {.printKind = K::Report, .worksInWarehouse = true}},
    {C::Inventory, {.worksInWarehouse = true}},
    {C::AddExpense, {}},
    {C::ExpenseList, {.printKind = K::Report}},
    {C::Reprice, {.worksInWarehouse = true}},
    {C::GoodsMovement, {.printKind = K::Report}},
    {C::ClientMovement, {.printKind = K::Report}},
    {C::Creditors, {.printKind = K::Report}},
    {C::Debtors, {.printKind = K::Report}},
    {C::PurchaseAnalysis, {.worksInWarehouse = true}},
    {C::SalesAnalysis, {.worksInWarehouse = true}},
    {C::ActivityAnalysis, {.printKind = K::Report}},
    {C::DatabaseCheck, {.printKind = K::Report}},
    {C::ChangePassword, {}},
};

const CommandRow *rowOf(Command command)
{
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [&](const CommandRow &row) { return row.command == command; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

QHash<Command, CommandHandler> &handlers()
{
    static QHash<Command, CommandHandler> table;
    return table;
}

bool isBuiltIn(Command command)
{
    return isCommandGroup(command) || command == C::Applications || command == C::Rest
           || command == C::ChangePassword;
}

} // namespace

QString commandText(Command command) { return tt(textEntry(command)); }

std::optional<Command> commandOfEntry(Text entry)
{
    for (const CommandRow &row : kCommands) {
        if (textEntry(row.command) == entry)
            return row.command;
    }
    return std::nullopt;
}

QList<Command> topLevelCommands()
{
    return {C::ReceiveGoods, C::TransferGoods, C::IssueGoods, C::ChangePriceList, C::Accounting,
            C::Invoices,     C::Totals,        C::Applications, C::Rest};
}

QList<Command> groupCommands(Command group, bool access)
{
    switch (group) {
    case C::Accounting:
        // The payment order follows the invoice-facture.
        return {C::FirmDetails, C::NewClient, C::ClientDetails, C::Bill, C::TaxInvoice, C::PaymentOrder,
                C::CashReceiptOrder};
    case C::Invoices:
        if (access)
            return {C::OutgoingDuplicate, C::IncomingDuplicate, C::SettleOutgoing, C::SettleIncoming,
                    C::GoodsList,         C::InventorySheet,    C::EditIncoming,   C::EditOutgoing};
        return {C::OutgoingDuplicate};
    case C::Totals:
        if (access)
            return {C::PriceList,    C::PriceTag,         C::DaysCash,         C::GoodsReport,   C::StockValue,
                    C::Inventory,    C::AddExpense,       C::ExpenseList,      C::Reprice,       C::GoodsMovement,
                    C::ClientMovement, C::Creditors,      C::Debtors,          C::PurchaseAnalysis,
                    C::SalesAnalysis, C::ActivityAnalysis, C::DatabaseCheck,   C::ChangePassword};
        return {C::PriceList, C::PriceTag};
    default:
        return {};
    }
}

bool isCommandGroup(Command command)
{
    return command == C::Accounting || command == C::Invoices || command == C::Totals;
}

CommandPrelude commandPrelude(Command command)
{
    const CommandRow *row = rowOf(command);
    return row ? row->prelude : CommandPrelude{};
}

bool registerCommand(Command command, CommandHandler handler)
{
    if (isBuiltIn(command))
        return false;
    if (handler)
        handlers().insert(command, std::move(handler));
    else
        handlers().remove(command);
    return true;
}

const CommandHandler *commandHandler(Command command)
{
    const auto it = handlers().constFind(command);
    return it == handlers().constEnd() ? nullptr : &it.value();
}

} // namespace desk
