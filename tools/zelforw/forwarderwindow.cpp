#include "tools/zelforw/forwarderwindow.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/widgets.h"
#include "store/dates.h"
#include "store/dorvik.h"
#include "store/error.h"
#include "store/numbers.h"
#include "store/stock.h"
#include "tools/common/toolwindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace zelforw {
namespace {

QLineEdit *box(const QString &name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(90);
    return edit;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

ForwarderWindow::ForwarderWindow(const store::Paths &paths, QWidget *parent)
    : QWidget(parent), m_paths(paths), m_warehouses(new QListWidget(this)),
      m_invoices(new platform::KeyedListView<InvoiceKey>(this)),
      m_priceList(box(QStringLiteral("priceList"), QStringLiteral("1"), this)),
      m_reward(box(QStringLiteral("reward"), QString(), this))
{
    setObjectName(QStringLiteral("zelforw"));
    setWindowTitle(QStringLiteral("zelforw за доставленный товар (v4.8)"));
    store::ensureForwarderReward(m_paths);
    m_reward->setText(store::decimalText(store::readForwarderReward(m_paths)));

    m_warehouses->setObjectName(QStringLiteral("warehouses"));
    m_warehouses->addItems(store::warehouseFiles(m_paths));
    m_warehouses->setMaximumHeight(120);
    m_invoices->setObjectName(QStringLiteral("invoices"));
    const QFont fixed = platform::fixedFont(QString(), 10);
    m_invoices->setFont(fixed);
    auto *header = label(QStringLiteral("invoiceHeader"), invoiceHeader(), this);
    header->setFont(fixed);
    // The header stands over the list's columns: indented by the list's frame and text margin.
    const int textMargin = m_invoices->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_invoices) + 1;
    header->setContentsMargins(m_invoices->frameWidth() + textMargin, 0, 0, 0);
    m_priceList->setReadOnly(true);

    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("warehouseLabel"),
                          QStringLiteral("Двойным щелчком мыши укажите склад, куда поступил товар по интересующей "
                                         "Вас накладной"),
                          this),
                    0, 0, 1, 3);
    grid->addWidget(m_warehouses, 1, 0, 2, 1);
    grid->addWidget(label(QStringLiteral("priceListLabel"), QStringLiteral("Прайс-лист"), this), 1, 1);
    grid->addWidget(m_priceList, 1, 2);
    grid->addWidget(label(QStringLiteral("rewardLabel"), QStringLiteral("%%% вознаграждения"), this), 2, 1);
    grid->addWidget(m_reward, 2, 2);
    grid->setColumnStretch(0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(label(QStringLiteral("invoiceLabel"), QStringLiteral("Двойным щелчком мыши укажите накладную"), this));
    layout->addWidget(header);
    layout->addWidget(m_invoices, 1);
    resize(860, 560);

    setTabOrder(m_warehouses, m_invoices);
    setTabOrder(m_invoices, m_priceList);
    setTabOrder(m_priceList, m_reward);
    m_warehouses->setFocus();
    m_priceList->installEventFilter(this);
    connect(m_warehouses, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { chooseWarehouse(m_warehouses->row(item)); });
    connect(m_invoices, &QListView::doubleClicked, this, &ForwarderWindow::chooseInvoice);
}

bool ForwarderWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The price list box is not typed into: each visit steps it 1 -> 2 -> 3 -> 1.
    if (watched == m_priceList && event->type() == QEvent::FocusIn) {
        m_priceList->setText(nextPriceList(m_priceList->text()));
        m_invoices->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ForwarderWindow::chooseWarehouse(int row)
{
    QListWidgetItem *item = m_warehouses->item(row);
    if (!item)
        return;
    const platform::InputAnswer answer =
        platform::input({selectionTitle(), selectionPrompt(), store::windowDate(platform::today())}, this);
    if (!answer.accepted || answer.text.trimmed().isEmpty())
        return;
    const LotSelection selection = parseSelection(answer.text, platform::today().year());
    if (selection.kind == LotSelection::Kind::Invalid) {
        tools::warnFailure(QStringLiteral("Укажите номер месяца (от 1 до 12), дату в виде ДД-ММ-ГГГГ "
                                   "или 0 для всех накладных."),
                    this);
        return;
    }
    QVector<InvoiceLine> listed;
    try {
        platform::BusyPointer busy;
        listed = invoiceList(m_paths, item->text(), selection);
    } catch (const store::StoreError &error) {
        tools::warnFailure(error.message(), this);
        return;
    }
    m_invoices->list().setLines(listed);
}

void ForwarderWindow::chooseInvoice()
{
    const std::optional<InvoiceKey> chosen = m_invoices->chosenKey();
    if (!chosen)
        return;
    const InvoiceKey &invoice = *chosen;
    const QString file = warehouseFileOf(m_paths, invoice.warehouse);
    Settlement settlement;
    if (!file.isEmpty()) {
        try {
            platform::BusyPointer busy;
            settlement = settleInvoice(m_paths.stockFile(file), invoice, m_priceList->text().toInt());
        } catch (const store::StoreError &error) {
            tools::warnFailure(error.message(), this);
            return;
        }
    }
    platform::Message message;
    message.title = resultsTitle();
    message.text = resultLines(invoice, settlement, store::parseNumber(m_reward->text())).join(u'\n');
    message.icon = platform::Icon::Information;
    platform::ask(message, this);
}

void ForwarderWindow::saveReward()
{
    bool wellFormed = false;
    const double percent = store::parseNumber(m_reward->text(), &wellFormed);
    try {
        if (!wellFormed) {
            // A mistyped box does not wipe the stored percentage.
            tools::warnFailure(QStringLiteral("Процент вознаграждения «%1» - не число; в %2 остается %3.")
                                   .arg(m_reward->text(), store::fileName::forwarderReward,
                                        store::decimalText(store::readForwarderReward(m_paths))),
                               this);
            return;
        }
        store::writeForwarderReward(m_paths, percent);
    } catch (const store::StoreError &error) {
        tools::warnFailure(error.message(), this);
    }
}

void ForwarderWindow::closeEvent(QCloseEvent *event)
{
    saveReward();
    event->accept();
}

} // namespace zelforw
