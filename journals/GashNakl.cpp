#include "journals/GashNakl.h"

#include "platform/help.h"
#include "platform/widgets.h"
#include "desk/app.h"
#include "journals/columnlist.h"
#include "desk/failure.h"
#include "desk/period.h"
#include "journals/texts.h"
#include "platform/dialogs.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"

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

using desk::app;
int lang() { return app().session.languageIndex; }

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

GashNakl::GashNakl(Side side, QWidget *parent) : QWidget(parent), m_side(side)
{
    setObjectName(side == Side::Incoming ? QStringLiteral("GashPrihNakl") : QStringLiteral("GashRashNakl"));
    desk::addHelpKey(this, platform::help::kSettlements);
    setWindowTitle(settlingCaption(side, lang()));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(settlingHeader(side, lang()).join(QString()), this);
    layout->addWidget(header);
    m_invoices = platform::named(new platform::KeyedListView<SettlingKey>(this), "List1");
    showAsColumns(header, m_invoices);
    layout->addWidget(m_invoices, 1);
    m_warehouses =
        addWarehouseChoice(this, layout, "Command5", app().paths, lang(), [this](const QStringList &files) { makeList(files); });
    m_find = addFindRow(this, layout, m_invoices, "Command3", lang());
    auto *buttons = new QHBoxLayout;
    QPushButton *settleButton = button(this, "Command2", tx(lang(), Text::Settle) + QStringLiteral("(Enter)"));
    QPushButton *historyButton = button(this, "Command4", tx(lang(), Text::ViewHistory) + QStringLiteral("(F4)"));
    QPushButton *exitButton = button(this, "Command1", tx(lang(), Text::Exit) + QStringLiteral(" (Esc)"));
    settleButton->setDefault(true);
    buttons->addWidget(settleButton);
    buttons->addWidget(historyButton);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);

    connect(m_invoices, &QListView::doubleClicked, this, &GashNakl::settle);
    connect(settleButton, &QPushButton::clicked, this, &GashNakl::settle);
    connect(historyButton, &QPushButton::clicked, this, &GashNakl::showHistory);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
}

bool GashNakl::makeList(const QStringList &warehouseFiles)
{
    const store::Paths &paths = app().paths;
    const QString workingDate = store::readConfig(paths).workingDate;
    const desk::PeriodAnswer period = desk::askPeriod(workingDate, lang(), this);
    if (!period.period) {
        if (!period.error.isEmpty())
            platform::inform(tx(lang(), Text::Attention), period.error, this);
        return false;
    }
    const bool withSettled = platform::ask({tx(lang(), Text::AdditionalQuestion), tx(lang(), Text::AddSettledInvoicesQuestion), platform::Buttons::OkCancel,
                                            platform::Icon::Information},
                                           this)
        == platform::Answer::Ok;
    try {
        const int number = warehouseFiles.size() == 1 ? store::warehouseNumber(warehouseFiles.first()) : 0;
        const SettlingList list = settlingList(paths, Directory::load(paths), m_side, warehouseFiles, number,
                                               *period.period, app().session.numberingMode, withSettled, lang());
        m_invoices->showLines(list.lines);
        hideWarehouseChoice(m_warehouses, m_invoices);
        platform::widenToLines(*m_invoices);
        if (list.malformed)
            platform::inform(tx(lang(), Text::Attention),
                             ownText(lang(), u"Испорченная запись пропущена: ", u"Зiпсований запис пропущено: ",
                                     u"Пашкоджаны запiс прапушчаны: ")
                                 + list.malformed->file + QStringLiteral(", ") + QString::number(list.malformed->line),
                             this);
        return true;
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
        return false;
    }
}

void GashNakl::settle()
{
    const int row = m_invoices->chosenRow();
    if (row >= 0)
        settleRow(row, std::nullopt);
}

void GashNakl::settleRow(int row, std::optional<store::Money> surplus)
{
    const store::Paths &paths = app().paths;
    const QString line = m_invoices->list().textAt(row);
    const std::optional<SettlingKey> key = m_invoices->list().keyAt(row);
    if (!key)
        return;
    try {
        const Account account = readAccount(paths, m_side, *key, lang());
        const platform::InputAnswer typed = platform::input(
            {tx(lang(), Text::Attention), paymentPrompt(m_side, line, account, lang()),
             paymentProposal(surplus.value_or(account.rest()), lang())},
            this);
        if (!typed.accepted || typed.text.trimmed().isEmpty())
            return;
        if (platform::ask({tx(lang(), Text::Attention), tx(lang(), Text::AreYouSure), platform::Buttons::OkCancel}, this) != platform::Answer::Ok)
            return;
        const PaymentAnswer payment = readPayment(typed.text, lang());
        if (!payment.amount) {
            platform::inform(tx(lang(), Text::Attention), payment.error, this);
            return;
        }
        const QString workingDate = store::readConfig(paths).workingDate;
        const Payment p = applyPayment(paths, m_side, *key, *payment.amount, workingDate, lang());
        switch (p.kind) {
        case Payment::Gone:
            platform::inform(tx(lang(), Text::Attention),
                             ownText(lang(), u"Этой накладной уже нет в файлах. Ничего не изменено.",
                                     u"Цiєї накладної вже немає у файлах. Нiчого не змiнено.",
                                     u"Гэтай накладной ужо няма ў файлах. Нiчога не зменена."),
                             this);
            return;
        case Payment::Part:
            return;
        case Payment::PaidOff:
        case Payment::Overpaid:
        case Payment::AlreadySettled:
            m_invoices->list().setLine(row, markedSettled(m_invoices->list().lines()[row]));
            m_invoices->setCurrentRow(row);
            break;
        }
        if (p.kind == Payment::PaidOff)
            return;
        // Nothing paid on a settled invoice exceeds nothing: nothing is due on it.
        if (p.kind == Payment::AlreadySettled && p.surplus.isZero()) {
            platform::inform(tx(lang(), Text::Attention), nothingDueText(lang()), this);
            return;
        }
        if (platform::ask({tx(lang(), Text::Attention), tx(lang(), Text::PaymentExceedsInvoice), platform::Buttons::YesNo}, this) != platform::Answer::Yes)
            return;
        const int next = nextUnsettledOfClient(m_invoices->list().lines(), key->client);
        if (next < 0) {
            platform::inform(tx(lang(), Text::Attention), noMoreInvoicesText(p.surplus, lang()), this);
            return;
        }
        m_invoices->setCurrentRow(next);
        settleRow(next, p.surplus);
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
    }
}

void GashNakl::showHistory()
{
    const int row = m_invoices->chosenRow();
    const std::optional<SettlingKey> key = m_invoices->list().keyAt(row);
    if (!key)
        return;
    try {
        const Account account = readAccount(app().paths, m_side, *key, lang());
        if (!m_preview)
            m_preview = new printing::LForm();
        const documents::PrintedDocument history =
            printedSettlementHistory(app().paths, m_side, m_invoices->list().lines()[row], account, lang());
        m_preview->showReport(history.lines, history.table);
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
    }
}

void GashNakl::keyPressEvent(QKeyEvent *event)
{
    if (listWindowKey(this, *event, [this] { settle(); }))
        return;
    if (event->key() == Qt::Key_F4)
        showHistory();
    else
        QWidget::keyPressEvent(event);
}

} // namespace journals
