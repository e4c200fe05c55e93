#include "reports/spstow.h"

#include "catalogue/NewKl.h"
#include "catalogue/cennik.h"
#include "catalogue/pricetag.h"
#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/help.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "reports/Tov.h"
#include "reports/reportcommands.h"
#include "store/dates.h"
#include "store/error.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using desk::Text;

namespace reports {

using desk::tt;

spstow::spstow(ListMode mode, const QString &warehouse, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_warehouse(warehouse)
{
    setObjectName(QStringLiteral("spstow"));
    desk::addHelpKey(this, platform::help::kGoodsList);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tt(Text::GoodsListTitle));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(this);
    header->setObjectName(QStringLiteral("Text1"));
    m_groups = new QListWidget(this);
    m_groups->setObjectName(QStringLiteral("List2"));
    m_groups->setSortingEnabled(true);
    m_lines = platform::named(new platform::KeyedListView<qint64>(this), "List1");
    // The header stands over the columns of the lines: one fixed-pitch font
    // for both, and the window wide enough for a whole line.
    const QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    m_lines->setFont(fixed);
    header->setFont(fixed);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_lines->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(82, u'0')));
    platform::alignOverList(*header, *m_lines);
    m_all = new QPushButton(tt(Text::WholeList), this);
    m_all->setObjectName(QStringLiteral("Command3"));
    auto *cancel = new QPushButton(platform::buttonTexts().cancel, this);
    cancel->setObjectName(QStringLiteral("Command1"));
    auto *findLabel = new QLabel(tt(Text::Find), this);
    findLabel->setObjectName(QStringLiteral("Label1"));
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("Text7"));
    auto *next = new QPushButton(QStringLiteral(">"), this);
    next->setObjectName(QStringLiteral("Command2"));
    auto *findRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{findLabel, m_find, next})
        findRow->addWidget(w);
    layout->addWidget(header);
    layout->addWidget(m_groups, 1);
    layout->addWidget(m_lines, 1);
    layout->addWidget(m_all);
    layout->addLayout(findRow);
    layout->addWidget(cancel);
    m_forget = new QTimer(this);
    m_forget->setObjectName(QStringLiteral("Timer1"));
    m_forget->setSingleShot(true);
    m_forget->setInterval(2000);
    connect(m_forget, &QTimer::timeout, m_find, &QLineEdit::clear);
    connect(next, &QPushButton::clicked, this, &spstow::findNext);
    platform::findOnEnter(*m_find, [this] { findNext(); });
    m_lines->installEventFilter(this);
    connect(cancel, &QPushButton::clicked, this, &spstow::finish);
    connect(m_all, &QPushButton::clicked, this, [this] { chooseGroup(QString()); });
    // A group's name is the group itself.
    platform::chooseWithKeys(*m_groups, [this](int row) { chooseGroup(m_groups->item(row)->text()); });
    connect(m_groups, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { chooseGroup(item->text()); });
    connect(m_lines, &QListView::doubleClicked, this, [this](const QModelIndex &at) { activate(at.row()); });
    if (mode == ListMode::ClientMovement || mode == ListMode::Clients) {
        fillClients();
        // Without the group list the lines have the window to themselves.
        m_lines->setMinimumHeight(20 * QFontMetrics(fixed).height());
        m_groups->hide();
        m_all->hide();
    } else {
        m_groups->addItems(goodsGroups(desk::app().goods));
        m_groups->setFocus();
    }
}

void spstow::showLines(QVector<CodedLine> lines, std::optional<qint64> code)
{
    m_lines->list().setLines(std::move(lines));
    m_lines->list().sortByText();
    int row = m_lines->count() > 0 ? 0 : -1;
    for (int i = 0; code && i < m_lines->count(); ++i)
        if (m_lines->list().keyAt(i) == code)
            row = i;
    m_lines->setCurrentRow(row);
}

void spstow::chooseGroup(const QString &group)
{
    m_group = group;
    if (m_mode == ListMode::Inventory)
        fillCount(group);
    else
        showLines(goodsLines(desk::app().goods, m_mode, group));
    m_groups->hide();
    m_all->hide();
    m_lines->setFocus();
}

void spstow::activate(int row)
{
    const std::optional<qint64> key = m_lines->list().keyAt(row);
    if (!key)
        return;
    const qint64 code = *key;
    const QString line = m_lines->list().textAt(row);
    switch (m_mode) {
    case ListMode::GoodsMovement:
        openPeriodWindow(Tov::kGoodsMovement, tt(Text::GoodsMovementLabel) + line, m_warehouse, code);
        break;
    case ListMode::ClientMovement:
        openPeriodWindow(Tov::kClientMovement, tt(Text::ClientWorkLabel) + line, m_warehouse, code);
        break;
    case ListMode::PriceTags: {
        const ReportSession s = currentSession();
        const store::GoodsRecord *goods = s.goodsTable().find(code);
        double price = 0;
        try {
            price = catalogue::priceTagPrice(s.paths.stockFile(m_warehouse), code, s.priceList);
        } catch (const store::StoreError &e) {
            desk::showFailure(e, this);
            return;
        }
        auto *card = new catalogue::cennik;
        card->setAttribute(Qt::WA_DeleteOnClose);
        card->fill(goods ? goods->name : QString(), moneyText(moneyOf(price, s.language), s.language), s.firmName,
                   store::windowDate(s.today));
        // The price tag goes with the list.
        connect(this, &QObject::destroyed, card, &QWidget::close);
        card->show();
        break;
    }
    case ListMode::Reprice:
        reprice(code);
        break;
    case ListMode::Clients:
        openClient(code);
        break;
    case ListMode::Inventory:
        count(row);
        break;
    default:
        break;
    }
}

void spstow::fillClients()
{
    QVector<CodedLine> lines;
    try {
        lines = clientLines(readClients(currentSession()));
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
    }
    showLines(std::move(lines));
}

void spstow::openClient(qint64 code)
{
    catalogue::ClientCardOpening opening;
    opening.code = code;
    // A saved card may have renamed the client: the list is made anew, the
    // client's line selected.
    opening.saved = [list = QPointer<spstow>(this), code](const QString &) {
        if (!list)
            return;
        try {
            list->showLines(clientLines(readClients(currentSession())), code);
        } catch (const store::StoreError &e) {
            desk::showFailure(e, list);
        }
    };
    catalogue::showClientCard(opening);
}

void spstow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        activate(m_lines->chosenRow());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        finish();
        return;
    }
    QWidget::keyPressEvent(event);
}

spstow *openGoodsList(ListMode mode, const QString &warehouse)
{
    auto *window = new spstow(mode, warehouse);
    if (mode == ListMode::Clients || mode == ListMode::ClientMovement)
        window->setHeading(tt(Text::ClientList), tt(Text::Name));
    else
        window->setHeading(tt(Text::GoodsListTitle), tt(Text::GoodsName) + QString(36, u' ') + tt(Text::ShelfLifeHeading));
    window->show();
    return window;
}

} // namespace reports
