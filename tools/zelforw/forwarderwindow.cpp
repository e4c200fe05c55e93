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
    : QWidget(parent), paths_(paths), warehouses_(new QListWidget(this)),
      invoices_(new platform::KeyedListView<InvoiceKey>(this)),
      priceList_(box(QStringLiteral("priceList"), QStringLiteral("1"), this)),
      reward_(box(QStringLiteral("reward"), QString(), this))
{
    setObjectName(QStringLiteral("zelforw"));
    setWindowTitle(QStringLiteral("zelforw за доставленный товар (v4.8)"));
    store::ensureForwarderReward(paths_);
    reward_->setText(store::decimalText(store::readForwarderReward(paths_)));

    warehouses_->setObjectName(QStringLiteral("warehouses"));
    warehouses_->addItems(store::warehouseFiles(paths_));
    warehouses_->setMaximumHeight(120);
    invoices_->setObjectName(QStringLiteral("invoices"));
    const QFont fixed = platform::fixedFont(QString(), 10);
    invoices_->setFont(fixed);
    auto *header = label(QStringLiteral("invoiceHeader"), invoiceHeader(), this);
    header->setFont(fixed);
    // The header stands over the list's columns: indented by the list's frame and text margin.
    const int textMargin = invoices_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, invoices_) + 1;
    header->setContentsMargins(invoices_->frameWidth() + textMargin, 0, 0, 0);
    priceList_->setReadOnly(true);

    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("warehouseLabel"),
                          QStringLiteral("Двойным щелчком мыши укажите склад, куда поступил товар по интересующей "
                                         "Вас накладной"),
                          this),
                    0, 0, 1, 3);
    grid->addWidget(warehouses_, 1, 0, 2, 1);
    grid->addWidget(label(QStringLiteral("priceListLabel"), QStringLiteral("Прайс-лист"), this), 1, 1);
    grid->addWidget(priceList_, 1, 2);
    grid->addWidget(label(QStringLiteral("rewardLabel"), QStringLiteral("%%% вознаграждения"), this), 2, 1);
    grid->addWidget(reward_, 2, 2);
    grid->setColumnStretch(0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(label(QStringLiteral("invoiceLabel"), QStringLiteral("Двойным щелчком мыши укажите накладную"), this));
    layout->addWidget(header);
    layout->addWidget(invoices_, 1);
    resize(860, 560);

    setTabOrder(warehouses_, invoices_);
    setTabOrder(invoices_, priceList_);
    setTabOrder(priceList_, reward_);
    warehouses_->setFocus();
    priceList_->installEventFilter(this);
    connect(warehouses_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { chooseWarehouse(warehouses_->row(item)); });
    connect(invoices_, &QListView::doubleClicked, this, &ForwarderWindow::chooseInvoice);
}

bool ForwarderWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The price list box is not typed into: each visit steps it 1 -> 2 -> 3 -> 1.
    if (watched == priceList_ && event->type() == QEvent::FocusIn) {
        priceList_->setText(nextPriceList(priceList_->text()));
        invoices_->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ForwarderWindow::chooseWarehouse(int row)
{
    QListWidgetItem *item = warehouses_->item(row);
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
        listed = invoiceList(paths_, item->text(), selection);
    } catch (const store::StoreError &error) {
        tools::warnFailure(error.message(), this);
        return;
    }
    invoices_->list().setLines(listed);
}

void ForwarderWindow::chooseInvoice()
{
    const std::optional<InvoiceKey> chosen = invoices_->chosenKey();
    if (!chosen)
        return;
    const InvoiceKey &invoice = *chosen;
    const QString file = warehouseFileOf(paths_, invoice.warehouse);
    Settlement settlement;
    if (!file.isEmpty()) {
        try {
            platform::BusyPointer busy;
            settlement = settleInvoice(paths_.stockFile(file), invoice, priceList_->text().toInt());
        } catch (const store::StoreError &error) {
            tools::warnFailure(error.message(), this);
            return;
        }
    }
    platform::Message message;
    message.title = resultsTitle();
    message.text = resultLines(invoice, settlement, store::parseNumber(reward_->text())).join(u'\n');
    message.icon = platform::Icon::Information;
    platform::ask(message, this);
}

void ForwarderWindow::saveReward()
{
    bool wellFormed = false;
    const double percent = store::parseNumber(reward_->text(), &wellFormed);
    try {
        if (!wellFormed) {
            // A mistyped box does not wipe the stored percentage.
            tools::warnFailure(QStringLiteral("Процент вознаграждения «%1» - не число; в %2 остается %3.")
                                   .arg(reward_->text(), store::fileName::forwarderReward,
                                        store::decimalText(store::readForwarderReward(paths_))),
                               this);
            return;
        }
        store::writeForwarderReward(paths_, percent);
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
