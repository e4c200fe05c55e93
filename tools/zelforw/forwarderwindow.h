#pragma once
// The window of zelforw: a warehouse, one of its incoming invoices, the
// price list and the reward; the settlement in a message box.
#include "platform/keyedlistview.h"
#include "store/files.h"
#include "tools/zelforw/forwarder.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;

namespace zelforw {

class ForwarderWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ForwarderWindow(const store::Paths &paths, QWidget *parent = nullptr);

    QListWidget *warehouses() const { return m_warehouses; }
    platform::KeyedListView<InvoiceKey> *invoices() const { return m_invoices; }
    QLineEdit *priceList() const { return m_priceList; }
    QLineEdit *reward() const { return m_reward; }

    // A double click on a warehouse: asks for a month or a date and lists its invoices.
    void chooseWarehouse(int row);
    // A double click on an invoice (the first one when none is selected): shows its settlement.
    void chooseInvoice();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void saveReward();

    store::Paths m_paths;
    QListWidget *m_warehouses;
    platform::KeyedListView<InvoiceKey> *m_invoices;
    QLineEdit *m_priceList;
    QLineEdit *m_reward;
};

} // namespace zelforw
