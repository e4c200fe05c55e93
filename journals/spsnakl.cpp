#include "journals/spsnakl.h"

#include "platform/help.h"
#include "platform/widgets.h"
#include "desk/app.h"
#include "desk/failure.h"
#include "desk/period.h"
#include "documents/printouts.h"
#include "journals/columnlist.h"
#include "journals/duplicates.h"
#include "journals/taxinvoice.h"
#include "journals/texts.h"
#include "platform/dialogs.h"
#include "printing/FrmPrih.h"
#include "printing/LForm.h"
#include "platform/clock.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/printsettings.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using desk::Text;

namespace journals {
namespace {

EditOpener &opener()
{
    static EditOpener hook;
    return hook;
}

using desk::app;
int lang() { return app().session.languageIndex; }

platform::Answer ask(QWidget *parent, Text title, const QString &text, platform::Buttons buttons, platform::Icon icon,
                     platform::Answer defaultButton = platform::Answer::Ok, bool systemModal = false)
{
    return platform::ask({tx(lang(), title), text, buttons, icon, defaultButton, systemModal}, parent);
}

} // namespace

void setEditOpener(EditOpener hook) { opener() = std::move(hook); }

spsnakl::spsnakl(BrowserMode mode, QWidget *parent) : QWidget(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("spsnakl"));
    desk::addHelpKey(this, platform::help::kBrowser);
    setWindowTitle(browserCaption(mode, lang()));
    auto *layout = new QVBoxLayout(this);
    m_header = new QLabel(browserHeader(mode, lang()), this);
    m_header->setObjectName(QStringLiteral("Text1(0)"));
    m_invoices = platform::named(new platform::KeyedListView<InvoiceKey>(this), "List1");
    showAsColumns(m_header, m_invoices);
    auto *hints = new QHBoxLayout;
    // The hint boxes do what their keys do when clicked.
    auto hint = [this, hints](const char *name, const QString &text) {
        auto *box = new QLabel(text, this);
        box->setObjectName(QString::fromLatin1(name));
        box->installEventFilter(this);
        hints->addWidget(box);
        return box;
    };
    m_printHint = hint("Text1(1)", u"F5-" + tx(lang(), Text::Print));
    m_closeHint = hint("Text2", u"Esc-" + tx(lang(), Text::Exit));
    m_deleteHint = hint("Text3", u"Del-" + tx(lang(), Text::DeleteLine));
    layout->addWidget(m_header);
    layout->addWidget(m_invoices, 1);
    m_warehouses =
        addWarehouseChoice(this, layout, "Command3", app().paths, lang(), [this](const QStringList &files) { makeList(files); });
    m_find = addFindRow(this, layout, m_invoices, "Command1", lang());
    layout->addLayout(hints);
    if (mode == BrowserMode::TaxInvoice)
        hideWarehouseChoice(m_warehouses, m_invoices);

    connect(m_invoices, &QListView::doubleClicked, this, [this] { act(); });
}

spsnakl::~spsnakl()
{
    if (m_cashOrder)
        m_cashOrder->deleteLater();
}

