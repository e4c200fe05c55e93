#include "documents/documentcommands.h"

#include "catalogue/NewKl.h"
#include "catalogue/Price.h"
#include "desk/app.h"
#include "desk/commands.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "documents/documentprint.h"
#include "documents/documentwindow.h"
#include "store/error.h"
#include "store/namedlist.h"
#include "store/stock.h"

#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using desk::Text;

namespace documents {
namespace {

using desk::app;
using desk::tt;

QPointer<towmov> &chooser()
{
    static QPointer<towmov> window;
    return window;
}

// Every warehouse gets a client of its own name: appended with the next codes.
void addWarehouseClients()
{
    const store::Paths &paths = app().paths;
    const QString file = paths.clients();
    const QVector<store::NamedEntry> clients = store::readSoundNamedList(file);
    QSet<QString> names;
    for (const store::NamedEntry &e : clients)
        names.insert(e.name);
    qint64 next = store::nextCode(clients);
    for (const QString &warehouse : store::warehouseFiles(paths)) {
        if (!names.contains(warehouse))
            store::appendNamedEntry(file, warehouse, next++);
    }
}

// A transfer's two opening questions: a (purchase or sale prices) and b
// (whose sale prices the new lots get).
void startTransfer(const QString &sending, const QString &receiving)
{
    Opening o;
    o.warehouseFile = sending;
    o.receivingFile = receiving;
    if (app().session.hasAccess()) {
        platform::Message q;
        q.title = tt(Text::AdditionalQuestion);
        q.text = tt(Text::TransferAtPurchasePrice) + u"\n\nNO - " + tt(Text::SalePriceInsteadOfPurchase);
        q.buttons = platform::Buttons::YesNo;
        o.transferAtPurchase = platform::ask(q) == platform::Answer::Yes;
    }
    platform::Message q;
    q.title = tt(Text::AdditionalQuestion);
    q.text = tt(Text::TakeSalePricesFromWarehouse) + u" <<" + sending + u">> ?\n\nNO - "
             + tt(Text::PricesTakenFromWarehouse) + u" <<" + receiving + u">>";
    q.buttons = platform::Buttons::YesNo;
    o.sendersSalePrices = platform::ask(q) == platform::Answer::Yes;
    openDocument(DocumentKind::Transfer, o);
}

Opening openingFor(const QString &warehouse)
{
    Opening o;
    o.warehouseFile = warehouse;
    return o;
}

} // namespace

towmov::towmov(const QString &sendingFile, QWidget *parent) : QWidget(parent), m_sending(sendingFile)
{
    setObjectName(QStringLiteral("towmov"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tt(Text::AdditionalQuestion));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("File1"));
    m_list->installEventFilter(this);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &towmov::accept);
    // The arrows move, Enter or Space chooses; a double click too.
    platform::chooseWithKeys(*m_list, [this](int) { accept(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &towmov::accept);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tt(Text::TransferFromWarehouse) + u" =" + sendingFile + u'=', this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    // Room on both sides of the label, as the list windows have around their lines.
    setMinimumWidth(label->sizeHint().width() + 6 * fontMetrics().averageCharWidth());
    layout->addWidget(m_list);
    layout->addWidget(m_ok);
    try {
        addWarehouseClients();
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
    for (const QString &warehouse : store::warehouseFiles(app().paths)) {
        if (warehouse != sendingFile)
            m_list->addItem(warehouse);
    }
    m_list->setFocus();
    platform::giveDialogKeys(*this, m_ok);
}

bool towmov::hasReceivers() const { return m_list->count() > 0; }

void towmov::accept()
{
    const QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    const QString receiving = item->text();
    const QString sending = m_sending;
    close();
    catalogue::showPriceChoice([sending, receiving] { startTransfer(sending, receiving); });
}

bool towmov::eventFilter(QObject *watched, QEvent *event)
{
    // A key in the list chooses the first warehouse when none is chosen.
    if (watched == m_list && event->type() == QEvent::KeyPress && !m_list->currentItem() && m_list->count())
        m_list->setCurrentRow(0);
    return QWidget::eventFilter(watched, event);
}

void registerCommands()
{
    using desk::CommandAccess;
    installDocumentPrinting();
    desk::registerCommand({.command = Text::ReceiveGoods,
                           .place = {.position = 10},
                           .access = CommandAccess::ListedToAll,
                           .prelude = {.worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) {
                               openDocument(DocumentKind::Incoming, openingFor(context.selectedWarehouse()));
                           }});
    desk::registerCommand({.command = Text::TransferGoods,
                           .place = {.position = 20},
                           .prelude = {.worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) {
                               app().session.operation = desk::Operation::Transfer;
                               if (chooser())
                                   chooser()->close();
                               chooser() = new towmov(context.selectedWarehouse());
                               if (!chooser()->hasReceivers()) {
                                   delete chooser().data();
                                   platform::inform(tt(Text::Attention),
                                                    desk::ownText(app().session.languageIndex,
                                                                  u"Другого склада нет: товар переносить некуда.",
                                                                  u"Iншого складу немає: товар переносити нiкуди.",
                                                                  u"Iншага склада няма: тавар пераносiць няма куды."));
                                   return;
                               }
                               chooser()->show();
                           }});
    desk::registerCommand({.command = Text::IssueGoods,
                           .place = {.position = 30},
                           .prelude = {.worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) {
                               if (DocumentWindow *open = openWindow(DocumentKind::Outgoing))
                                   open->close();
                               app().session.operation = desk::Operation::Issue;
                               const QString warehouse = context.selectedWarehouse();
                               catalogue::showPriceChoice(
                                   [warehouse] { openDocument(DocumentKind::Outgoing, openingFor(warehouse)); });
                           }});
    desk::registerCommand({.command = Text::ChangePriceList,
                           .place = {.position = 40},
                           .handler = [](desk::CommandContext &) { catalogue::showPriceChoice(); }});
    desk::registerCommand({.command = Text::AddNewClient,
                           .place = {Text::Accounting, 20},
                           .handler = [](desk::CommandContext &) { catalogue::showClientCard({}); }});
    desk::registerCommand({.command = Text::WriteBill,
                           .place = {Text::Accounting, 40},
                           .prelude = {.worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) {
                               openDocument(DocumentKind::Bill, openingFor(context.selectedWarehouse()));
                           }});
}

} // namespace documents
