#pragma once
// The window of zelcount: the warehouses of the sheet and its prices.
#include "store/files.h"

#include <QWidget>

class QCheckBox;
class QListWidget;

namespace zelcount {

class InventoryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit InventoryWindow(const store::Paths &paths, QWidget *parent = nullptr);

    QListWidget *allWarehouses() const { return m_all; }
    QListWidget *chosenWarehouses() const { return m_chosen; }

    // "Добавить": the selected warehouse (the first when none is) joins the chosen ones.
    void addWarehouse();
    // "Убрать": the selected chosen warehouse leaves.
    void removeWarehouse();
    // "Выполнить в кратчайшие сроки.": writes report.doc and shows it.
    void makeSheet();

private:
    store::Paths m_paths;
    QListWidget *m_all;
    QListWidget *m_chosen;
    QCheckBox *m_purchase;
    QCheckBox *m_priceList1; // "price1": the price of price list 1
    QCheckBox *m_priceList2;
    QCheckBox *m_priceList3;
};

} // namespace zelcount
