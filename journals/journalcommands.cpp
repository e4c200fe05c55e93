#include "journals/journalcommands.h"

#include "desk/app.h"
#include "desk/commands.h"
#include "desk/failure.h"
#include "desk/period.h"
#include "documents/documentwindow.h"
#include "journals/GashNakl.h"
#include "journals/Plat_Form1.h"
#include "journals/ProdavPusk.h"
#include "journals/Rashody.h"
#include "journals/expenses.h"
#include "journals/spsnakl.h"
#include "journals/texts.h"
#include "platform/dialogs.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"

#include <QPointer>
#include <tuple>

using desk::Text;

namespace journals {
namespace {

using desk::app;
using desk::Command;

// One browser at a time, as the form is one window.
QPointer<spsnakl> &browser()
{
    static QPointer<spsnakl> window;
    return window;
}

spsnakl *openBrowser(BrowserMode mode)
{
    if (browser())
        browser()->close();
    auto *window = new spsnakl(mode);
    window->setAttribute(Qt::WA_DeleteOnClose);
    browser() = window;
    return window;
}

// An invoice taken out for an edit goes to its document window, which
// works in the invoice's warehouse and puts it back when left unposted.
void openTakenOutInvoice(const Outcome &outcome, const InvoiceKey &, bool outgoing)
{
    if (outgoing)
        documents::openOutgoingEdit();
    else
        documents::openIncomingEdit(outcome.warehouseFile);
}

// "Выписать счет-фактуру": the command makes the browser's list itself.
void taxInvoiceCommand()
{
    const int lang = app().session.languageIndex;
    const QString workingDate = store::readConfig(app().paths).workingDate;
    const desk::PeriodAnswer period = desk::askPeriod(workingDate, lang);
    if (!period.period) {
        if (!period.error.isEmpty())
            platform::inform(tx(lang, Text::Attention), period.error);
        return;
    }
    try {
        const QVector<InvoiceLine> lines = taxInvoiceList(app().paths, Directory::load(app().paths), *period.period,
                                                          app().session.numberingMode);
        spsnakl *window = openBrowser(BrowserMode::TaxInvoice);
        window->setLines(lines, *period.period);
        window->show();
    } catch (const store::StoreError &e) {
        desk::showFailure(e);
    }
}

} // namespace

void registerCommands()
{
    using desk::CommandAccess;
    using K = store::PrintKind;
    registerExpenseDeletion(desk::app());
    setEditOpener(openTakenOutInvoice);
    registerPaymentOrderCommand();
    desk::registerCommand({.command = Text::WriteTaxInvoice,
                           .place = {Text::Accounting, 50},
                           .prelude = {.printKind = K::TaxInvoice},
                           .handler = [](desk::CommandContext &) { taxInvoiceCommand(); }});
    struct Browser {
        Command command;
        int position;
        CommandAccess access;
        desk::CommandPrelude prelude;
        BrowserMode mode;
    };
    const Browser browsers[] = {
        {Text::DuplicateOutgoing, 10, CommandAccess::Everyone, {.printKind = K::OutgoingInvoice},
         BrowserMode::OutgoingDuplicate},
        {Text::DuplicateIncoming, 20, CommandAccess::Password, {.printKind = K::IncomingInvoice},
         BrowserMode::IncomingDuplicate},
        {Text::EditIncomingInvoice, 70, CommandAccess::Password, {.archivedInvoiceCheck = true},
         BrowserMode::EditIncoming},
        {Text::EditOutgoingInvoice, 80, CommandAccess::Password, {.archivedInvoiceCheck = true},
         BrowserMode::EditOutgoing},
    };
    for (const Browser &b : browsers) {
        desk::registerCommand({.command = b.command,
                               .place = {Text::BrowseInvoices, b.position},
                               .access = b.access,
                               .prelude = b.prelude,
                               .handler = [mode = b.mode](desk::CommandContext &context) {
                                   spsnakl *window = openBrowser(mode);
                                   // The context is the main window, which outlives the browser.
                                   QObject::connect(window, &spsnakl::warehouseChosen, window,
                                                    [&context](const QString &file) { context.selectWarehouse(file); });
                                   window->show();
                               }});
    }
    for (const auto &[command, position, side] : {std::tuple{Text::SettleOutgoingInvoices, 30, Side::Outgoing},
                                                  std::tuple{Text::SettleIncomingInvoices, 40, Side::Incoming}}) {
        desk::registerCommand({.command = command,
                               .place = {Text::BrowseInvoices, position},
                               .access = CommandAccess::Password,
                               .handler = [side = side](desk::CommandContext &) {
                                   static QPointer<GashNakl> window;
                                   if (window)
                                       window->close();
                                   window = new GashNakl(side);
                                   window->setAttribute(Qt::WA_DeleteOnClose);
                                   window->show();
                               }});
    }
    desk::registerCommand({.command = Text::WriteToExpenses,
                           .place = {Text::SumUp, 70},
                           .access = CommandAccess::Password,
                           .handler = [](desk::CommandContext &) {
                               static QPointer<Rashody> window;
                               if (window)
                                   window->close();
                               window = new Rashody();
                               window->setAttribute(Qt::WA_DeleteOnClose);
                               window->show();
                           }});
    desk::registerCommand({.command = Text::SalesAnalysis,
                           .place = {Text::SumUp, 150},
                           .access = CommandAccess::Password,
                           .prelude = {.worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) {
                               static QPointer<ProdavPusk> window;
                               if (window)
                                   window->close();
                               window = new ProdavPusk(context.selectedWarehouse());
                               window->setAttribute(Qt::WA_DeleteOnClose);
                               window->show();
                           }});
}

} // namespace journals
