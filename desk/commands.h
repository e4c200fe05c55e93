#pragma once
// The commands of the main window's command list: their identities, the one
// table of what the dispatcher does before each, the groups a level offers,
// and the handlers that the window folders register. A handler sees the main
// window only through CommandContext.
#include "desk/textids.h"
#include "store/printsettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace desk {

// A command of the list. The value is the TextTable entry of its text.
enum class Command : int {
    ReceiveGoods = int(Text::ReceiveGoods),        // "Оприходовать товар"
    TransferGoods = int(Text::TransferGoods),      // "Перинести на другой склад"
    IssueGoods = int(Text::IssueGoods),            // "Выдать товар"
    ChangePriceList = int(Text::ChangePriceList),  // "Сменить прайс-лист"
    Accounting = int(Text::Accounting),            // "Бухгалтерия" (group)
    Invoices = int(Text::BrowseInvoices),          // "Полистать накладные" (group)
    Totals = int(Text::SumUp),                     // "Подвести итоги" (group)
    Applications = int(Text::Applications),        // "Приложения"
    Rest = int(Text::Rest),                        // "Отдохнуть"
    FirmDetails = int(Text::ChangeFirmDetails),    // "Изменить реквизиты"
    NewClient = int(Text::AddNewClient),           // "Добавить нового клиента"
    ClientDetails = int(Text::ChangeClientDetails), // "Изменить реквизиты клиента"
    Bill = int(Text::WriteBill),                   // "Выписать счет"
    PaymentOrder = int(Text::WritePaymentOrder),   // "Выписать платежное поручение"
    CashReceiptOrder = int(Text::WriteCashReceiptOrder), // "Выписать приходный ордер"
    TaxInvoice = int(Text::WriteTaxInvoice),       // "Выписать счет-фактуру"
    OutgoingDuplicate = int(Text::DuplicateOutgoing), // "Сделать дубликат расходной"
    IncomingDuplicate = int(Text::DuplicateIncoming), // "Сделать дубликат приходной"
    SettleOutgoing = int(Text::SettleOutgoingInvoices), // "Погасить расходные накладные"
    SettleIncoming = int(Text::SettleIncomingInvoices), // "Погасить приходные накладные"
    GoodsList = int(Text::MakeGoodsList),          // "Создать список товаров"
    InventorySheet = int(Text::MakeInventorySheet), // "Создать инвентарную накладную"
    EditIncoming = int(Text::EditIncomingInvoice), // "Изменить приходную накладную"
    EditOutgoing = int(Text::EditOutgoingInvoice), // "Изменить расходную накладную"
    PriceList = int(Text::MakePriceList),          // "Сделать прайс - лист"
    PriceTag = int(Text::MakePriceTag),            // "Изготовить ценник"
    DaysCash = int(Text::CountTodaysCash),         // "Подсчитать сегодняшнюю кассу"
    GoodsReport = int(Text::MakeGoodsReport),      // "Составить товарный отчет"
    StockValue = int(Text::ValueStock),            // "Оценить запасы на складе"
    Inventory = int(Text::TakeInventory),          // "Провести инвентаризацию склада"
    AddExpense = int(Text::WriteToExpenses),       // "Записать в расходы"
    ExpenseList = int(Text::BrowseExpenses),       // "Полистать список расходов"
    Reprice = int(Text::RepriceGoods),             // "Переоценить товар"
    GoodsMovement = int(Text::TrackGoodsMovement), // "Отследить движение товара"
    ClientMovement = int(Text::TrackClientWork),   // "Проследить работу с клиентом"
    Creditors = int(Text::ListCreditors),          // "Составить список кредиторов"
    Debtors = int(Text::ListDebtors),              // "Составить список дебиторов"
    PurchaseAnalysis = int(Text::PurchaseAnalysis), // "Анализ закупок"
    SalesAnalysis = int(Text::SalesAnalysis),      // "Анализ товара"
    ActivityAnalysis = int(Text::ActivityAnalysis), // "Анализ деятельности"
    DatabaseCheck = int(Text::CheckDatabase),      // "Проверить базу данных"
    ChangePassword = int(Text::ChangePassword),    // "Изменить пароль"
};

// The TextTable entry of a command's text.
constexpr Text textEntry(Command command) { return Text(static_cast<int>(command)); }
// The command's text in the session's language.
QString commandText(Command command);
// The command whose TextTable entry this is, or nullopt.
std::optional<Command> commandOfEntry(Text entry);

// The item that leads back to the top level.
inline const QString kBackItem = QStringLiteral("...");

// The top level, in list order.
QList<Command> topLevelCommands();
// The commands of a group (Accounting, Invoices or Totals) for the access
// flag; empty for any other command.
QList<Command> groupCommands(Command group, bool access);
bool isCommandGroup(Command command);

// What the dispatcher does for a command before its handler.
struct CommandPrelude {
    std::optional<store::PrintKind> printKind; // the command's printout uses
    bool needsAccess = false;       // without access the command does nothing
    bool archivedInvoiceCheck = false;
    // The command works in the selected warehouse: when none was selected,
    // the dispatcher names the one it took before the command's window opens.
    bool worksInWarehouse = false;
};
CommandPrelude commandPrelude(Command command);

// What a command's handler may ask of the main window.
class CommandContext
{
public:
    // The file name of the warehouse selected in the warehouse list, empty when none.
    virtual QString selectedWarehouse() const = 0;
    // The warehouse list read again from the warehouse directory, keeping the selection.
    virtual void refreshWarehouses() = 0;
    // Selects a warehouse of the list by its file name (a window working on
    // an invoice of another warehouse makes it the current one).
    virtual void selectWarehouse(const QString &warehouseFile) = 0;
    // The working date as the main window shows it (dd-mm-yyyy).
    virtual QString workingDate() const = 0;
    // The command selected in the command list, nullopt when the selection is no command.
    virtual std::optional<Command> selectedCommand() const = 0;

    virtual ~CommandContext() = default;
};

// A command's handler: opens its window or carries its task out. It runs
// after the dispatcher's own steps (a warehouse selected, PrintKind set,
// the archived-invoice check where the command asks for it).
using CommandHandler = std::function<void(CommandContext &context)>;

// Wires a command of the list to its handler; a handler registered again
// replaces the earlier one, an empty one removes it. The dispatcher's own
// commands (the groups, "Приложения", "Отдохнуть", "Изменить пароль") cannot
// be replaced: false is returned for them.
bool registerCommand(Command command, CommandHandler handler);
// The registered handler of a command, or nullptr.
const CommandHandler *commandHandler(Command command);

} // namespace desk