bool spsnakl::makeList(const QStringList &warehouseFiles)
{
    const store::Paths &paths = app().paths;
    const QString workingDate = store::readConfig(paths).workingDate;
    const desk::PeriodAnswer period = desk::askPeriod(workingDate, lang(), this);
    if (!period.period) {
        if (!period.error.isEmpty())
            tell(tx(lang(), Text::Attention), period.error, int(platform::Icon::Warning));
        return false;
    }
    if (m_mode == BrowserMode::IncomingDuplicate) {
        const platform::Answer purchase = ask(this, Text::AdditionalQuestion, tx(lang(), Text::UsePurchasePriceQuestion), platform::Buttons::YesNo,
                                              platform::Icon::Question, platform::Answer::Yes, true);
        m_price = purchase == platform::Answer::Yes ? IncomingPrice::Purchase : salePriceOf(app().session.priceList);
    }
    try {
        const Directory directory = Directory::load(paths);
        const QChar mode = app().session.numberingMode;
        Listing listing;
        if (listsOutgoing(m_mode)) {
            const int number = warehouseFiles.size() == 1 ? store::warehouseNumber(warehouseFiles.first()) : 0;
            listing = listOutgoing(paths, directory, *period.period, mode, number, lang());
        } else {
            const IncomingPrice price = m_mode == BrowserMode::IncomingDuplicate ? m_price : IncomingPrice::Purchase;
            listing = listIncoming(paths, directory, warehouseFiles, *period.period, mode, price, lang());
        }
        setLines(listing.lines, *period.period);
        hideWarehouseChoice(m_warehouses, m_invoices);
        if (listing.malformed)
            tell(tx(lang(), Text::Attention),
                 ownText(lang(), u"Испорченная запись пропущена: ", u"Зiпсований запис пропущено: ",
                         u"Пашкоджаны запiс прапушчаны: ")
                     + listing.malformed->file + QStringLiteral(", ") + QString::number(listing.malformed->line),
                 int(platform::Icon::Warning));
        return true;
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
        return false;
    }
}

void spsnakl::setLines(const QVector<InvoiceLine> &lines, const desk::Period &period)
{
    m_period = periodText(period, lang());
    m_invoices->showLines(lines);
    platform::widenToLines(*m_invoices);
}

void spsnakl::act()
{
    const int row = m_invoices->chosenRow();
    const std::optional<InvoiceKey> key = m_invoices->chosenKey();
    if (!key)
        return; // the dash and total lines name no invoice
    try {
        switch (m_mode) {
        case BrowserMode::EditOutgoing:
            editOutgoing(*key, row);
            break;
        case BrowserMode::EditIncoming:
            editIncoming(*key, row);
            break;
        case BrowserMode::OutgoingDuplicate:
        case BrowserMode::IncomingDuplicate:
            printDuplicate(*key);
            break;
        case BrowserMode::TaxInvoice:
            printTaxInvoice(*key);
            break;
        }
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
    }
}

void spsnakl::tell(const QString &title, const QString &text, int icon)
{
    platform::ask({title, text, platform::Buttons::Ok, platform::Icon(icon)}, this);
}

void spsnakl::dropLine(int row)
{
    QVector<InvoiceLine> view = m_invoices->list().lines();
    if (!removeFromView(view, row, lang()))
        return;
    m_invoices->list().setLines(view);
    m_invoices->setCurrentRow(std::min(row, m_invoices->count() - 1));
}

void spsnakl::editOutgoing(const InvoiceKey &key, int row)
{
    const store::Paths &paths = app().paths;
    const Directory directory = Directory::load(paths);
    const Outcome found = inspectOutgoing(paths, directory, key);
    if (found.refusal == Refusal::Internal) {
        ask(this, Text::Attention, refusalText(Refusal::Internal, lang()), platform::Buttons::Ok, platform::Icon::Question,
            platform::Answer::Ok, true);
        return;
    }
    if (!found.done()) {
        tell(tx(lang(), Text::Attention), refusalText(found.refusal, lang()), int(platform::Icon::Warning));
        return;
    }
    const platform::Answer change = ask(this, Text::AdditionalQuestion, tx(lang(), Text::EditOrUnsettleQuestion), platform::Buttons::YesNoCancel,
                                        platform::Icon::Question, platform::Answer::Yes, true);
    if (change == platform::Answer::Cancel)
        return;
    if (change == platform::Answer::No) {
        const Outcome o = unsettleOutgoing(paths, directory, key);
        tell(tx(lang(), Text::Attention), o.done() ? tx(lang(), Text::SettledMarkRemoved) : refusalText(o.refusal, lang()), int(platform::Icon::Warning));
        return;
    }
    const platform::Answer edit = ask(this, Text::Attention, tx(lang(), Text::EditOrDeleteQuestion), platform::Buttons::YesNoCancel, platform::Icon::Question);
    if (edit == platform::Answer::Cancel)
        return;
    if (edit == platform::Answer::Yes && !opener()) {
        tell(tx(lang(), Text::Attention),
             ownText(lang(), u"Окно расходной накладной для редактирования недоступно. Накладная не изменена.",
                     u"Вiкно видаткової накладної для редагування недоступне. Накладну не змiнено.",
                     u"Акно расходнай накладной для рэдагавання недаступнае. Накладная не зменена."),
             int(platform::Icon::Warning));
        return;
    }
    const Outcome o = edit == platform::Answer::Yes ? openOutgoingEdit(paths, directory, key)
                                                    : deleteOutgoing(paths, directory, key);
    if (!o.done()) {
        tell(tx(lang(), Text::Attention), refusalText(o.refusal, lang()), int(platform::Icon::Warning));
        return;
    }
    dropLine(row);
    Q_EMIT warehouseChosen(o.warehouseFile);
    if (!o.unreturned.isEmpty())
        tell(tx(lang(), Text::Attention), unreturnedText(o.unreturned, app().goods, lang()), int(platform::Icon::Warning));
    if (edit == platform::Answer::Yes)
        opener()(o, key, true);
}

