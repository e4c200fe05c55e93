#pragma once
// The commands of the main window's list that open the printing windows:
// "Изменить реквизиты" (the firm details) and "Выписать приходный ордер"
// (an empty cash receipt order). Called once when the command list is set up.
namespace printing {

void registerCommands();

} // namespace printing
