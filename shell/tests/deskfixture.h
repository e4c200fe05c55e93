#pragma once
// A firm directory with the session of the main program pointed at it: the
// tests of the main window and its commands.
#include "desk/app.h"
#include "desk/testing.h"
#include "desk/texttable.h"
#include "documents/documentcommands.h"
#include "journals/journalcommands.h"
#include "printing/printcommands.h"
#include "reports/reportcommands.h"
#include "platform/testing.h"
#include "shell/menu.h"
#include "store/config.h"
#include "store/stock.h"

#include "platform/help.h"
#include "platform/launcher.h"

namespace shelltest {

inline QString firmName() { return QStringLiteral("Фирма"); }

// A stock lot line of the files: supplier 4, invoice 1211 of 12-01-2026,
// basis 1, goods 7, not settled, rates 0 and 20.
inline QString lotLine(double purchase, double price1, double price2, double price3, double received,
                       double remaining, double paid = 0)
{
    store::StockLot lot;
    lot.supplier = 4;
    lot.number = 1211;
    lot.date = QStringLiteral("12-01-2026");
    lot.basis = 1;
    lot.goods = 7;
    lot.purchase = purchase;
    lot.price1 = price1;
    lot.price2 = price2;
    lot.price3 = price3;
    lot.received = received;
    lot.remaining = remaining;
    lot.paid = paid;
    lot.nds = 20;
    return store::stockLotLine(lot);
}

// The commands of every window folder, as vornadesk registers them.
inline void registerEveryCommand()
{
    printing::registerCommands();
    documents::registerCommands();
    reports::registerCommands();
    journals::registerCommands();
    shell::menu::registerOwnCommands();
}

// The texts of commands, as the command list shows them.
inline QStringList texts(const QList<desk::Command> &commands)
{
    QStringList out;
    for (const desk::Command command : commands)
        out << desk::commandText(command);
    return out;
}

// A stand-in for a command's handler during one test; the command's own
// handler is back afterwards.
class ScopedCommand
{
public:
    ScopedCommand(desk::Command command, desk::CommandHandler handler)
        : m_command(command), m_own(desk::replaceHandler(command, std::move(handler)))
    {
    }
    ~ScopedCommand() { desk::replaceHandler(m_command, std::move(m_own)); }
    ScopedCommand(const ScopedCommand &) = delete;
    ScopedCommand &operator=(const ScopedCommand &) = delete;

private:
    desk::Command m_command;
    desk::CommandHandler m_own;
};

// The session of a firm directory: texts built, the clock fixed, vorna.cnf
// written, the main window's end of the program recorded instead of done.
class Desk : public desk::testing::SessionFirm
{
public:
    explicit Desk(bool access = true, int language = 0)
    {
        desk::App &a = desk::app();
        a.session.firmName = firmName();
        a.session.access = access ? desk::Access::Full : desk::Access::Limited;
        a.session.languageIndex = language;
        store::Config config;
        config.password = QStringLiteral("abcdefghij");
        config.firmName = firmName();
        config.workingDate = QStringLiteral("12-11-2026");
        config.seriesCounter = QStringLiteral("5. 2"); // as every rewrite leaves it
        config.languageIndex = language;
        store::writeConfig(firm.paths, config);
        shell::setProgramEnd([this] { ++programEnds; });
        // The main window's place goes neither to the user's settings nor into the firm.
        shell::setWindowSettingsFile(settings.filePath(QStringLiteral("window.ini")));
        platform::setHelpFolder(QStringLiteral(SHELL_HELP_DIR));
        registerEveryCommand();
    }
    ~Desk()
    {
        shell::unloadMainWindow();
        shell::setWindowSettingsFile({});
        shell::setProgramEnd({});
        shell::setDateDialogOpener({});
        desk::buildTextTable(); // the main window trims it
    }
    Desk(const Desk &) = delete;
    Desk &operator=(const Desk &) = delete;

    QStringList lines(const QString &relative) const { return firm.lines(relative); }
    QStringList protocol() const { return lines(QStringLiteral("protokol.txt")); }

    QTemporaryDir settings;
    platform::testing::FixedClock clock{store::testing::testMoment()};
    int programEnds = 0;
};

} // namespace shelltest
