#include "tools/zelcount/inventorywindow.h"

#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "store/error.h"
#include "store/stock.h"
#include "tools/common/toolwindow.h"
#include "tools/zelcount/inventory.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelcount {
namespace {

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QCheckBox *checkBox(const QString &name, const QString &text, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

InventoryWindow::InventoryWindow(const store::Paths &paths, QWidget *parent)
    : QWidget(parent), m_paths(paths), m_all(new QListWidget(this)), m_chosen(new QListWidget(this)),
      m_purchase(checkBox(QStringLiteral("purchasePrice"), QStringLiteral("Указать закупочную цену"), false, this)),
      m_priceList1(checkBox(QStringLiteral("price1"), QStringLiteral("Указать цену реализации согласно прайс-листа 1"), true,
                      this)),
      m_priceList2(checkBox(QStringLiteral("price2"), QStringLiteral("Указать цену реализации согласно прайс-листа 2"), false,
                      this)),
      m_priceList3(checkBox(QStringLiteral("price3"), QStringLiteral("Указать цену реализации согласно прайс-листа 3"), false,
                      this))
{
    setObjectName(QStringLiteral("zelcount"));
    setWindowTitle(QStringLiteral("zelcount"));
    m_all->setObjectName(QStringLiteral("allWarehouses"));
    m_all->addItems(store::warehouseFiles(m_paths));
    m_chosen->setObjectName(QStringLiteral("chosenWarehouses"));

    auto *add = button(QStringLiteral("add"), QStringLiteral("Добавить"), this);
    auto *remove = button(QStringLiteral("remove"), QStringLiteral("Убрать"), this);
    auto *make = button(QStringLiteral("makeSheet"), QStringLiteral("Выполнить в кратчайшие сроки."), this);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(add);
    moves->addWidget(remove);
    moves->addStretch();

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Полный список"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Выбранный список"), this), 0, 2);
    grid->addWidget(m_all, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(m_chosen, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    for (QCheckBox *box : {m_purchase, m_priceList1, m_priceList2, m_priceList3})
        layout->addWidget(box);
    layout->addWidget(make, 0, Qt::AlignRight);
    resize(600, 440);

    connect(add, &QPushButton::clicked, this, &InventoryWindow::addWarehouse);
    connect(remove, &QPushButton::clicked, this, &InventoryWindow::removeWarehouse);
    connect(make, &QPushButton::clicked, this, &InventoryWindow::makeSheet);
}

void InventoryWindow::addWarehouse()
{
    QListWidgetItem *item = m_all->currentItem() ? m_all->currentItem() : m_all->item(0);
    if (!item)
        return;
    // A warehouse counted twice would double its stock on the sheet.
    if (tools::listTexts(m_chosen).contains(item->text())) {
        platform::beep();
        return;
    }
    m_chosen->addItem(item->text());
}

void InventoryWindow::removeWarehouse()
{
    if (m_chosen->currentItem())
        delete m_chosen->currentItem();
}

void InventoryWindow::makeSheet()
{
    const QStringList warehouses = tools::listTexts(m_chosen);
    if (warehouses.isEmpty()) {
        tools::warnFailure(QStringLiteral("Добавьте в выбранный список хотя бы один склад."), this);
        return;
    }
    const PriceBoxes boxes{m_purchase->isChecked(), m_priceList1->isChecked(), m_priceList2->isChecked(), m_priceList3->isChecked()};
    QString path;
    try {
        platform::BusyPointer busy;
        path = writeInventory(m_paths, warehouses, boxes);
    } catch (const store::StoreError &error) {
        tools::warnFailure(error.message(), this);
        return;
    }
    tools::showOutputFile(path);
}

} // namespace zelcount
