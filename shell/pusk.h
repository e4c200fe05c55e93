#pragma once
// The start-up window `pusk`: the program's picture while the start-up runs.
// Its one-shot timer runs the start-up steps and opens the login; then it is
// hidden for the rest of the session. Closing it ends the program.
#include "shell/startup.h"

#include <QWidget>

class QTimer;

namespace shell {

class pusk : public QWidget
{
    Q_OBJECT
public:
    explicit pusk(QWidget *parent = nullptr);

    // Shows the window and starts the timer (100 ms).
    void showAndStart();
    // The timer: the start-up steps, then the login.
    void timerFired();
    // The warehouses of the stock copy; by default the main window's list,
    // whose first use loads the main window.
    void setWarehouseList(WarehouseList list) { m_warehouses = std::move(list); }
    QTimer *timer() const { return m_timer; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTimer *m_timer;
    WarehouseList m_warehouses;
};

// Loads the start-up window once: the data directories are made and " Старт"
// is logged. Throws store::StoreError when the log cannot be written.
pusk *loadStartupWindow();
// The loaded start-up window, or nullptr.
pusk *startupWindow();
// The warehouses in the main window's order; the first call loads the main
// window (nullopt when its load found no warehouse and the program must end).
std::optional<QStringList> mainWindowWarehouses();
// Puts a window in the middle of its screen (the start-up windows open there).
void placeInMiddle(QWidget *window);
// Deletes the start-up windows of this process (tests start afresh with it).
void unloadStartupWindows();

} // namespace shell
