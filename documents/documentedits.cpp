#include "documents/documentwindow.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "documents/numbering.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/goods.h"

#include "platform/dialogs.h"

namespace documents {
namespace {

using desk::app;
using platform::Icon;

// A chosen line of a posted document: the goods as the warehouse holds it
// now, with the document's own quantity and price.
ListLine postedLine(DocumentWindow &window, qint64 code, double quantity, double price)
{
    ListLine line = window.goodsLine(code);
    line.values.quantity = quantity;
    line.values.price = price;
    return line;
}

} // namespace

DocumentWindow *openOutgoingEdit()
{
    desk::App &a = app();
    EditedInvoice edit;
    try {
        edit = beginOutgoingEdit(a.paths, a.session.numberingMode);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, nullptr, Icon::Critical);
        return nullptr;
    }
    if (edit.isEmpty())
        return nullptr;
    Opening o;
    o.warehouseFile = edit.warehouseFile;
    DocumentWindow *window = openDocument(DocumentKind::Outgoing, o, desk::Operation::EditOutgoing);
    const store::JournalLine &first = edit.lines.first();
    window->setDocumentNumber(DocumentNumber::of(first.number));
    window->setDocumentDate(store::parseFileDate(first.date));
    window->chooseEntries(store::codeOf(first.client), store::codeOf(first.basis));
    for (const store::JournalLine &l : edit.lines)
        window->addChosenLine(postedLine(*window, store::codeOf(l.goods), l.quantity, l.price));
    window->setEditedInvoice(std::move(edit));
    window->setChangesPending(true);
    window->recomputeTotals();
    return window;
}

DocumentWindow *openIncomingEdit(const QString &warehouseFile)
{
    QVector<store::StockLot> lots;
    try {
        lots = incomingEditLots(app().paths);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, nullptr, Icon::Critical);
        return nullptr;
    }
    if (lots.isEmpty())
        return nullptr;
    Opening o;
    o.warehouseFile = warehouseFile;
    DocumentWindow *window = openDocument(DocumentKind::Incoming, o);
    window->setIncomingEdit(true);
    const store::StockLot &first = lots.first();
    window->setDocumentNumber(DocumentNumber::of(first.number));
    window->setDocumentDate(store::parseFileDate(first.date));
    window->chooseEntries(store::codeOf(first.supplier), store::codeOf(first.basis));
    for (const store::StockLot &lot : lots) {
        ListLine line = postedLine(*window, store::codeOf(lot.goods), lot.received, lot.purchase);
        line.values.purchase = lot.purchase;
        line.values.price1 = lot.price1;
        line.values.price2 = lot.price2;
        line.values.price3 = lot.price3;
        line.values.oldReceived = lot.received;
        line.values.oldRemaining = lot.remaining;
        window->addChosenLine(line);
    }
    window->setChangesPending(true);
    window->recomputeTotals();
    return window;
}

} // namespace documents
