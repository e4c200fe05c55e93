#pragma once
// The main window `menu`: working date, exchange rate, warehouse list and the
// command list. It stays loaded for the whole session.
#include <QWidget>

namespace shell {

class menu;

// Loads the main window once (its load step runs: warehouse list, rate file,
// text table trimmed to the session's language) without showing it. When no
// warehouse exists the load step asks for one and the program must end and
// be started again: then it returns nullptr.
menu *loadMainWindow();
// The loaded main window, or nullptr before loadMainWindow().
menu *mainWindow();

// The warehouse files in the order of the main window's list (the order the
// start-up copies the stock files in).
QStringList warehouseList();

} // namespace shell
