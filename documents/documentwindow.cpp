#include "documents/documentwindow.h"
#include "documents/tableimportwindow.h"

#include "catalogue/Price.h"
#include "catalogue/cardvalues.h"
#include "desk/app.h"
#include "desk/failure.h"
#include "desk/setupdata.h"
#include "desk/texttable.h"
#include "documents/cardline.h"
#include "documents/clientchoice.h"
#include "documents/numbering.h"
#include "documents/printouts.h"
#include "store/codec.h"
#include "store/codes.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/journal.h"
#include "store/money.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "store/sessionfiles.h"
#include "store/smallfiles.h"
#include "store/sorting.h"
#include "store/stock.h"

#include "platform/help.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/fonts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

using desk::Text;

namespace documents {
namespace {

using catalogue::ownMessage;
using desk::App;
using desk::app;
using desk::tt;
using platform::Icon;

QHash<int, DocumentHook> &hooks()
{
    static QHash<int, DocumentHook> table;
    return table;
}

QHash<int, QPointer<DocumentWindow>> &windows()
{
    static QHash<int, QPointer<DocumentWindow>> open;
    return open;
}

WindowPolicy makePolicy(DocumentKind kind)
{
    WindowPolicy p;
    p.kind = kind;
    switch (kind) {
    case DocumentKind::Outgoing:
        p.objectName = QStringLiteral("Ltowout");
        p.operation = desk::Operation::Issue;
        p.titleText = Text::OutgoingInvoice;
        p.titleBlanks = 4;
        p.searchName = QStringLiteral("Text10");
        p.nextName = QStringLiteral("Command3");
        p.delayName = QStringLiteral("Text11");
        p.numberName = QStringLiteral("Text7");
        p.discount = true;
        p.sortedGroups = true;
        break;
    case DocumentKind::Incoming:
        p.objectName = QStringLiteral("ltowinp");
        p.operation = desk::Operation::Receive;
        p.titleText = Text::IncomingInvoice;
        p.partyLabel = Text::Supplier;
        p.searchName = QStringLiteral("Text7");
        p.nextName = QStringLiteral("Command4");
        p.delayName = QStringLiteral("Text9");
        p.numberName = QStringLiteral("Text1");
        p.newGoodsKey = true;
        p.sortedGroups = true;
        break;
    case DocumentKind::Transfer:
        p.objectName = QStringLiteral("ltowmove");
        p.operation = desk::Operation::Transfer;
        p.titleText = Text::InternalIncomingInvoice;
        p.titleWidth = 95;
        p.partyLabel = Text::Supplier;
        p.searchName = QStringLiteral("Text7");
        p.nextName = QStringLiteral("Command3");
        p.delayName = QStringLiteral("Text9");
        p.numberName = QStringLiteral("Text1");
        p.newGoodsKey = true;
        break;
    case DocumentKind::Bill:
    case DocumentKind::Requisition:
        p.objectName = QStringLiteral("scet");
        p.operation = desk::Operation::Bill;
        p.searchName = QStringLiteral("Text10");
        p.nextName = QStringLiteral("Command3");
        p.delayName = QStringLiteral("Text11");
        p.numberName = QStringLiteral("Text7");
        p.discount = true;
        p.savesDelay = false;
        p.cyrillicSearch = true;
        break;
    }
    return p;
}

// The bill and the requisition are one window.
int windowSlot(DocumentKind kind) { return int(kind == DocumentKind::Requisition ? DocumentKind::Bill : kind); }

QLineEdit *lineEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel *label(QWidget *parent, const QString &text, const QString &name = {})
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QPushButton *button(QWidget *parent, const QString &text, const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(true);
    return b;
}

QComboBox *comboBox(QWidget *parent, const QString &name, bool editable)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

bool isEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// A box's text after the leading-blank rule of the number boxes.
QString withLeadingBlank(const QString &text) { return text.startsWith(u' ') ? text : u' ' + text; }


} // namespace

const WindowPolicy &policyOf(DocumentKind kind)
{
    static const WindowPolicy policies[] = {makePolicy(DocumentKind::Outgoing), makePolicy(DocumentKind::Incoming),
                                            makePolicy(DocumentKind::Transfer), makePolicy(DocumentKind::Bill),
                                            makePolicy(DocumentKind::Requisition)};
    return policies[int(kind)];
}

void setDocumentHook(DocumentKind kind, DocumentHook hook)
{
    hooks()[windowSlot(kind)] = std::move(hook);
    if (kind == DocumentKind::Bill)
        hooks()[int(DocumentKind::Requisition)] = hooks()[windowSlot(kind)];
}

DocumentWindow::DocumentWindow(DocumentKind kind, const Opening &opening, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_opening(opening),
      m_model(new DocumentList(kind, app().session.languageIndex, this))
{
    setObjectName(policy().objectName);
    desk::addHelpKey(this, platform::help::kDocuments);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    layOut();
    m_clients = new ClientChoice(*this);
    m_searchTimer.setSingleShot(true);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] { m_searchText.clear(); });
}

DocumentWindow::~DocumentWindow()
{
    delete m_clients;
    if (m_card)
        m_card->close();
}