void spsnakl::editIncoming(const InvoiceKey &key, int row)
{
    const store::Paths &paths = app().paths;
    const QString file = Directory::load(paths).warehouseFile(key.warehouse);
    const Outcome found = inspectIncoming(paths, file, key);
    if (found.refusal == Refusal::Internal) {
        ask(this, Text::Attention, refusalText(Refusal::Internal, lang()), platform::Buttons::Ok, platform::Icon::Question,
            platform::Answer::Ok, true);
        return;
    }
    if (found.refusal == Refusal::Gone) {
        tell(tx(lang(), Text::Attention), refusalText(Refusal::Gone, lang()), int(platform::Icon::Warning));
        return;
    }
    auto unsettle = [&] {
        const Outcome o = unsettleIncoming(paths, file, key);
        tell(tx(lang(), Text::Attention), o.done() ? tx(lang(), Text::SettledMarkRemoved) : refusalText(o.refusal, lang()), int(platform::Icon::Warning));
    };
    const platform::Answer change = ask(this, Text::AdditionalQuestion, tx(lang(), Text::EditOrUnsettleQuestion), platform::Buttons::YesNoCancel,
                                        platform::Icon::Question, platform::Answer::Yes, true);
    if (change == platform::Answer::Cancel)
        return;
    if (change == platform::Answer::No)
        return unsettle();
    const platform::Answer edit = ask(this, Text::AdditionalQuestion, tx(lang(), Text::EditOrDeleteQuestion), platform::Buttons::YesNoCancel, platform::Icon::Question);
    if (edit == platform::Answer::Cancel)
        return;
    if (edit == platform::Answer::No) {
        if (ask(this, Text::Attention, tx(lang(), Text::DeleteInvoiceQuestion), platform::Buttons::OkCancel, platform::Icon::Question,
                platform::Answer::Cancel) != platform::Answer::Ok)
            return;
        if (found.refusal == Refusal::PartlyIssued) {
            if (ask(this, Text::Attention, refusalText(Refusal::PartlyIssued, lang()), platform::Buttons::OkCancel,
                    platform::Icon::Warning) == platform::Answer::Ok)
                unsettle();
            return;
        }
        const Outcome o = deleteIncoming(paths, file, key);
        if (!o.done()) {
            tell(tx(lang(), Text::Attention), refusalText(o.refusal, lang()), int(platform::Icon::Warning));
            return;
        }
        dropLine(row);
        return;
    }
    if (!opener()) {
        tell(tx(lang(), Text::Attention),
             ownText(lang(), u"Окно приходной накладной для редактирования недоступно. Накладная не изменена.",
                     u"Вiкно прибуткової накладної для редагування недоступне. Накладну не змiнено.",
                     u"Акно прыходнай накладной для рэдагавання недаступнае. Накладная не зменена."),
             int(platform::Icon::Warning));
        return;
    }
    Q_EMIT warehouseChosen(file);
    const Outcome o = openIncomingEdit(paths, file, key);
    if (!o.done()) {
        tell(tx(lang(), Text::Attention), refusalText(o.refusal, lang()), int(platform::Icon::Warning));
        return;
    }
    opener()(o, key, false);
}

