#pragma once
// The settlement windows `GashPrihNakl` (incoming invoices) and
// `GashRashNakl` (outgoing invoices): one window whose side says which.
#include "journals/columnlist.h"
#include "journals/settling.h"
#include "platform/keyedlistview.h"
#include "printing/LForm.h"
#include "printing/Printor.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QLineEdit;
class QListWidget;

namespace journals {

class GashNakl : public QWidget
{
    Q_OBJECT
public:
    explicit GashNakl(Side side, QWidget *parent = nullptr);
    Side side() const { return m_side; }

    // The list of the chosen warehouses: the PeriodPrompt and whether settled
    // invoices are listed too. False when nothing was listed.
    bool makeList(const QStringList &warehouseFiles);
    QStringList lines() const { return m_invoices->texts(); }
    platform::KeyedListView<SettlingKey> *list() const { return m_invoices; }
    QListWidget *warehouses() const { return m_warehouses.list; }

    // Enter, Command2 or a double click: a payment on the selected invoice.
    void settle();
    // F4 or Command4: the history in the preview.
    void showHistory();
    printing::LForm *preview() const { return m_preview; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // One invoice's payment; `surplus` is carried over from the one before.
    void settleRow(int row, std::optional<store::Money> surplus);

    Side m_side;
    platform::KeyedListView<SettlingKey> *m_invoices; // List1
    WarehouseChoice m_warehouses; // List2 and Command5
    QLineEdit *m_find;
    QPointer<printing::LForm> m_preview;
};

} // namespace journals