void DocumentWindow::buildControls()
{
    const WindowPolicy &p = policy();
    // The window's own background: the inactive key hints are written in it.
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(yellow);
    setAutoFillBackground(true);

    m_partyLabel = label(this, QString());
    if (m_kind == DocumentKind::Transfer) {
        m_sender = lineEdit(this, QStringLiteral("Text10"));
        m_sender->setReadOnly(true);
        m_sender->setFocusPolicy(Qt::NoFocus);
    } else {
        m_party = new EntryBox(this);
        m_party->setObjectName(QStringLiteral("Combo1"));
    }
    m_basisLabel = label(this, QString());
    m_basis = new EntryBox(this);
    m_basis->setObjectName(QStringLiteral("Combo2"));
    m_groups = comboBox(this, QStringLiteral("Combo3"), false);
    m_all = button(this, QString(), QStringLiteral("Command5"));
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFont(platform::fixedFont(QString(), 10));
    m_list->installEventFilter(this);
    m_headings = label(this, QString(), QStringLiteral("Headings"));
    m_headings->setFont(m_list->font());
    // The headings start where the list's texts start: past its frame and the
    // margin an item keeps before its text.
    m_headings->setContentsMargins(
        m_list->frameWidth() + m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1, 0, 0, 0);
    m_searchLabel = label(this, QString());
    m_search = lineEdit(this, p.searchName);
    m_next = button(this, QStringLiteral(">"), p.nextName);
    m_delayLabel = label(this, QString());
    m_delay = lineEdit(this, p.delayName);
    m_numberLabel = label(this, QString());
    m_number = lineEdit(this, p.numberName);
    m_dateLabel = label(this, QString());
    if (m_kind == DocumentKind::Incoming) {
        m_dateButton = button(this, QString(), QStringLiteral("Command3"));
        m_bothPrices = new QCheckBox(this);
        m_bothPrices->setObjectName(QStringLiteral("Check1"));
    } else {
        m_date = label(this, QString(), m_kind == DocumentKind::Transfer ? QStringLiteral("Label11") : QString());
    }
    if (p.discount) {
        m_discountLabel = label(this, QString());
        m_discount = lineEdit(this, QStringLiteral("Text1"));
        m_afterDiscountLabel = label(this, QString());
        m_afterDiscount = lineEdit(this, QStringLiteral("Text9"));
        m_afterDiscount->setReadOnly(true);
        m_afterDiscount->setFocusPolicy(Qt::NoFocus);
        m_discount->installEventFilter(this);
    }
    m_totalLabel = label(this, QString());
    m_total = lineEdit(this, QStringLiteral("Text8"));
    m_total->setReadOnly(true);
    m_total->setFocusPolicy(Qt::NoFocus);
    m_print = button(this, QString(), QStringLiteral("Command1"));
    m_exit = button(this, QString(), QStringLiteral("Command2"));
    for (int i = 2; i <= 6; ++i) {
        QLineEdit *hint = lineEdit(this, u"Text" + QString::number(i));
        hint->setReadOnly(true);
        // A hint never keeps the focus: the goods list has it instead.
        hint->setFocusPolicy(Qt::NoFocus);
        hint->setFrame(false);
        m_hints.append(hint);
    }
    if (m_kind == DocumentKind::Incoming) {
        // F4: a supplier's table read in (documents/tableimportwindow.h).
        m_importHint = lineEdit(this, QStringLiteral("ImportHint"));
        m_importHint->setReadOnly(true);
        m_importHint->setFocusPolicy(Qt::NoFocus);
        m_importHint->setFrame(false);
    }
    if (m_kind == DocumentKind::Bill || m_kind == DocumentKind::Requisition) {
        m_billKinds = new QListWidget(this);
        m_billKinds->setObjectName(QStringLiteral("List3"));
        m_billKinds->installEventFilter(this);
        connect(m_billKinds, &QListWidget::itemActivated, this,
                [this](QListWidgetItem *item) { chooseBillKind(m_billKinds->row(item)); });
    }

    connect(m_groups, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            listGroup(m_groups->itemText(index));
    });
    connect(m_all, &QPushButton::clicked, this, &DocumentWindow::listAll);
    connect(m_next, &QPushButton::clicked, this, &DocumentWindow::findNext);
    connect(m_search, &QLineEdit::returnPressed, this, &DocumentWindow::findNext);
    connect(m_print, &QPushButton::clicked, this, &DocumentWindow::compose);
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (leave())
            close();
    });
    connect(m_list, &QListView::doubleClicked, this, [this] { openCard(false); });
    if (m_dateButton)
        connect(m_dateButton, &QPushButton::clicked, this,
                [this] { desk::openDatePrompt(this, QStringLiteral("ltowinp")); });
    m_delay->installEventFilter(this);
    m_number->installEventFilter(this);
    // The outgoing invoice and the transfer number themselves: a click (or
    // Space) on the number only switches its series.
    if (m_kind == DocumentKind::Outgoing || m_kind == DocumentKind::Transfer)
        m_number->setReadOnly(true);
}

