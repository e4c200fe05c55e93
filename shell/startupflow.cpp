#include "shell/startupflow.h"

#include "desk/failure.h"
#include "desk/texttable.h"
#include "shell/Form1Pusk.h"
#include "shell/menu.h"
#include "shell/parol.h"
#include "shell/pusk.h"
#include "store/changeset.h"
#include "store/error.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QScreen>

namespace shell {

StartupFlow::StartupFlow(desk::App &app) : m_app(app) {}

StartupFlow::~StartupFlow()
{
    delete m_login.data();
    delete m_startup.data();
    delete m_firstRun.data();
}

Form1Pusk *StartupFlow::firstRunDialog() const { return m_firstRun.data(); }
pusk *StartupFlow::startupWindow() const { return m_startup.data(); }
parol *StartupFlow::loginWindow() const { return m_login.data(); }

bool StartupFlow::start()
{
    try {
        desk::buildTextTable();
        // A change of several files that a killed program left is finished
        // or thrown away before anything reads the firm.
        store::recoverInterruptedChange(m_app.paths);
        const bool configured = normaliseConfig(m_app.paths, m_app.session);
        if (configured && !claimSessionMarker(m_app.paths))
            return false;
        if (takeEmptyConfig(m_app.paths)) {
            m_firstRun = new Form1Pusk;
            connect(m_firstRun, &Form1Pusk::installChosen, this, &StartupFlow::install);
            m_firstRun->fillAndShow();
            return true;
        }
        loadStartupWindow()->showAndStart();
        return true;
    } catch (const store::StoreError &error) {
        desk::showFailure(error);
        return false;
    }
}

pusk *StartupFlow::loadStartupWindow()
{
    if (!m_startup) {
        openStartupLog(m_app.paths);
        m_startup = new pusk(m_app, mainWindowWarehouses);
        connect(m_startup, &pusk::loginDue, this, &StartupFlow::openLogin);
        connect(m_startup, &pusk::closedByOperator, this, &StartupFlow::startupClosed);
    }
    return m_startup;
}

void StartupFlow::install(const FirstRunAnswers &answers)
{
    // The start-up window's load (the data directories and " Старт") comes
    // only now, so that a declined set-up leaves the directory as it was.
    try {
        loadStartupWindow();
        installFirm(m_app.paths, answers);
    } catch (const store::StoreError &error) {
        // The set-up failed: the program ends, and says so in its exit code.
        desk::showFailure(error, m_firstRun);
        endProgram(1);
        return;
    }
    m_startup->showAndStart();
}

parol *StartupFlow::openLogin()
{
    m_login = new parol;
    connect(m_login, &parol::deskDue, this, &StartupFlow::openDesk);
    placeInMiddle(m_login);
    m_login->show();
    return m_login;
}

void StartupFlow::startupClosed()
{
    if (m_login)
        m_login->abandon();
}

void StartupFlow::openDesk()
{
    if (menu *desk = mainWindow()) {
        desk->showCaption();
        desk->show();
        if (auto *firm = desk->findChild<QLineEdit *>(QStringLiteral("Text5")))
            firm->setText(m_app.session.firmName);
    }
    if (m_startup)
        m_startup->hide();
}

std::optional<QStringList> mainWindowWarehouses()
{
    if (!mainWindow() && !loadMainWindow())
        return std::nullopt;
    return warehouseList();
}

void placeInMiddle(QWidget *window)
{
    window->adjustSize();
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void endProgram(int exitCode) { QCoreApplication::exit(exitCode); }

} // namespace shell
