#pragma once
// The InvoiceBrowser window `spsnakl`: the posted invoices of a period in
// one of its modes, and what Enter does to the chosen one (a duplicate, a
// tax invoice, taking the settlement mark off, deleting, an edit).
#include "journals/browser.h"
#include "journals/columnlist.h"
#include "journals/edits.h"
#include "platform/keyedlistview.h"
#include "printing/FrmPrih.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "store/printsettings.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace journals {

// Who opens a posted invoice taken out for an edit in its document window
// (the document windows register it): the outcome of the opening, the
// invoice, and whether it is an outgoing one. Without an opener the
// browser offers no edit, so no invoice is taken out with nobody to put it back.
using EditOpener = std::function<void(const Outcome &outcome, const InvoiceKey &key, bool outgoing)>;
void setEditOpener(EditOpener opener);

class spsnakl : public QWidget
{
    Q_OBJECT
public:
    explicit spsnakl(BrowserMode mode, QWidget *parent = nullptr);
    ~spsnakl() override;
    BrowserMode mode() const { return m_mode; }

    // The list of the chosen warehouses (List2, or all of them by
    // Command3): the PeriodPrompt and, for incoming duplicates, the price
    // question. False when nothing was listed.
    bool makeList(const QStringList &warehouseFiles);
    // The list made for the period (the tax-invoice mode's by its command).
    void setLines(const QVector<InvoiceLine> &lines, const desk::Period &period);
    QStringList lines() const { return m_invoices->texts(); }
    platform::KeyedListView<InvoiceKey> *list() const { return m_invoices; }
    QListWidget *warehouses() const { return m_warehouses.list; }

    // Enter or a double click: the action of the mode on the selected line
    // (the first one when none is).
    void act();
    // Del: the line out of the view.
    void removeLine();
    // F5: the list into the preview and the print window shown.
    void printList();

    printing::LForm *preview() const { return m_preview; }
    printing::FrmPrih *cashOrder() const { return m_cashOrder; }

Q_SIGNALS:
    // The invoice's warehouse becomes the one selected in the main window.
    void warehouseChosen(const QString &warehouseFile);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void editOutgoing(const InvoiceKey &key, int row);
    void editIncoming(const InvoiceKey &key, int row);
    void printDuplicate(const InvoiceKey &key);
    void printTaxInvoice(const InvoiceKey &key);
    void showPreview(const QStringList &lines, const sheets::Table &table, store::PrintKind kind,
                     const QString &documentName = QString());
    void dropLine(int row);
    void tell(const QString &title, const QString &text, int icon);

    BrowserMode m_mode;
    IncomingPrice m_price = IncomingPrice::Purchase; // Text4: the answer to Text::UsePurchasePriceQuestion
    QString m_period; // the listed period as the list's table names it
    QLabel *m_header;
    platform::KeyedListView<InvoiceKey> *m_invoices; // List1
    WarehouseChoice m_warehouses; // List2 and Command3
    QLineEdit *m_find;
    QLabel *m_printHint, *m_closeHint, *m_deleteHint;
    QPointer<printing::LForm> m_preview;
    QPointer<printing::FrmPrih> m_cashOrder;
};

} // namespace journals
