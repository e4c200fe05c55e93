#pragma once
// The start-up window `pusk`: the program's picture while the start-up runs.
// Its one-shot timer runs the start-up steps; then the login is due and the
// window is hidden for the rest of the session. Closing it ends the program.
#include "shell/startup.h"

#include <QWidget>

class QTimer;

namespace shell {

class pusk : public QWidget
{
    Q_OBJECT
public:
    // The start-up steps work on `app`; `warehouses` gives the warehouses of
    // the stock copy.
    pusk(desk::App &app, WarehouseList warehouses, QWidget *parent = nullptr);

    // Shows the window and starts the timer (100 ms).
    void showAndStart();
    // The timer: the start-up steps, then loginDue.
    void timerFired();
    void setWarehouseList(WarehouseList list) { m_warehouses = std::move(list); }
    QTimer *timer() const { return m_timer; }

Q_SIGNALS:
    // The start-up steps are done: the login follows.
    void loginDue();
    // The operator closed the window while the start-up or the login was
    // shown: the program ends.
    void closedByOperator();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    desk::App &m_app;
    QTimer *m_timer;
    WarehouseList m_warehouses;
};

} // namespace shell
