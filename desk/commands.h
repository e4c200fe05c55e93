#pragma once
// The commands of the main window's command list. Each window folder
// registers its commands beside their handlers, one registration each: the
// command's text (its identity), its place in the list, who may run it, what
// the dispatcher does before it and the handler. The list shows what is
// registered; a handler sees the main window only through CommandContext.
#include "desk/textids.h"
#include "store/printsettings.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace desk {

// A command of the list is named by its text: Text::MakeGoodsReport is the
// command "Составить товарный отчет"; the command list keeps the entry in
// each item.
using Command = Text;

// The command's text in the session's language.
QString commandText(Command command);

// The item that leads back to the top level.
inline const QString kBackItem = QStringLiteral("...");

// Where a command stands: in a group (a command whose registration opens
// it: Text::Accounting, Text::BrowseInvoices, Text::SumUp) or on the top
// level (no group), at a position. A level lists its commands by ascending
// position; positions go in tens, so a new command takes a free one between
// two without moving the others.
struct CommandPlace {
    std::optional<Command> group; // none: the top level
    int position = 0;
};

// Who may see and run a command.
enum class CommandAccess {
    Everyone,        // listed and run in every session
    Password,        // listed and run only when the password was accepted
    ListedToAll,     // listed in every session, run only when the password was accepted
};
bool mayRun(CommandAccess access, bool hasPassword);

// What the dispatcher does for a command before its handler.
struct CommandPrelude {
    std::optional<store::PrintKind> printKind; // the command's printout uses
    bool archivedInvoiceCheck = false;
    // The command works in the selected warehouse: when none was selected,
    // the dispatcher names the one it took before the command's window opens.
    bool worksInWarehouse = false;
};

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

// One command of the list, as its folder declares it.
struct CommandRegistration {
    Command command;
    CommandPlace place;
    CommandAccess access = CommandAccess::Everyone;
    CommandPrelude prelude;
    CommandHandler handler;
};

// Adds a command to the list; the same command registered again replaces
// its registration. A place that another command holds is refused (false,
// and said on standard error): two commands never share a position.
bool registerCommand(CommandRegistration registration);
// The registration of a command, or nullptr when none registered it.
const CommandRegistration *registeredCommand(Command command);

// The commands of a level (a group, or the top level without one) that the
// session lists, in list order; empty for a command that opens no group.
QList<Command> levelCommands(std::optional<Command> group, bool hasPassword);

// The dispatcher's steps of a registered command; none for any other.
CommandPrelude commandPrelude(Command command);
// The registered handler of a command, or nullptr.
const CommandHandler *commandHandler(Command command);
// Puts another handler in place of a registered command's (a test's stand-in)
// and returns the one it had; nothing happens for a command not registered.
CommandHandler replaceHandler(Command command, CommandHandler handler);

} // namespace desk
