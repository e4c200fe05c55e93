#include "reports/spstow.h"

#include "catalogue/NewKl.h"
#include "catalogue/cennik.h"
#include "catalogue/pricetag.h"
#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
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

namespace {

// The stock count's lines carry the character 1 before the code: the list
// shows it as a blank.
class MarkerAsBlank : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return value.toString().replace(QChar(1), u' ');
    }
};

} // namespace

spstow::spstow(ListMode mode, const QString &warehouse, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_warehouse(warehouse)
{
    setObjectName(QStringLiteral("spstow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tt(Text::GoodsListTitle));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(this);
    header->setObjectName(QStringLiteral("Text1"));
    m_groups = new QListWidget(this);
    m_groups->setObjectName(QStringLiteral("List2"));
    m_groups->setSortingEnabled(true);
    m_lines = new QListWidget(this);
    m_lines->setObjectName(QStringLiteral("List1"));
    m_lines->setSortingEnabled(true);
    // The header stands over the columns of the lines: one fixed-pitch font
    // for both, and the window wide enough for a whole line.
    const QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    m_lines->setFont(fixed);
    header->setFont(fixed);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_lines->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(82, u'0')));
    m_lines->setItemDelegate(new MarkerAsBlank(m_lines));
    platform::alignOverList(*header, *m_lines);
    m_all = new QPushButton(tt(Text::WholeList), this);
    m_all->setObjectName(QStringLiteral("Command3"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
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
    connect(m_find, &QLineEdit::returnPressed, this, &spstow::findNext);
    m_lines->installEventFilter(this);
    connect(cancel, &QPushButton::clicked, this, &spstow::finish);
    connect(m_all, &QPushButton::clicked, this, [this] { chooseGroup(QString()); });
    connect(m_groups, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { chooseGroup(item->text()); });
    connect(m_lines, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { activate(m_lines->row(item)); });
    if (mode == ListMode::ClientMovement || mode == ListMode::Clients) {
        fillClients();
        if (m_lines->count() > 0)
            m_lines->setCurrentRow(0);
        // Without the group list the lines have the window to themselves.
        m_lines->setMinimumHeight(20 * QFontMetrics(fixed).height());
        m_groups->hide();
        m_all->hide();
    } else {
        m_groups->addItems(goodsGroups(desk::app().goods));
    }
}

void spstow::chooseGroup(const QString &group)
{
    m_group = group;
    m_lines->clear();
    if (m_mode == ListMode::Inventory)
        fillCount(group);
    else
        m_lines->addItems(goodsLines(desk::app().goods, m_mode, group));
    m_groups->hide();
    m_all->hide();
    if (m_lines->count() > 0)
        m_lines->setCurrentRow(0);
}

void spstow::activate(int row)
{
    if (row < 0 || row >= m_lines->count())
        return;
    const QString line = m_lines->item(row)->text();
    const qint64 code = codeOfLine(line, m_mode);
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
    m_lines->clear();
    try {
        m_lines->addItems(clientLines(readClients(currentSession())));
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
    }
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
        list->fillClients();
        for (int row = 0; row < list->m_lines->count(); ++row)
            if (codeOfLine(list->m_lines->item(row)->text(), ListMode::Clients) == code)
                list->m_lines->setCurrentRow(row);
    };
    catalogue::showClientCard(opening);
}

void spstow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        activate(m_lines->currentRow());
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
