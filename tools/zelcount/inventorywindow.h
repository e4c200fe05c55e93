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

    QListWidget *allWarehouses() const { return all_; }
    QListWidget *chosenWarehouses() const { return chosen_; }

    // "Добавить": the selected warehouse (the first when none is) joins the chosen ones.
    void addWarehouse();
    // "Убрать": the selected chosen warehouse leaves.
    void removeWarehouse();
    // "Выполнить в кратчайшие сроки.": writes report.doc and shows it.
    void makeSheet();

private:
    store::Paths paths_;
    QListWidget *all_;
    QListWidget *chosen_;
    QCheckBox *purchase_;
    QCheckBox *list1_;
    QCheckBox *list2_;
    QCheckBox *list3_;
};

} // namespace zelcount