void DocumentWindow::layOut()
{
    auto *grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(m_partyLabel, row, 0);
    grid->addWidget(m_party ? static_cast<QWidget *>(m_party) : m_sender, row, 1, 1, 3);
    grid->addWidget(m_numberLabel, row, 4);
    grid->addWidget(m_number, row, 5);
    grid->addWidget(m_dateLabel, row, 6);
    grid->addWidget(m_dateButton ? static_cast<QWidget *>(m_dateButton) : m_date, row, 7);
    ++row;
    grid->addWidget(m_basisLabel, row, 0);
    grid->addWidget(m_basis, row, 1, 1, 3);
    if (m_bothPrices)
        grid->addWidget(m_bothPrices, row, 4, 1, 4);
    if (m_billKinds) {
        m_billKinds->setMaximumHeight(fontMetrics().height() * 3);
        grid->addWidget(m_billKinds, row, 4, 1, 4);
    }
    ++row;
    grid->addWidget(m_groups, row, 0, 1, 3);
    grid->addWidget(m_all, row, 3);
    grid->addWidget(m_searchLabel, row, 4);
    grid->addWidget(m_search, row, 5);
    grid->addWidget(m_next, row, 6);
    auto *delayRow = new QHBoxLayout;
    delayRow->addWidget(m_delayLabel);
    delayRow->addWidget(m_delay);
    grid->addLayout(delayRow, row, 7);
    ++row;
    grid->addWidget(m_headings, row, 0, 1, 8);
    ++row;
    grid->addWidget(m_list, row, 0, 1, 8);
    grid->setRowStretch(row, 1);
    ++row;
    auto *totals = new QHBoxLayout;
    if (m_discount) {
        totals->addWidget(m_discountLabel);
        totals->addWidget(m_discount);
    }
    totals->addWidget(m_totalLabel);
    totals->addWidget(m_total);
    if (m_afterDiscount) {
        totals->addWidget(m_afterDiscountLabel);
        totals->addWidget(m_afterDiscount);
    }
    totals->addStretch();
    totals->addWidget(m_print);
    totals->addWidget(m_exit);
    grid->addLayout(totals, row, 0, 1, 8);
    ++row;
    auto *hints = new QHBoxLayout;
    for (QLineEdit *hint : std::as_const(m_hints))
        hints->addWidget(hint);
    if (m_importHint)
        hints->addWidget(m_importHint);
    grid->addLayout(hints, row, 0, 1, 8);

    // The width of the 86 columns, so no column is hidden.
    const int columns = QFontMetrics(m_list->font()).horizontalAdvance(QString(88, u'0'));
    m_list->setMinimumWidth(columns + 24);
    m_list->setMinimumHeight(QFontMetrics(m_list->font()).height() * 16);

    // The focus follows the window from top to bottom.
    // A bill starts with the choice of its kind.
    QList<QWidget *> order;
    if (m_billKinds)
        order << m_billKinds;
    if (m_party)
        order << m_party;
    order << m_number;
    if (m_dateButton)
        order << m_dateButton;
    order << m_basis;
    if (m_bothPrices)
        order << m_bothPrices;
    order << m_groups << m_all << m_search << m_next << m_delay << m_list;
    if (m_discount)
        order << m_discount;
    order << m_print << m_exit;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void DocumentWindow::fillCaptions()
{
    const WindowPolicy &p = policy();
    m_partyLabel->setText(tt(p.partyLabel));
    m_basisLabel->setText(tt(Text::Basis));
    m_groups->setPlaceholderText(tt(Text::ChooseGroup));
    m_all->setText(tt(Text::All));
    m_searchLabel->setText(tt(Text::Find));
    m_delayLabel->setText(tt(Text::SortDelay));
    m_numberLabel->setText(m_kind == DocumentKind::Incoming || m_kind == DocumentKind::Transfer ? tt(Text::InvoiceNumber)
                                                                                                : QStringLiteral("№"));
    m_dateLabel->setText(m_kind == DocumentKind::Incoming ? tt(Text::Date) : m_kind == DocumentKind::Transfer ? tt(Text::Dated)
                                                                                                       : QString());
    if (m_discount) {
        m_discountLabel->setText(tt(Text::Discount) + QStringLiteral("%%"));
        m_afterDiscountLabel->setText(tt(Text::WithDiscount));
    }
    m_totalLabel->setText(tt(Text::Total) + u':');
    m_print->setText(tt(Text::Document));
    m_exit->setText(tt(Text::BackToMenu));
    if (m_bothPrices)
        m_bothPrices->setText(tt(Text::FillBothPrices));
    const QStringList keys{QStringLiteral("F6 - ") + tt(Text::Edit), QStringLiteral("F7 - ") + tt(Text::New),
                           QStringLiteral("F8 - ") + tt(Text::Delete), QStringLiteral("F9 - ") + tt(Text::Replace),
                           QStringLiteral("Esc - ") + tt(Text::Exit)};
    for (int i = 0; i < m_hints.size(); ++i)
        m_hints[i]->setText(keys[i]);
    if (m_importHint)
        m_importHint->setText(QStringLiteral("F4 - из таблицы"));
    setHintsReplacing(false);

    // The column headings over the list, in the columns of the lines.
    auto cell = [](const QString &text, int width) -> QString { return text.leftJustified(width, u' ', true) + u'|'; };
    QString headings;
    if (isOutgoingLayout(m_kind)) {
        headings = QString(32, u' ') + u'|' + cell(tt(Text::Unit), 8) + cell(tt(Text::Data) + tt(Text::ByWarehouseFragment), 21) + cell(tt(Text::Data) + tt(Text::ForInvoiceFragment), 21) +
                   u'\n' + QString(32, u' ') + u'|' + QString(8, u' ') + u'|' + cell(tt(Text::Price), 10) + cell(tt(Text::Quantity), 10) +
                   cell(tt(Text::Quantity), 10) + cell(tt(Text::Price), 10);
    } else if (m_kind == DocumentKind::Incoming) {
        headings = QString(41, u' ') + u'|' + cell(tt(Text::Unit), 10) + cell(tt(Text::PurchasePriceAbbrev), 10) + cell(tt(Text::SalePriceAbbrev) + u"(1)", 10) +
                   cell(tt(Text::Quantity), 10);
    } else {
        // The sale price column follows the price list chosen before the transfer.
        headings = QString(32, u' ') + u'|' + cell(tt(Text::Unit), 8) + cell(tt(Text::PurchasePriceAbbrev), 10) +
                   cell(tt(Text::SalePriceAbbrev) + u'(' + app().session.priceList + u')', 10) + cell(tt(Text::InStock), 10) + cell(tt(Text::Hand), 10);
    }
    m_headings->setText(headings);
}

void DocumentWindow::setHintsReplacing(bool replacing)
{
    m_replacing = replacing;
    const QColor background = palette().color(QPalette::Window);
    for (int i = 0; i < m_hints.size(); ++i) {
        const bool active = replacing ? i >= 3 : i < 3;
        QPalette pal = m_hints[i]->palette();
        pal.setColor(QPalette::Base, background);
        pal.setColor(QPalette::Text, active ? QColor(Qt::black) : background);
        m_hints[i]->setPalette(pal);
        m_hints[i]->setProperty("active", active);
    }
}

QString DocumentWindow::warehousePath(const QString &file) const { return app().paths.stockFile(file); }

void DocumentWindow::reportMalformed(const std::optional<store::Malformed> &malformed)
{
    if (!malformed)
        return;
    // Written down for whoever runs the database test, as every damaged file is.
    try {
        store::logProtocol(app().paths, QString(u' ' + store::malformedMessage(*malformed)));
    } catch (const store::StoreError &) {
        // the operator is told below all the same
    }
    desk::tellOperator(ownMessage(u"Файл %1, строка %2: запись повреждена (%3). Проверьте базу данных.",
                                  u"Файл %1, рядок %2: запис пошкоджено (%3). Перевiрте базу даних.",
                                  u"Файл %1, радок %2: запiс пашкоджаны (%3). Праверце базу даных.")
                           .arg(malformed->file)
                           .arg(malformed->line)
                           .arg(malformed->what),
                       this, Icon::Critical);
}

void DocumentWindow::load()
{
    App &a = app();
    fillCaptions();
    m_entered.clear();
    m_documentDate = platform::today();
    proposeNumber();
    const QString shownWarehouse = m_kind == DocumentKind::Transfer ? m_opening.receivingFile : m_opening.warehouseFile;
    if (policy().titleText) {
        const QString blanks(policy().titleBlanks, u' ');
        const QString title = tt(*policy().titleText) + blanks + u'(' + shownWarehouse + u')';
        setWindowTitle(title.leftJustified(policy().titleWidth, u' '));
    }
    if (m_date)
        m_date->setText(store::windowDate(m_documentDate));
    if (m_dateButton)
        m_dateButton->setText(store::windowDate(m_documentDate));
    if (m_discount)
        m_discount->setText(QStringLiteral(" 0"));
    loadBoxes();
    m_model->reset({}, {});
    try {
        m_delay->setText(store::numberItem(store::readDelay(a.paths)).trimmed());
    } catch (const store::StoreError &error) {
        m_delay->setText(QStringLiteral("4"));
        desk::showFailure(error, this, Icon::Critical);
    }
    if (m_billKinds) {
        m_billKinds->clear();
        m_billKinds->addItems({tt(Text::Bill), tt(Text::GoodsRequest)});
        m_billKinds->setCurrentRow(0);
        setWindowTitle(tt(Text::Bill));
        // The kind is the first choice: it decides the prices the list shows.
        m_billKinds->show();
        m_billKinds->setFocus();
    }
    refreshGroups();
    recomputeTotals();
}

void DocumentWindow::proposeNumber()
{
    switch (m_kind) {
    case DocumentKind::Incoming:
        setDocumentNumber(DocumentNumber::of(0));
        return;
    case DocumentKind::Bill:
    case DocumentKind::Requisition:
        setDocumentNumber(DocumentNumber::asTyped(QString()));
        return;
    default:
        break;
    }
    try {
        const store::Config config = desk::readConfigForSession(app().paths, app().session);
        const store::SeriesCounter counter = store::parseSeriesCounter(config.seriesCounter);
        // By the numbering mode, the transfer as the outgoing invoice: in mode
        // "-" a main-series transfer's receiving lot could not be seen.
        setDocumentNumber(DocumentNumber::of(proposedNumber(counter, app().session.numberingMode)));
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this, Icon::Critical);
    }
}

