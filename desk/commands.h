#pragma once
// The commands of the main window's command list: their identities, the one
// table of what the dispatcher does before each, the groups a level offers,
// and the handlers that the window folders register. A handler sees the main
// window only through CommandContext.
#include "store/printsettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace desk {

// A command of the list. The value is the TextTable entry of its text.
enum class Command : int {
    ReceiveGoods = 189,       // "Оприходовать товар"
    TransferGoods = 190,      // "Перинести на другой склад"
    IssueGoods = 191,         // "Выдать товар"
    ChangePriceList = 192,    // "Сменить прайс-лист"
    Accounting = 193,         // "Бухгалтерия" (group)
    Invoices = 194,           // "Полистать накладные" (group)
    Totals = 195,             // "Подвести итоги" (group)
    Applications = 196,       // "Приложения"
    Rest = 197,               // "Отдохнуть"
    FirmDetails = 200,        // "Изменить реквизиты"
    NewClient = 201,          // "Добавить нового клиента"
    ClientDetails = 202,      // "Изменить реквизиты клиента"
    Bill = 203,               // "Выписать счет"
    PaymentOrder = 204,       // "Выписать платежное поручение"
    CashReceiptOrder = 205,   // "Выписать приходный ордер"
    TaxInvoice = 206,         // "Выписать счет-фактуру"
    OutgoingDuplicate = 209,  // "Сделать дубликат расходной"
    IncomingDuplicate = 210,  // "Сделать дубликат приходной"
    SettleOutgoing = 211,     // "Погасить расходные накладные"
    SettleIncoming = 212,     // "Погасить приходные накладные"
    GoodsList = 215,          // "Создать список товаров"
    InventorySheet = 216,     // "Создать инвентарную накладную"
    EditIncoming = 217,       // "Изменить приходную накладную"
    EditOutgoing = 218,       // "Изменить расходную накладную"
    PriceList = 219,          // "Сделать прайс - лист"
    PriceTag = 220,           // "Изготовить ценник"
    DaysCash = 221,           // "Подсчитать сегодняшнюю кассу"
    GoodsReport = 222,        // "Составить товарный отчет"
    StockValue = 223,         // "Оценить запасы на складе"
    Inventory = 120,          // "Провести инвентаризацию склада"
    AddExpense = 224,         // "Записать в расходы"
    ExpenseList = 225,        // "Полистать список расходов"
    Reprice = 226,            // "Переоценить товар"
    GoodsMovement = 227,      // "Отследить движение товара"
    ClientMovement = 228,     // "Проследить работу с клиентом"
    Creditors = 229,          // "Составить список кредиторов"
    Debtors = 230,            // "Составить список дебиторов"
    PurchaseAnalysis = 231,   // "Анализ закупок"
    SalesAnalysis = 232,      // "Анализ товара"
    ActivityAnalysis = 233,   // "Анализ деятельности"
    DatabaseCheck = 234,      // "Проверить базу данных"
    ChangePassword = 235,     // "Изменить пароль"
};

// The TextTable entry of a command's text.
constexpr int textEntry(Command command) { return static_cast<int>(command); }
// The command's text in the session's language.
QString commandText(Command command);
// The command whose TextTable entry this is, or nullopt.
std::optional<Command> commandOfEntry(int entry);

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
