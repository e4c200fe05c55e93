#include "documents/documentprint.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "documents/documentwindow.h"
#include "documents/numbering.h"
#include "documents/posting.h"
#include "documents/printouts.h"
#include "printing/FrmPrih.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "printing/previewhooks.h"
#include "store/clients.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/firmdetails.h"
#include "store/namedlist.h"
#include "store/printsettings.h"

#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

using desk::Text;

namespace documents {
namespace {

using desk::app;
using desk::tt;
using platform::Icon;

// The preview in the face of the print kind's record, W from its font size.
Document prepared(Document doc, store::PrintKind printKind)
{
    app().session.printKind = printKind;
    try {
        doc.nameWidth = store::nameColumnWidth(store::readPrintSettings(app().paths, printKind).fontSize());
    } catch (const store::StoreError &) {
        doc.nameWidth = store::nameColumnWidth(10);
    }
    return doc;
}

// "Расходная накладная 13 от 04-01-2027": what the document's PDF is named.
QString printedName(const Document &doc)
{
    desk::Text title = desk::Text::OutgoingInvoice;
    switch (doc.kind) {
    case DocumentKind::Outgoing: title = desk::Text::OutgoingInvoice; break;
    case DocumentKind::Incoming: title = desk::Text::IncomingInvoice; break;
    case DocumentKind::Transfer: title = desk::Text::InternalIncomingInvoice; break;
    case DocumentKind::Bill: title = desk::Text::Bill; break;
    case DocumentKind::Requisition: title = desk::Text::GoodsRequest; break;
    }
    return documents::printedName(title, doc.number, doc.date.isValid() ? doc.date : platform::today(), doc.language);
}

// The document shown; a document to post keeps its heading and goods rows,
// and only its own window's hooks run when the preview closes.
void showPreview(DocumentWindow &window, const Document &doc, const PrintedDocument &printed)
{
    const QStringList &lines = printed.lines;
    printing::LForm &preview = printing::preview();
    preview.applyPrintKind();
    preview.showReport(lines, printed.table);
    preview.setDocumentName(printedName(doc));
    const bool posts = doc.kind != DocumentKind::Bill && doc.kind != DocumentKind::Requisition;
    preview.awaitPosting(&window, posts ? rowsKeptWhilePosting(lines, doc.nameWidth) : QList<int>());
}

// Posting on Yes (once `confirm`, when given, agrees); what follows a
// posting is the window's (reset, or close). A posting that is refused or
// cannot be completed leaves the document in its window.
void onPosting(DocumentWindow &window, const QList<desk::Operation> &operations, std::function<Posting()> post,
               std::function<void(DocumentWindow &)> after, std::function<bool(DocumentWindow &)> confirm = {})
{
    QPointer<DocumentWindow> guard(&window);
    printing::unregisterPreviewHooks(&window);
    printing::ClosingHooks hooks;
    hooks.post = [guard, post, after, confirm] {
        if (!guard)
            return;
        if (confirm && !confirm(*guard))
            return;
        Posting posting;
        try {
            posting = post();
        } catch (const store::StoreError &error) {
            desk::showFailure(error, guard, Icon::Critical);
            return;
        }
        if (!posting.posted()) {
            desk::tellOperator(posting.refusal, guard, Icon::Critical);
            if (posting.stale && guard)
                guard->reloadLists();
            return;
        }
        // Posted: a failure after the commit is told, and the document is not kept for another try.
        if (posting.warning)
            desk::tellOperator(postedWarningText(*posting.warning, desk::app().session.languageIndex), guard,
                               Icon::Warning);
        if (!guard)
            return;
        guard->forgetEnteredGoods();
        guard->setChangesPending(false);
        after(*guard);
    };
    printing::registerClosing(&window, operations, hooks);
}

void printOutgoing(DocumentWindow &window, const Document &composed)
{
    const desk::App &a = app();
    const Document doc = prepared(composed, store::PrintKind::OutgoingInvoice);
    if (printing::FrmPrih *order = printing::openCashReceiptOrder(true))
        order->fill(cashReceiptFill(doc, a.goods));
    const QChar mode = a.session.numberingMode;
    const EditedInvoice edit = window.editedInvoice() ? *window.editedInvoice() : EditedInvoice();
    onPosting(window, {desk::Operation::Issue, desk::Operation::EditOutgoing},
              [doc, mode, edit] { return postOutgoing(app().paths, doc, app().goods, mode, &edit); },
              [doc](DocumentWindow &w) {
                  // A posted edit closes; a new invoice is followed by a fresh one for the same client and basis.
                  if (w.editedInvoice()) {
                      w.setEditedInvoice(EditedInvoice());
                      w.close();
                      return;
                  }
                  Opening again = w.opening();
                  w.close();
                  DocumentWindow *fresh = openDocument(DocumentKind::Outgoing, again);
                  fresh->findChild<QComboBox *>(QStringLiteral("Combo1"))->setEditText(doc.partyEntry);
                  fresh->findChild<QComboBox *>(QStringLiteral("Combo2"))->setEditText(doc.basisEntry);
              });
    showPreview(window, doc, printedOutgoingInvoice(doc, a.goods));
}

// The same supplier, number and date already in the warehouse: the operator
// is warned and decides (No keeps the invoice in its window).
bool noDuplicateOrAgreed(DocumentWindow &window, const Document &doc)
{
    const bool exists =
        incomingInvoiceExists(app().paths.inWarehouses(doc.warehouseFile), double(store::entryCode(doc.partyEntry)),
                              doc.number.value, store::fileDate(doc.date));
    if (!exists)
        return true;
    platform::Message q;
    q.title = tt(Text::Attention);
    q.text = duplicateIncomingMessage(doc);
    q.buttons = platform::Buttons::YesNo;
    q.icon = platform::Icon::Warning;
    q.defaultButton = platform::Answer::No;
    return platform::ask(q, &window) == platform::Answer::Yes;
}

void printIncoming(DocumentWindow &window, const Document &composed)
{
    const desk::App &a = app();
    Document doc = prepared(composed, store::PrintKind::IncomingInvoice);
    if (doc.incomingPrices != IncomingPrices::Both) {
        platform::Message q;
        q.title = tt(Text::AdditionalQuestion);
        q.text = tt(Text::PrintThisInvoiceFor) + doc.warehouseFile + tt(Text::WithSalePricesQuestion);
        q.buttons = platform::Buttons::OkCancel;
        q.defaultButton = platform::Answer::Cancel;
        doc.incomingPrices = platform::ask(q, &window) == platform::Answer::Ok ? IncomingPrices::Sale
                                                                                : IncomingPrices::Purchase;
    }
    // Number 0: the month and day of the document.
    doc.number = DocumentNumber::of(incomingNumber(doc.number.value, doc.date));
    window.setDocumentNumber(doc.number);
    onPosting(window, {desk::Operation::Receive}, [doc] { return postIncoming(app().paths, doc, app().goods); },
              [](DocumentWindow &w) {
                  const bool edit = w.incomingEdit();
                  w.setIncomingEdit(false);
                  const Opening again = w.opening();
                  w.close();
                  if (!edit)
                      openDocument(DocumentKind::Incoming, again);
              },
              [doc](DocumentWindow &w) { return noDuplicateOrAgreed(w, doc); });
    showPreview(window, doc, printedIncomingInvoice(doc, a.goods));
}

void printTransfer(DocumentWindow &window, const Document &composed)
{
    const desk::App &a = app();
    Document doc = prepared(composed, store::PrintKind::IncomingInvoice);
    platform::Message q;
    q.title = tt(Text::AdditionalQuestion);
    q.text = tt(Text::PrintThisInvoiceFor) + doc.receivingFile + tt(Text::WithSalePricesQuestion);
    q.buttons = platform::Buttons::OkCancel;
    q.defaultButton = platform::Answer::Cancel;
    doc.transferAtSalePrices = platform::ask(q, &window) == platform::Answer::Ok;
    app().session.operation = desk::Operation::Transfer;
    const QChar mode = a.session.numberingMode;
    onPosting(window, {desk::Operation::Transfer}, [doc, mode] { return postTransfer(app().paths, doc, app().goods, mode); },
              [](DocumentWindow &w) { w.closeAfterPosting(); });
    showPreview(window, doc, printedTransfer(doc, a.goods));
}

void printBill(DocumentWindow &window, const Document &composed)
{
    const desk::App &a = app();
    const Document doc = prepared(composed, store::PrintKind::Bill);
    QStringList details;
    store::FirmDetails firm;
    try {
        firm = store::readFirmDetails(a.paths);
        if (const auto record = store::findClientDetails(a.paths.clientDetails(), store::entryCode(doc.partyEntry)))
            details = *record;
    } catch (const store::StoreError &error) {
        desk::showFailure(error, &window, Icon::Critical);
    }
    if (printing::FrmPrih *order = printing::openCashReceiptOrder(true))
        order->fill(cashReceiptFill(doc, a.goods));
    // A bill posts nothing: closing its preview closes the bill.
    QPointer<DocumentWindow> guard(&window);
    printing::unregisterPreviewHooks(&window);
    printing::ClosingHooks hooks;
    hooks.closed = [guard] {
        if (!guard)
            return;
        guard->forgetEnteredGoods();
        guard->setChangesPending(false);
        guard->close();
    };
    printing::registerClosing(&window, {desk::Operation::Bill}, hooks);
    showPreview(window, doc, printedBill(doc, a.goods, firm, details));
}

} // namespace

void installDocumentPrinting()
{
    setDocumentHook(DocumentKind::Outgoing, printOutgoing);
    setDocumentHook(DocumentKind::Incoming, printIncoming);
    setDocumentHook(DocumentKind::Transfer, printTransfer);
    setDocumentHook(DocumentKind::Bill, printBill);
}

} // namespace documents