void DocumentWindow::switchSeries()
{
    const desk::App &a = app();
    // The window's own edit state, not the shared current operation, decides.
    if (!switchesSeries(m_kind, a.session.numberingMode, !m_edit.isEmpty()))
        return;
    try {
        const store::Config config = desk::readConfigForSession(a.paths, app().session);
        const store::SeriesCounter counter = store::parseSeriesCounter(config.seriesCounter);
        setDocumentNumber(DocumentNumber::of(switchedNumber(m_documentNumber.value, counter)));
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this, Icon::Critical);
    }
}

void DocumentWindow::loadBoxes()
{
    // Without a warehouse the window has no parties and no bases.
    if (m_opening.warehouseFile.isEmpty())
        return;
    const store::Paths &paths = app().paths;
    try {
        std::optional<store::Malformed> malformed;
        m_clientsRead = store::stampOf(paths.clients());
        m_basesRead = store::stampOf(paths.bases());
        const auto clients = store::readNamedList(paths.clients(), &malformed);
        reportMalformed(malformed);
        QStringList partyLines;
        for (const store::NamedEntry &e : clients)
            partyLines << e.line;
        if (m_sender) {
            for (const store::NamedEntry &e : clients) {
                if (e.name == m_opening.warehouseFile) {
                    m_sender->setText(e.line);
                    // The whole name shows, however long (the frame and the text margins beside it).
                    const QFontMetrics metrics = m_sender->fontMetrics();
                    m_sender->setMinimumWidth(metrics.horizontalAdvance(e.line) + 2 * metrics.averageCharWidth() + 8);
                    break;
                }
            }
        } else {
            m_clients->fill(m_party, partyLines);
        }
        const auto bases = store::readNamedList(paths.bases(), &malformed);
        reportMalformed(malformed);
        QStringList basisLines;
        for (const store::NamedEntry &e : bases)
            basisLines << e.line;
        m_clients->fill(m_basis, basisLines);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this, Icon::Critical);
    }
}

void DocumentWindow::refreshGroups()
{
    QStringList groups;
    QSet<QString> seen;
    for (const store::GoodsRecord &g : std::as_const(app().goods.rows)) {
        if (!g.name.isEmpty() && !seen.contains(g.group)) {
            seen.insert(g.group);
            groups << g.group;
        }
    }
    if (policy().sortedGroups) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(groups.begin(), groups.end(), [&](const QString &a, const QString &b) { return collator.compare(a.toLower(), b.toLower()) < 0; });
    }
    const QSignalBlocker block(m_groups);
    m_groups->clear();
    m_groups->addItems(groups);
    m_groups->setCurrentIndex(m_groupListed ? int(groups.indexOf(m_listedGroup)) : -1);
}

void DocumentWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshGroups();
    QWidget::changeEvent(event);
}

void DocumentWindow::listGroup(const QString &group)
{
    // The same group again is not listed anew.
    if (m_groupListed && group == m_listedGroup)
        return;
    fillList(&group);
}

void DocumentWindow::listAll()
{
    fillList(nullptr);
    const QSignalBlocker block(m_groups);
    m_groups->setCurrentIndex(-1);
}

ListLine DocumentWindow::lineOfGoods(int row, const store::GoodsStock &here, const store::GoodsStock *receiver) const
{
    const LinePrices prices{app().session.priceList.toInt(), app().session.languageIndex,
                            m_opening.transferAtPurchase, m_opening.sendersSalePrices};
    return documents::lineOfGoods(m_kind, app().goods.rows[row], row, here, receiver, prices);
}

QVector<ListLine> DocumentWindow::gatheredGoods(const QString *group)
{
    const App &a = app();
    const QChar mode = a.session.numberingMode;
    QHash<qint64, store::GoodsStock> here, receiver;
    try {
        std::optional<store::Malformed> malformed;
        if (!m_opening.warehouseFile.isEmpty())
            here = store::stockByGoods(warehousePath(m_opening.warehouseFile), mode, &malformed);
        reportMalformed(malformed);
        if (m_kind == DocumentKind::Transfer && !m_opening.sendersSalePrices && !m_opening.receivingFile.isEmpty())
            receiver = store::stockByGoods(warehousePath(m_opening.receivingFile), mode, &malformed);
        reportMalformed(malformed);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this, Icon::Critical);
    }
    const bool onlyInStock = m_kind == DocumentKind::Transfer ||
                             (m_kind == DocumentKind::Outgoing && m_edit.isEmpty());
    // An incoming invoice pads the units of the listed goods in GoodsTable
    // itself, to 10 characters: the card writes the catalogue from there.
    if (m_kind == DocumentKind::Incoming) {
        for (store::GoodsRecord &g : app().goods.rows)
            if (!g.name.isEmpty() && (!group || g.group == *group) && g.unit.size() < 10)
                g.unit = g.unit.leftJustified(10, u' ');
    }
    const store::GoodsStock none;
    QVector<ListLine> lines;
    for (int row = 0; row < a.goods.rows.size(); ++row) {
        const store::GoodsRecord &g = a.goods.rows[row];
        if (g.name.isEmpty() || m_entered.value(g.code) != 0 || (group && g.group != *group))
            continue;
        const auto found = here.constFind(g.code);
        const store::GoodsStock &values = found == here.constEnd() ? none : found.value();
        if (onlyInStock && !(values.quantity > 0))
            continue;
        const auto other = receiver.constFind(g.code);
        lines.append(lineOfGoods(row, values, other == receiver.constEnd() ? nullptr : &other.value()));
    }
    return lines;
}