namespace {

// A duplicate's or a tax invoice's name: its kind, number and day, as the
// document was named when it was printed first.
QString invoiceName(Text title, const InvoiceKey &key, int language)
{
    const QDate date = store::parseFileDate(key.date);
    return documents::printedName(title, documents::DocumentNumber::of(key.number),
                                  date.isValid() ? date : platform::today(), language);
}

} // namespace

void spsnakl::showPreview(const QStringList &lines, const sheets::Table &table, store::PrintKind kind,
                          const QString &documentName)
{
    app().session.printKind = kind;
    if (!m_preview)
        m_preview = new printing::LForm();
    m_preview->applyPrintKind();
    m_preview->showReport(lines, table);
    m_preview->setDocumentName(documentName);
}


void spsnakl::printDuplicate(const InvoiceKey &key)
{
    const store::Paths &paths = app().paths;
    const bool outgoing = m_mode == BrowserMode::OutgoingDuplicate;
    const store::PrintKind kind = outgoing ? store::PrintKind::OutgoingInvoice : store::PrintKind::IncomingInvoice;
    const DuplicateSource source{app().session.firmName,
                                 store::nameColumnWidth(store::readPrintSettings(paths, kind).fontSize()), lang()};
    const Directory directory = Directory::load(paths);
    if (!outgoing) {
        const documents::PrintedDocument d = printedIncomingDuplicate(paths, directory, app().goods, key, m_price, source);
        showPreview(d.lines, d.table, kind, invoiceName(Text::IncomingInvoice, key, lang()));
        return;
    }
    const OutgoingDuplicate d = outgoingDuplicate(paths, directory, app().goods, key, source);
    showPreview(d.lines, d.table, kind, invoiceName(Text::OutgoingInvoice, key, lang()));
    if (!m_cashOrder)
        m_cashOrder = new printing::FrmPrih();
    m_cashOrder->fill(duplicateCashReceipt(d, key, app().session.firmName, store::fileDate(platform::today()), lang()));
    m_cashOrder->show();
}

void spsnakl::printTaxInvoice(const InvoiceKey &key)
{
    const store::Paths &paths = app().paths;
    const TaxInvoice invoice = readTaxInvoice(paths, Directory::load(paths), key, app().session.firmName);
    const documents::PrintedDocument printed = printedTaxInvoice(invoice, app().goods, lang());
    writeTaxInvoice(paths, printed.lines);
    showPreview(printed.lines, printed.table, store::PrintKind::TaxInvoice, invoiceName(Text::TaxInvoice, key, lang()));
}

void spsnakl::removeLine() { dropLine(m_invoices->chosenRow()); }

void spsnakl::printList()
{
    sheets::Table table;
    try {
        table = browserTable(m_mode, m_invoices->list().lines(), Directory::load(app().paths), m_period, lang());
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this); // the list prints all the same, without its table
    }
    showPreview(browserPrintout(m_header->text(), lines()), table, store::PrintKind::Report);
    m_preview->openPrintor();
}

bool spsnakl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_printHint)
            printList();
        else if (watched == m_closeHint)
            close();
        else if (watched == m_deleteHint)
            removeLine();
        else
            return QWidget::eventFilter(watched, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void spsnakl::keyPressEvent(QKeyEvent *event)
{
    if (listWindowKey(this, *event, [this] { act(); }))
        return;
    if (event->key() == Qt::Key_Delete)
        removeLine();
    else if (event->key() == Qt::Key_F5)
        printList();
    else
        QWidget::keyPressEvent(event);
}

} // namespace journals
