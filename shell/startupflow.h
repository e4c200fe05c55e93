#pragma once
// The start-up as the operator meets it: the first window's load (on a first
// run the set-up dialog `Form1Pusk`), the start-up window `pusk` with its
// timer, and the login `parol`, whose closing opens the main window. One
// StartupFlow owns these windows for the session: each tells the flow what
// happened, and the flow opens the next; no window knows another.
#include "shell/startup.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

class QWidget;

namespace shell {

class Form1Pusk;
class parol;
class pusk;

class StartupFlow : public QObject
{
    Q_OBJECT
public:
    explicit StartupFlow(desk::App &app);
    // The windows of the start-up go with the flow.
    ~StartupFlow() override;

    // The load of the first window (after the single-instance check): false
    // when the program ends at once, true when a window is shown and the
    // event loop must run.
    bool start();

    // Loads the start-up window once: the data directories are made and
    // " Старт" is logged. Throws store::StoreError when the log cannot be
    // written.
    pusk *loadStartupWindow();
    // Shows the login (the start-up window stays behind it until it closes).
    parol *openLogin();

    // The set-up dialog and the login while they are shown, else nullptr;
    // the start-up window once loaded.
    Form1Pusk *firstRunDialog() const;
    pusk *startupWindow() const;
    parol *loginWindow() const;

private:
    void install(const FirstRunAnswers &answers);
    void startupClosed();
    void openDesk();

    desk::App &m_app;
    QPointer<Form1Pusk> m_firstRun;
    QPointer<pusk> m_startup;
    QPointer<parol> m_login;
};

// The warehouses in the main window's order; the first call loads the main
// window (nullopt when its load found no warehouse and the program must end).
std::optional<QStringList> mainWindowWarehouses();
// Puts a window in the middle of its screen (the start-up windows open there).
void placeInMiddle(QWidget *window);
// Ends the program from within the event loop.
void endProgram(int exitCode = 0);

} // namespace shell