void DocumentWindow::fillList(const QString *group)
{
    if (app().goods.rows.isEmpty())
        return;
    QVector<ListLine> chosen;
    if (m_kind == DocumentKind::Bill || m_kind == DocumentKind::Requisition)
        chosen = m_model->chosenLines();
    else
        chosen = m_model->linesWithQuantity();
    m_model->reset(gatheredGoods(group), chosen);
    m_groupListed = group != nullptr;
    m_listedGroup = group ? *group : QString();
    m_list->setFocus();
    recomputeTotals();
}

int DocumentWindow::selectedRow() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() && m_list->selectionModel()->isSelected(current) ? current.row() : -1;
}

void DocumentWindow::selectRow(int row)
{
    if (row < 0 || row >= m_model->count()) {
        m_list->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(index);
}

void DocumentWindow::recomputeTotals()
{
    const int lang = app().session.languageIndex;
    // The running sum is rounded to the money format after every line.
    store::Money total;
    for (int row = 0; row < m_model->count(); ++row) {
        const ListEntry &e = m_model->entry(row);
        if (e.separator)
            continue;
        total += store::amountOf(e.line.values.quantity, e.line.values.price);
        if (lang == 2)
            total = store::Money::fromValue(store::roundMoney(total.value(), lang));
    }
    m_total->setText(store::formatMoney(total, lang));
    // After the discount: what the document prints and posts, the sum of its rows.
    if (m_afterDiscount)
        m_afterDiscount->setText(store::formatMoney(documentSums(document(), app().goods).total, lang));
}

void DocumentWindow::discountLeft()
{
    bool wellFormed = false;
    QString text = m_discount->text();
    text.replace(u',', u'.');
    const double value = text.trimmed().isEmpty() ? 0 : store::parseNumber(text, &wellFormed);
    if (!text.trimmed().isEmpty() && (!wellFormed || value < 0 || value > 100)) {
        desk::tellOperator(ownMessage(u"Скидка указывается числом от 0 до 100.",
                                      u"Знижка вказується числом вiд 0 до 100.",
                                      u"Зніжка пазначаецца лікам ад 0 да 100."),
                           this, Icon::Critical);
        m_discount->setText(QStringLiteral(" 0"));
    } else {
        m_discount->setText(withLeadingBlank(text.trimmed().isEmpty() ? QStringLiteral("0") : text));
    }
    recomputeTotals();
}

void DocumentWindow::saveDelay()
{
    if (!policy().savesDelay)
        return;
    bool wellFormed = false;
    const double delay = store::parseNumber(m_delay->text(), &wellFormed);
    if (!wellFormed || delay < 0) {
        desk::tellOperator(ownMessage(u"Задержка указывается числом секунд.", u"Затримка вказується числом секунд.",
                                      u"Затрымка пазначаецца лікам секунд."),
                           this, Icon::Critical);
        m_delay->setText(QStringLiteral("4"));
        return;
    }
    try {
        store::writeDelay(app().paths, m_delay->text().trimmed());
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this, Icon::Critical);
    }
}

void DocumentWindow::typeAhead(const QString &key)
{
    if (key.isEmpty())
        return;
    const std::optional<QChar> c = typeAheadKey(key.at(0), policy().cyrillicSearch);
    if (!c)
        return;
    m_searchTimer.start(int(store::parseNumber(m_delay->text()) * 1000));
    m_searchText += *c;
    selectRow(0);
    const int match = typeAheadMatch(m_model->texts(), m_searchText);
    if (match >= 0)
        selectRow(match);
}

void DocumentWindow::findNext()
{
    const int match = nextContaining(m_model->texts(), selectedRow(), m_search->text());
    if (match >= 0)
        selectRow(match);
    m_list->setFocus();
}

catalogue::CardLine DocumentWindow::cardLineOf(int row) const
{
    catalogue::CardLine c;
    if (row < 0 || row >= m_model->count() || m_model->entry(row).separator)
        return c;
    const ListLine &l = m_model->entry(row).line;
    c.empty = false;
    c.name = l.name;
    c.code = l.values.code;
    c.goodsRow = l.goodsRow;
    c.group = l.group;
    c.purchase = isOutgoingLayout(m_kind) ? l.values.purchase : l.values.price;
    c.prices = {l.values.price1, l.values.price2, l.values.price3};
    if (m_kind == DocumentKind::Requisition)
        c.prices = {l.values.purchase, l.values.purchase, l.values.purchase};
    c.quantity = l.values.quantity;
    c.price = l.values.price;
    c.available = l.values.stock;
    c.oldReceived = l.values.oldReceived;
    c.oldRemaining = l.values.oldRemaining;
    return c;
}

void DocumentWindow::openCard(bool newGoods)
{
    int row = selectedRow();
    if (row < 0) {
        // The outgoing invoice needs a line; the receipt starts from the separator.
        if (m_kind == DocumentKind::Outgoing)
            return;
        row = m_kind == DocumentKind::Incoming ? m_model->separatorRow() : 0;
        selectRow(row);
    }
    if (!newGoods)
        m_changed = true;
    m_cardRow = row;
    catalogue::CardOpening o;
    o.mode = catalogue::cardModeOf(app().session.operation);
    o.newGoods = newGoods;
    o.line = cardLineOf(row);
    for (int i = 0; i < m_groups->count(); ++i)
        o.groups << m_groups->itemText(i);
    o.warehouseFile = m_kind == DocumentKind::Transfer && !m_opening.sendersSalePrices ? m_opening.receivingFile
                                                                                         : m_opening.warehouseFile;
    o.requisition = m_kind == DocumentKind::Requisition;
    o.editingReceipt = m_incomingEdit;
    QPointer<DocumentWindow> self(this);
    o.handBack = [self](const catalogue::CardResult &result) {
        if (self)
            self->takeCardLine(result);
    };
    m_card = catalogue::showGoodsCard(o);
}

