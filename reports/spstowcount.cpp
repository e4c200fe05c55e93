// The warehouse goods list's own work beside showing lines: typing to find a
// line, the stock count and the repricing through the goods card.
#include "platform/widgets.h"
#include "reports/spstow.h"

#include "catalogue/Ftowarinp.h"
#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "documents/documentwindow.h"
#include "platform/dialogs.h"
#include "printing/previewhooks.h"
#include "reports/reportcommands.h"
#include "store/error.h"
#include "store/stock.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

using desk::Text;

namespace reports {

using desk::tt;

namespace {

// Capitals the way the list compares them: Cyrillic small letters (and any
// other small letter) made capital.
QString capital(const QString &text) { return text.toUpper(); }

} // namespace

void spstow::setHeading(const QString &caption, const QString &header)
{
    setWindowTitle(caption);
    if (auto *text1 = findChild<QLabel *>(QStringLiteral("Text1")))
        text1->setText(header);
}

void spstow::finish()
{
    if (m_mode == ListMode::Inventory && !m_count.isEmpty() && !finishCount())
        return;
    close();
}

bool spstow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lines && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            activate(m_lines->chosenRow());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            finish();
            return true;
        }
        if (typed.size() == 1 && typed.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            typeAhead(typed);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void spstow::typeAhead(const QString &typed)
{
    m_find->setText(m_find->text() + capital(typed));
    m_forget->start();
    const QString wanted = m_find->text();
    for (int row = 0; row < m_lines->count(); ++row) {
        if (capital(m_lines->list().textAt(row)).startsWith(wanted)) {
            m_lines->setCurrentRow(row);
            return;
        }
    }
}

void spstow::findNext()
{
    const int row = platform::nextRowContaining(*m_lines->model(), m_lines->currentRow(), m_find->text());
    if (row >= 0)
        m_lines->setCurrentRow(row);
}

void spstow::fillCount(const QString &group)
{
    try {
        m_count = inventoryLines(currentSession(), m_warehouse, group);
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
        m_count.clear();
    }
    showLines(countLines());
}

QVector<CodedLine> spstow::countLines() const
{
    QVector<CodedLine> lines;
    lines.reserve(m_count.size());
    // The character 1 before the code is shown as a blank.
    for (const InventoryLine &line : m_count)
        lines.append({inventoryRow(line).replace(QChar(1), u' '), line.code});
    return lines;
}

void spstow::count(int row)
{
    const std::optional<qint64> code = m_lines->list().keyAt(row);
    const auto counted = std::find_if(m_count.begin(), m_count.end(),
                                      [&](const InventoryLine &l) { return code && l.code == *code; });
    if (counted == m_count.end())
        return;
    InventoryLine &line = *counted;
    const ReportSession s = currentSession();
    for (;;) {
        const platform::InputAnswer typed = platform::input({tt(Text::ActualQuantityEntry), countPrompt(s, line), QString()}, this);
        if (!typed.accepted)
            return;
        QString text = typed.text.trimmed();
        const qsizetype comma = text.indexOf(u',');
        if (comma >= 0)
            text[comma] = u'.';
        const CountAnswer answer = countAnswer(text);
        if (!answer.accepted) {
            desk::tellOperator(desk::ownText(s.language, u"Введите количество: число не меньше 0.",
                                             u"Введіть кількість: число не менше 0.",
                                             u"Увядзіце колькасць: лік не меншы за 0."),
                               this);
            continue;
        }
        if (!answer.count)
            return;
        line.counted = *answer.count;
        break;
    }
    showLines(countLines(), code);
    // On to the next line; after the last the count goes round to the first.
    const int at = m_lines->currentRow();
    m_lines->setCurrentRow(at + 1 < m_lines->count() ? at + 1 : 0);
}

bool spstow::finishCount()
{
    const ReportSession s = currentSession();
    InventoryResult result;
    try {
        result = inventoryResult(s, m_warehouse, m_count);
        writeInventoryTexts(s, result);
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
        return false;
    }
    platform::Message question;
    question.title = tt(Text::InventoryResult);
    question.text = result.question;
    question.buttons = platform::Buttons::YesNoCancel;
    question.icon = platform::Icon::Question;
    question.systemModal = true;
    const platform::Answer answer = platform::ask(question, this);
    if (answer == platform::Answer::No)
        return false;
    if (answer != platform::Answer::Yes)
        return true; // Cancel: both texts stay as written, nothing is posted
    QVector<WriteOffLine> shortage;
    try {
        shortage = postInventory(s, m_warehouse, m_count, result);
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
        return false;
    }
    if (result.hasSurplus)
        desk::tellOperator(tt(Text::SurplusReceived), this);
    if (result.hasShortage)
        openWriteOff(m_warehouse, shortage);
    return true;
}

void openWriteOff(const QString &warehouse, const QVector<WriteOffLine> &shortage)
{
    desk::App &a = desk::app();
    a.session.operation = desk::Operation::Issue;
    documents::Opening opening;
    opening.warehouseFile = warehouse;
    documents::DocumentWindow *invoice =
        documents::openDocument(documents::DocumentKind::Outgoing, opening, desk::Operation::Issue);
    if (!invoice)
        return;
    const bool atPurchase =
        platform::ask({.title = tt(Text::AdditionalQuestion), .text = tt(Text::UsePurchasePriceQuestion), .buttons = platform::Buttons::YesNo,
                       .icon = platform::Icon::Question, .defaultButton = platform::Answer::Yes},
                      invoice)
        == platform::Answer::Yes;
    const int priceList = priceListNumber(a.session.priceList);
    for (const WriteOffLine &w : shortage) {
        documents::ListLine line = invoice->goodsLine(w.goods);
        line.values.quantity = w.quantity;
        line.values.price = atPurchase ? line.values.purchase : line.salePrice(priceList);
        invoice->addChosenLine(line);
    }
    invoice->setChangesPending(true);
    invoice->recomputeTotals();
    // The write-off ends with its printout: once the preview closes, posted
    // or not, the outgoing invoice window goes (the fresh one that follows a
    // posting too; one still unposted asks first). The hook lives as long as
    // the write-off's window, and through the closing of the preview that
    // posted it.
    auto *writeOff = new QObject(qApp);
    QObject::connect(invoice, &QObject::destroyed, writeOff, &QObject::deleteLater);
    printing::registerClosing(writeOff, {}, {.closed = [] {
                                  documents::DocumentWindow *open = documents::openWindow(documents::DocumentKind::Outgoing);
                                  if (open && open->isVisible())
                                      open->close();
                              }});
}

void spstow::reprice(qint64 code)
{
    desk::App &a = desk::app();
    const store::GoodsRecord *goods = a.goods.find(code);
    if (!goods)
        return;
    store::GoodsStock last;
    try {
        last = store::stockByGoods(a.paths.stockFile(m_warehouse), u'0').value(code);
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
        return;
    }
    catalogue::CardOpening opening;
    opening.mode = catalogue::CardMode::Repricing;
    opening.line.empty = false;
    opening.line.code = code;
    opening.line.name = goods->name;
    opening.line.group = goods->group;
    opening.line.purchase = last.purchase;
    opening.line.prices = {last.price1, last.price2, last.price3};
    opening.line.available = last.quantity;
    opening.warehouseFile = m_warehouse;
    // The card may change the catalogue's name or date: the list shows them anew.
    opening.handBack = [list = QPointer<spstow>(this)](const catalogue::CardResult &) {
        if (list)
            list->chooseGroup(list->m_group);
    };
    a.session.operation = desk::Operation::Reprice;
    catalogue::showGoodsCard(opening);
}

} // namespace reports