CardLineAnswer DocumentWindow::askCardLineQuestion(CardLineQuestion question, const catalogue::CardResult &r,
                                                   const CardLineInput &in)
{
    if (question == CardLineQuestion::None)
        return CardLineAnswer::Yes;
    platform::Message m;
    m.title = tt(Text::AdditionalQuestion);
    if (question == CardLineQuestion::PriceChanged) {
        m.text = tt(m_kind == DocumentKind::Transfer ? Text::AlreadyListedAddAtOtherPriceTransfer
                                                     : Text::AlreadyListedAddAtOtherPrice)
                 + u' ' + r.name;
    } else {
        const QString shownQuantity = m_kind == DocumentKind::Bill || m_kind == DocumentKind::Requisition
                                          ? store::decimalText(in.entered)
                                          : quantityText(in.entered);
        m.text = tt(Text::QuantityGivenBefore) + quantityText(in.lineQuantity) + u'\n' + tt(Text::AddNewQuantity) + u" ("
                 + shownQuantity + u')';
    }
    m.buttons = platform::Buttons::YesNoCancel;
    m.defaultButton = platform::Answer::Yes;
    m.systemModal = true;
    switch (platform::ask(m, this)) {
    case platform::Answer::Yes:
        return CardLineAnswer::Yes;
    case platform::Answer::No:
        return CardLineAnswer::No;
    default:
        return CardLineAnswer::Cancel;
    }
}

void DocumentWindow::takeCardLine(const catalogue::CardResult &r)
{
    const int lang = app().session.languageIndex;
    const bool outgoing = isOutgoingLayout(m_kind);
    const int row = m_cardRow;
    const bool lineChosen = row >= 0 && row < m_model->count() && !m_model->entry(row).separator;
    const ListLine old = lineChosen ? m_model->entry(row).line : ListLine();
    m_entered[r.code] = r.quantity;
    CardLineInput in;
    in.entered = r.quantity;
    in.newPrice = outgoing ? r.prices[r.priceList - 1] : r.purchase;
    in.lineQuantity = old.values.quantity;
    in.linePrice = old.values.price;
    // The quantities every line of this goods already takes.
    store::Quantity taken;
    for (int i = 0; i < m_model->count(); ++i) {
        const ListEntry &e = m_model->entry(i);
        if (!e.separator && e.line.values.code == r.code)
            taken += store::Quantity::fromValue(e.line.values.quantity);
    }
    in.goodsTaken = taken.value();
    in.available = old.values.stock;
    in.stockCapped = m_kind == DocumentKind::Outgoing || m_kind == DocumentKind::Transfer;
    in.newReceipt = m_kind == DocumentKind::Incoming && r.newGoods;
    in.lineChosen = lineChosen;
    in.lineEmpty = outgoing ? old.values.quantity == 0 && old.values.price == 0 : old.values.quantity == 0;
    const CardLineOutcome merged = mergeCardLine(in, askCardLineQuestion(cardLineQuestion(in), r, in));
    if (!merged.changes)
        return;
    if (merged.dropsChosen) {
        m_model->removeAt(row);
        recomputeTotals();
        return;
    }
    if (merged.capped)
        desk::tellOperator(tt(Text::TransferExceedsStock) + u" (" + quantityText(merged.quantity) + u')', this);
    const double quantity = merged.quantity;
    const bool removeOld = merged.replacesChosen;
    // The new line, from the card's values; Ltowout and scet keep the old line's stock columns.
    ListLine line = old;
    line.name = r.name;
    line.group = r.group;
    line.goodsRow = r.goodsRow;
    line.values.code = r.code;
    line.values.unit = r.unit;
    line.values.quantity = quantity;
    line.values.purchase = r.purchase;
    line.values.price1 = r.prices[0];
    line.values.price2 = r.prices[1];
    line.values.price3 = r.prices[2];
    line.values.price = outgoing ? store::roundMoney(r.prices[r.priceList - 1], lang) : r.purchase;
    if (!lineChosen) {
        line.values.stock = 0;
        line.shownPrice = 0;
    }
    if (removeOld && lineChosen)
        m_model->removeAt(row);
    m_model->append(line);
    m_changed = true;
    selectRow(std::min(row, m_model->count() - 1));
    recomputeTotals();
}

void DocumentWindow::deleteSelectedGoods()
{
    const int row = selectedRow();
    if (row < 0 || m_replacing || m_model->entry(row).separator)
        return;
    App &a = app();
    const ListLine line = m_model->entry(row).line;
    const qint64 code = line.values.code;
    try {
        if (!store::codeInUse(a.paths, store::CodeKind::Goods, code)) {
            if (store::deleteCodeEntry(a.paths, store::CodeKind::Goods, code, policy().objectName + u"F8"))
                a.goods.clear(code);
            m_model->removeAt(row);
            selectRow(std::min(row, m_model->count() - 1));
            return;
        }
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this, Icon::Critical);
        return;
    }
    platform::beep();
    platform::Message m;
    m.title = tt(Text::Attention);
    const bool incoming = m_kind == DocumentKind::Incoming;
    m.text = tt(Text::Name) + (incoming ? QStringLiteral(" : ") : QString()) + u"\n\n" + line.name + u"\n\n" + tt(Text::InUse) +
             tt(Text::CannotDeleteCanReplace) + u"\n\n" + tt(incoming ? Text::ChooseOkToFindReplacement : Text::ChooseOkToProceed);
    m.buttons = platform::Buttons::OkCancel;
    if (platform::ask(m, this) != platform::Answer::Ok)
        return;
    m_replaceCode = code;
    setHintsReplacing(true);
    m_model->setMarked(row, true);
}

void DocumentWindow::replaceMarkedGoods()
{
    if (!m_replacing || m_replaceCode == 0)
        return;
    const int row = selectedRow();
    // The replacement must be another goods of the list: not the marked line,
    // not the separator, not a line of the same code.
    if (row < 0 || m_model->entry(row).separator || m_model->entry(row).marked ||
        m_model->entry(row).line.values.code == m_replaceCode || m_model->entry(row).line.values.code <= 0) {
        platform::beep();
        desk::tellOperator(ownMessage(u"Выберите в списке другой товар, которым заменить отмеченный.",
                                      u"Виберiть у списку iнший товар, яким замiнити позначений.",
                                      u"Выберыце ў спісе іншы тавар, якім замяніць адзначаны."),
                           this, Icon::Critical);
        return;
    }
    int markedRow = -1;
    for (int i = 0; i < m_model->count(); ++i) {
        if (m_model->entry(i).marked)
            markedRow = i;
    }
    App &a = app();
    const store::GoodsRecord *old = a.goods.find(m_replaceCode);
    const QString oldName = markedRow >= 0 ? m_model->entry(markedRow).line.name : old ? old->name : QString();
    ListLine replacement = m_model->entry(row).line;
    platform::Message m;
    m.title = tt(Text::Attention);
    m.text = tt(Text::Deleting) + u'\n' + oldName + u"\n\n" + tt(Text::WritingInstead) + u'\n' + replacement.name + u"\n\n" + tt(Text::ChooseOkToProceed);
    m.buttons = platform::Buttons::OkCancel;
    if (platform::ask(m, this) != platform::Answer::Ok) {
        cancelReplacement();
        return;
    }
    try {
        store::replaceCode(a.paths, store::CodeKind::Goods, m_replaceCode, replacement.values.code,
                           policy().objectName + u"F9");
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this, Icon::Critical);
        cancelReplacement();
        return;
    }
    a.goods.clear(m_replaceCode);
    const double markedStock = markedRow >= 0 ? m_model->entry(markedRow).line.values.stock : 0;
    if (markedRow >= 0)
        m_model->removeAt(markedRow);
    if (m_kind != DocumentKind::Incoming) {
        int current = -1;
        for (int i = 0; i < m_model->count(); ++i) {
            if (!m_model->entry(i).separator && m_model->entry(i).line.values.code == replacement.values.code &&
                m_model->entry(i).line.values.quantity == 0)
                current = i;
        }
        if (current >= 0 && current < m_model->separatorRow()) {
            replacement = m_model->entry(current).line;
            replacement.values.stock += markedStock;
            m_model->removeAt(current);
            m_model->insertSorted(replacement);
        }
    }
    m_replaceCode = 0;
    setHintsReplacing(false);
    selectRow(std::min(row, m_model->count() - 1));
}

void DocumentWindow::cancelReplacement()
{
    if (!m_replacing)
        return;
    for (int i = 0; i < m_model->count(); ++i) {
        if (m_model->entry(i).marked)
            m_model->setMarked(i, false);
    }
    m_clients->cancelMarks();
    m_replaceCode = 0;
    setHintsReplacing(false);
    m_list->setFocus();
}

void DocumentWindow::compose()
{
    recomputeTotals();
    bool anything = false;
    for (const ListLine &l : m_model->chosenLines())
        anything = anything || l.values.quantity > 0;
    if (!anything) {
        desk::tellOperator(tt(Text::NothingChosen), this, Icon::Critical);
        return;
    }
    const QString party = m_party ? m_party->currentText() : m_sender->text();
    if (party.trimmed().isEmpty() || m_basis->currentText().trimmed().isEmpty()) {
        desk::tellOperator(tt(Text::NoClientOrBasis), this, Icon::Critical);
        return;
    }
    if (m_opening.warehouseFile.isEmpty())
        return;
    const DocumentHook hook = hooks().value(windowSlot(m_kind));
    if (hook)
        hook(*this, document());
}

Document DocumentWindow::document() const
{
    const App &a = app();
    Document d;
    d.kind = m_kind;
    d.firmName = a.session.firmName;
    d.language = a.session.languageIndex;
    d.warehouseFile = m_opening.warehouseFile;
    d.receivingFile = m_opening.receivingFile;
    d.partyEntry = m_party ? m_party->currentText() : m_sender->text();
    d.basisEntry = m_basis->currentText();
    d.number = documentNumber();
    d.date = m_dateButton ? store::parseFileDate(store::windowToFile(m_dateButton->text())) : m_documentDate;
    if (m_discount)
        d.discount = store::parseNumber(m_discount->text());
    d.priceList = a.session.priceList.toInt();
    d.editing = !m_edit.isEmpty() || m_incomingEdit;
    d.incomingPrices = m_bothPrices && m_bothPrices->isChecked() ? IncomingPrices::Both : IncomingPrices::Purchase;
    for (const ListLine &l : m_model->sortedChosenLines())
        d.lines.append(l.values);
    d.clientsRead = m_clientsRead;
    d.basesRead = m_basesRead;
    return d;
}

void DocumentWindow::reloadLists()
{
    App &a = app();
    try {
        std::optional<store::Malformed> malformed;
        const qint64 maxCode = a.goods.maxCode;
        a.goods = store::loadGoodsTable(a.paths.catalogue(), &malformed);
        a.goods.maxCode = std::max(a.goods.maxCode, maxCode);
        reportMalformed(malformed);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this, Icon::Critical);
    }
    m_entered.clear();
    m_changed = false;
    m_model->reset({}, {});
    m_groupListed = false;
    m_listedGroup.clear();
    loadBoxes();
    refreshGroups();
    recomputeTotals();
}

bool DocumentWindow::leave()
{
    if (m_changed && !m_closingBySystem) {
        platform::Message m;
        m.title = tt(Text::DataMayBeLost);
        m.text = tt(Text::InvoiceNotSavedContinue);
        m.buttons = platform::Buttons::OkCancel;
        m.icon = platform::Icon::Warning;
        if (platform::ask(m, this) == platform::Answer::Ok)
            return false;
    }
    m_changed = false;
    try {
        // An edit left without posting: the files go back as they were before it.
        if (!m_edit.isEmpty() || m_incomingEdit) {
            m_edit = EditedInvoice();
            m_incomingEdit = false;
            store::leaveEdit(app().paths, m_opening.warehouseFile);
        }
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this, Icon::Critical);
    }
    const desk::Operation operation = app().session.operation;
    if (operation == policy().operation || operation == desk::Operation::EditOutgoing)
        app().session.operation = desk::Operation::None;
    return true;
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    if (m_changed && !leave()) {
        event->ignore();
        return;
    }
    const desk::Operation operation = app().session.operation;
    if (operation == policy().operation || operation == desk::Operation::EditOutgoing)
        app().session.operation = desk::Operation::None;
    if (m_card)
        m_card->close();
    if (m_kind == DocumentKind::Transfer)
        catalogue::closePriceChoice();
    // The lots a transfer appended take their place by date in the receiving warehouse.
    if (m_kind == DocumentKind::Transfer && !m_closingAfterPosting && !m_opening.receivingFile.isEmpty() &&
        QFileInfo::exists(warehousePath(m_opening.receivingFile))) {
        try {
            store::sortStockFile(app().paths, m_opening.receivingFile);
        } catch (const store::StoreError &error) {
            desk::showFailure(error, this, Icon::Critical);
        }
    }
    event->accept();
}

void DocumentWindow::setDocumentNumber(const DocumentNumber &number)
{
    m_documentNumber = number;
    m_number->setText(number.shown());
}

DocumentNumber DocumentWindow::documentNumber() const
{
    switch (m_kind) {
    case DocumentKind::Incoming:
        return DocumentNumber::of(numberOfBox(m_number->text())); // typed by the operator
    case DocumentKind::Bill:
    case DocumentKind::Requisition:
        return DocumentNumber::asTyped(m_number->text());
    default:
        return m_documentNumber;
    }
}

void DocumentWindow::setDocumentDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_documentDate = date;
    if (m_date)
        m_date->setText(store::windowDate(date));
    if (m_dateButton)
        m_dateButton->setText(store::windowDate(date));
}

void DocumentWindow::chooseEntries(qint64 partyCode, qint64 basisCode)
{
    for (QComboBox *box : {m_party, m_basis}) {
        if (!box)
            continue;
        const qint64 code = box == m_party ? partyCode : basisCode;
        for (int i = 0; i < box->count(); ++i) {
            if (store::entryCode(box->itemText(i)) == code) {
                box->setCurrentIndex(i);
                box->setEditText(box->itemText(i));
            }
        }
    }
}

ListLine DocumentWindow::goodsLine(qint64 code) const
{
    const desk::App &a = app();
    store::GoodsStock values;
    try {
        if (!m_opening.warehouseFile.isEmpty())
            values = store::stockByGoods(warehousePath(m_opening.warehouseFile), a.session.numberingMode).value(code);
    } catch (const store::StoreError &) {
        // A stock file that cannot be read shows no stock; the posting reads it again.
    }
    const auto row = a.goods.rowOfCode.constFind(code);
    if (row == a.goods.rowOfCode.constEnd()) {
        ListLine unknown;
        unknown.values.code = code;
        return unknown;
    }
    return lineOfGoods(row.value(), values, nullptr);
}

void DocumentWindow::addChosenLine(const ListLine &line)
{
    m_entered[line.values.code] = 1;
    m_model->append(line);
}

void DocumentWindow::chooseBillKind(int kind)
{
    if (!m_billKinds || kind < 0 || kind > 1)
        return;
    m_billKind = kind;
    m_kind = kind == 0 ? DocumentKind::Bill : DocumentKind::Requisition;
    m_model->setKind(m_kind);
    const QString title = tt(kind == 0 ? Text::Bill : Text::GoodsRequest) + u"   (" + m_opening.warehouseFile + u')';
    setWindowTitle(title.leftJustified(100, u' '));
    m_billKinds->hide();
    if (m_party)
        m_party->setFocus();
}

bool DocumentWindow::listKey(QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F6:
        // The line with the focus frame is the one the operator means.
        if (const QModelIndex current = m_list->currentIndex(); current.isValid() && selectedRow() < 0)
            selectRow(current.row());
        openCard(false);
        return true;
    case Qt::Key_F7:
        if (policy().newGoodsKey && !m_replacing)
            openCard(true);
        return true;
    case Qt::Key_F8:
    case Qt::Key_Delete:
        deleteSelectedGoods();
        return true;
    case Qt::Key_F9:
        replaceMarkedGoods();
        return true;
    case Qt::Key_F4:
        if (m_kind == DocumentKind::Incoming && !m_replacing)
            importTable(*this);
        return true;
    case Qt::Key_Escape:
        cancelReplacement();
        return true;
    default:
        break;
    }
    if (!key->text().isEmpty() && key->modifiers().testFlag(Qt::ControlModifier) == false &&
        key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && !key->text().at(0).isSpace()) {
        typeAhead(key->text());
        return true;
    }
    return false;
}

bool DocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    const auto *key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    if (watched == m_list) {
        if (key)
            return listKey(const_cast<QKeyEvent *>(key));
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_replacing &&
                !m_clients->boxReplacing())
                cancelReplacement();
        }
    } else if (watched == m_number && m_number->isReadOnly()) {
        if (event->type() == QEvent::MouseButtonPress || (key && key->key() == Qt::Key_Space)) {
            switchSeries();
            return true;
        }
    } else if (watched == m_discount || watched == m_number) {
        auto *edit = static_cast<QLineEdit *>(watched);
        if (key && isEnter(key)) {
            if (watched == m_discount) {
                discountLeft();
                m_list->setFocus();
            }
            return true;
        }
        if (key)
            platform::replaceShownValue(*edit, *key);
        if (event->type() == QEvent::FocusOut && watched == m_discount)
            discountLeft();
        if (event->type() == QEvent::FocusOut && watched == m_number && m_kind == DocumentKind::Incoming)
            m_number->setText(withLeadingBlank(m_number->text()));
    } else if (watched == m_delay) {
        if (event->type() == QEvent::FocusOut)
            saveDelay();
    } else if (watched == m_billKinds) {
        if (key && isEnter(key)) {
            chooseBillKind(m_billKinds->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

DocumentWindow *openWindow(DocumentKind kind) { return windows().value(windowSlot(kind)).data(); }

DocumentWindow *openDocument(DocumentKind kind, const Opening &opening, desk::Operation operation)
{
    if (DocumentWindow *open = openWindow(kind)) {
        open->setChangesPending(false);
        open->close();
        delete open;
    }
    app().session.operation = operation == desk::Operation::None ? policyOf(kind).operation : operation;
    auto *window = new DocumentWindow(kind, opening);
    windows()[windowSlot(kind)] = window;
    window->load();
    window->show();
    return window;
}

} // namespace documents
