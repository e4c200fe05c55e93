#include "catalogue/Ftowarinp.h"

#include "catalogue/Calc.h"
#include "catalogue/cardvalues.h"
#include "desk/app.h"
#include "desk/failure.h"
#include "desk/setupdata.h"
#include "desk/texttable.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/numbers.h"
#include "store/stock.h"

#include "platform/help.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/widgets.h"

#include <QButtonGroup>
#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using desk::Text;

namespace catalogue {
namespace {

using desk::app;
using desk::tt;

QPointer<Ftowarinp> &cardInstance()
{
    static QPointer<Ftowarinp> card;
    return card;
}

// The catalogue fields in the order their initial values are kept.
enum Field { Name, Date, Maker, Ak, Nds, Weight, Customs, Unit, Group, PerPackage, FieldCount };

QStringList sortedDistinct(const QStringList &values)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &v : values) {
        if (!v.trimmed().isEmpty() && !seen.contains(v)) {
            seen.insert(v);
            out << v;
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(out.begin(), out.end(), [&](const QString &a, const QString &b) { return collator.compare(a.toLower(), b.toLower()) < 0; });
    return out;
}

double number(const QLineEdit *field) { return store::parseNumber(field->text()); }

} // namespace

QString ownMessage(QStringView russian, QStringView ukrainian, QStringView belarusian)
{
    return desk::ownText(app().session.languageIndex, russian, ukrainian, belarusian);
}

Ftowarinp::Ftowarinp(const CardOpening &opening, QWidget *parent) : QWidget(parent), m_opening(opening)
{
    setObjectName(QStringLiteral("Ftowarinp"));
    desk::addHelpKey(this, platform::help::kGoodsCard);
    setAttribute(Qt::WA_DeleteOnClose);
    // The document waits for its line: nothing else is worked on meanwhile.
    setWindowModality(Qt::ApplicationModal);
    buildControls();
    fill();
}

void Ftowarinp::buildControls()
{
    setWindowTitle(tt(Text::GoodsDetails));
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->installEventFilter(this);
        return e;
    };
    m_name = edit("Text1");
    m_codeField = edit("Text26");
    m_codeField->setReadOnly(true);
    m_codeField->setFocusPolicy(Qt::NoFocus);
    m_dateButton = new QPushButton(this);
    m_dateButton->setObjectName(QStringLiteral("Command4"));
    m_dateButton->installEventFilter(this);
    m_maker = new QComboBox(this);
    m_maker->setObjectName(QStringLiteral("Combo2"));
    m_maker->setEditable(true);
    m_maker->setInsertPolicy(QComboBox::NoInsert);
    m_maker->installEventFilter(this);
    m_excise = edit("Text24");
    m_vat = edit("Text20");
    m_weight = edit("Text16");
    m_customs = edit("Text18");
    m_unit = edit("Text23");
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("Combo1"));
    m_group->setEditable(true);
    m_group->setInsertPolicy(QComboBox::NoInsert);
    m_group->installEventFilter(this);
    m_perPackage = edit("Text6");
    m_purchase = edit("Text3");
    m_calculatorButton = new QPushButton(QStringLiteral("%%%"), this);
    m_calculatorButton->setObjectName(QStringLiteral("Command3"));
    m_calculatorButton->installEventFilter(this);
    m_priceLists = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        m_prices[k] = edit(qPrintable(u"Text4(" + QString::number(k) + u')'));
        m_priceListOptions[k] = new QRadioButton(QString::number(k + 1), this);
        m_priceListOptions[k]->setObjectName(u"Option1(" + QString::number(k) + u')');
        // The price list is chosen from the keyboard too: Tab, then an arrow or Space.
        m_priceListOptions[k]->setFocusPolicy(Qt::StrongFocus);
        m_priceLists->addButton(m_priceListOptions[k], k);
    }
    connect(m_priceLists, &QButtonGroup::idClicked, this, &Ftowarinp::choosePriceList);
    m_quantity = edit("Text5");
    m_available = edit("Text2");
    m_available->hide();
    m_available->setFocusPolicy(Qt::NoFocus);
    m_enterButton = new QPushButton(tt(Text::Enter) + u" (Enter)", this);
    m_enterButton->setObjectName(QStringLiteral("Command1"));
    m_enterButton->setDefault(true);
    m_cancelButton = new QPushButton(tt(Text::Cancel) + u" (Esc)", this);
    m_cancelButton->setObjectName(QStringLiteral("Command2"));
    connect(m_enterButton, &QPushButton::clicked, this, &Ftowarinp::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_dateButton, &QPushButton::clicked, this, &Ftowarinp::openDateDialog);
    connect(m_calculatorButton, &QPushButton::clicked, this, &Ftowarinp::openCalculator);

    auto *grid = new QGridLayout(this);
    auto put = [&](int row, int col, Text label, QWidget *w, int span = 1) {
        grid->addWidget(new QLabel(tt(label), this), row, col);
        grid->addWidget(w, row, col + 1, 1, span);
    };
    put(0, 0, Text::Name, m_name, 5);
    grid->addWidget(new QLabel(tt(Text::Code) + tt(Text::GoodsFragment), this), 1, 0);
    grid->addWidget(m_codeField, 1, 1);
    grid->addWidget(new QLabel(tt(Text::Term) + tt(Text::StorageFragment), this), 1, 2);
    grid->addWidget(m_dateButton, 1, 3);
    put(2, 0, Text::Manufacturer, m_maker, 1);
    put(2, 2, Text::Excise, m_excise);
    put(2, 4, Text::Vat, m_vat);
    put(3, 0, Text::WeightKg, m_weight);
    put(3, 2, Text::Group, m_group, 3);
    put(4, 0, Text::CustomsDeclarationNumber, m_customs);
    put(4, 2, Text::Unit, m_unit);
    put(4, 4, Text::InPackage, m_perPackage);
    put(5, 0, Text::PurchasePriceShort, m_purchase);
    grid->addWidget(new QLabel(tt(Text::Markup), this), 5, 2);
    grid->addWidget(m_calculatorButton, 5, 3);
    grid->addWidget(new QLabel(tt(Text::SalePriceCaption), this), 6, 0);
    for (int k = 0; k < 3; ++k) {
        grid->addWidget(m_priceListOptions[k], 7, 2 * k);
        grid->addWidget(m_prices[k], 7, 2 * k + 1);
    }
    put(8, 0, Text::Quantity, m_quantity);
    grid->addWidget(m_enterButton, 9, 2, 1, 2);
    grid->addWidget(m_cancelButton, 9, 4, 1, 2);

    // Tab follows the card's layout.
    const QList<QWidget *> order{m_name, m_dateButton, m_maker, m_excise, m_vat, m_weight, m_group, m_customs,
                                 m_unit, m_perPackage, m_purchase, m_calculatorButton, m_priceListOptions[0],
                                 m_priceListOptions[1], m_priceListOptions[2], m_prices[0], m_prices[1], m_prices[2],
                                 m_quantity, m_enterButton, m_cancelButton};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Ftowarinp::fill()
{
    const desk::App &a = app();
    const int lang = a.session.languageIndex;
    const CardMode mode = m_opening.mode;
    const bool access = a.session.hasAccess();
    m_group->addItems(sortedDistinct(m_opening.groups));
    QStringList makers;
    for (const store::GoodsRecord &g : a.goods.rows)
        makers << g.maker;
    m_maker->addItems(sortedDistinct(makers));

    // An empty card: a new goods.
    m_codeField->setText(QStringLiteral("0"));
    m_dateButton->setText(store::kEmptyDate);
    for (QLineEdit *e : {m_excise, m_vat, m_weight, m_perPackage, m_purchase})
        e->setText(QStringLiteral("0"));
    for (QLineEdit *e : m_prices)
        e->setText(QStringLiteral("0"));
    m_unit->setText(tt(Text::Pieces));
    m_group->setEditText(QStringLiteral("Без группы"));
    m_maker->setEditText(QString());
    const CardLine &line = m_opening.line;
    if (!line.empty) {
        const bool sale = mode == CardMode::Bill || isOutgoingMode(mode);
        m_purchase->setText(sale && !access ? store::formatMoney(0, lang) : store::formatMoney(line.purchase, lang));
        for (int k = 0; k < 3; ++k)
            m_prices[k]->setText(store::trimTrailingPoint(store::formatMoney(line.prices[k], lang)));
        if (mode == CardMode::Incoming) {
            m_quantity->clear();
        } else {
            m_quantity->setText(store::trimTrailingPoint(store::formatPattern(line.available, u"#0.###")));
            m_available->setText(m_quantity->text());
        }
        m_group->setEditText(line.group);
        const store::GoodsRecord *g = line.goodsRow >= 0 && line.goodsRow < a.goods.rows.size() &&
                                              a.goods.rows[line.goodsRow].code == line.code
                                          ? &a.goods.rows[line.goodsRow]
                                          : a.goods.find(line.code);
        if (g) {
            m_code = g->code;
            m_row = int(g - a.goods.rows.data());
            m_name->setText(g->name);
            m_codeField->setText(QString::number(g->code));
            m_dateButton->setText(store::fileToWindow(g->date));
            m_maker->setEditText(g->maker);
            m_excise->setText(store::numberItem(g->ak));
            m_vat->setText(store::numberItem(g->nds));
            m_weight->setText(store::numberItem(g->weight));
            m_customs->setText(g->customs);
            m_unit->setText(g->unit);
            m_group->setEditText(g->group);
            m_perPackage->setText(store::numberItem(g->perPackage));
        } else {
            m_name->setText(line.name);
        }
        if (m_opening.newGoods) {
            // F7: the name alone starts a new goods.
            m_code = 0;
            m_row = -1;
            m_codeField->clear();
            for (QLineEdit *e : {m_purchase, m_perPackage, m_excise, m_vat, m_weight})
                e->setText(QStringLiteral("0"));
            for (QLineEdit *e : m_prices)
                e->setText(QStringLiteral("0"));
            m_maker->setEditText(QString());
            m_customs->clear();
            m_unit->setText(tt(Text::Pieces) + u' ');
        }
    }
    if (m_dateButton->text().isEmpty())
        m_dateButton->setText(store::kEmptyDate);
    for (QLineEdit *e : {m_name, m_excise, m_vat, m_weight, m_customs, m_unit, m_perPackage, m_purchase, m_quantity,
                         m_prices[0], m_prices[1], m_prices[2]})
        e->setText(shown(e->text()));
    m_initial = QStringList(FieldCount);
    m_initial[Name] = m_name->text();
    m_initial[Date] = m_dateButton->text();
    m_initial[Maker] = m_maker->currentText();
    m_initial[Ak] = m_excise->text();
    m_initial[Nds] = m_vat->text();
    m_initial[Weight] = m_weight->text();
    m_initial[Customs] = m_customs->text();
    m_initial[Unit] = m_unit->text();
    m_initial[Group] = m_group->currentText();
    m_initial[PerPackage] = m_perPackage->text();

    const int priceList = std::clamp(a.session.priceList.toInt(), 1, 3);
    m_priceListOptions[priceList - 1]->setChecked(true);
    paintPriceFields();
    // Focus rules: what a mode must not change cannot be focused.
    const bool outgoing = isOutgoingMode(mode) || mode == CardMode::Bill;
    if (outgoing) {
        m_purchase->setFocusPolicy(Qt::NoFocus);
        for (int k = 0; k < 3; ++k)
            m_prices[k]->setFocusPolicy(k == priceList - 1 ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (mode == CardMode::Transfer && !a.session.hasAccess()) {
        m_purchase->setFocusPolicy(Qt::NoFocus);
        for (QLineEdit *e : m_prices)
            e->setFocusPolicy(Qt::NoFocus);
    }
    if (mode == CardMode::Repricing) {
        m_purchase->setFocusPolicy(Qt::NoFocus);
        m_quantity->setFocusPolicy(Qt::NoFocus);
    }
    // The markup calculator is not for a sale or a repricing: its button is no stop there.
    if (isOutgoingMode(mode) || mode == CardMode::Repricing)
        m_calculatorButton->setFocusPolicy(Qt::NoFocus);
}

void Ftowarinp::paintPriceFields()
{
    const bool outgoing = isOutgoingMode(m_opening.mode) || m_opening.mode == CardMode::Bill;
    for (int k = 0; k < 3; ++k) {
        QPalette pal = m_prices[k]->palette();
        const bool current = m_priceListOptions[k]->isChecked();
        pal.setColor(QPalette::Base, current ? palette().color(QPalette::Window) : palette().color(QPalette::Base));
        m_prices[k]->setPalette(pal);
        if (outgoing)
            m_prices[k]->setFocusPolicy(current ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void Ftowarinp::choosePriceList(int k)
{
    app().session.priceList = QString::number(k + 1);
    m_priceListOptions[k]->setChecked(true);
    paintPriceFields();
}

bool Ftowarinp::refuse(QLineEdit *field, const QString &text)
{
    desk::tellOperator(text, this, platform::Icon::Critical);
    field->setFocus();
    field->selectAll();
    return false;
}

bool Ftowarinp::normalise(QLineEdit *field)
{
    const int lang = app().session.languageIndex;
    const QString text = field->text();
    if (field == m_name) {
        if (nameHasLineBreak(text)) {
            field->setText(QStringLiteral("Ошибка"));
            return false;
        }
        field->setText(catalogueName(text));
        return true;
    }
    if (field == m_quantity || field == m_purchase) {
        if (field == m_quantity && text.trimmed().isEmpty()) {
            field->setText(QStringLiteral(" 0"));
            return true;
        }
        const std::optional<double> value = evaluateField(text);
        if (!value)
            return refuse(field, ownMessage(u"Здесь ожидается число или одно действие с числами (например 3*4).",
                                            u"Тут очiкується число або одна дiя з числами (наприклад 3*4).",
                                            u"Тут чакаецца лік або адно дзеянне з лікамі (напрыклад 3*4)."));
        field->setText(field == m_quantity ? quantityField(*value) : moneyField(*value, lang));
        return true;
    }
    const bool price = field == m_prices[0] || field == m_prices[1] || field == m_prices[2];
    if (price || field == m_excise || field == m_vat || field == m_weight || field == m_perPackage) {
        QString pointed = text;
        pointed.replace(u',', u'.');
        bool wellFormed = pointed.trimmed().isEmpty();
        const double value = wellFormed ? 0 : store::parseNumber(pointed, &wellFormed);
        if (!wellFormed || value < 0)
            return refuse(field, ownMessage(u"Здесь ожидается число не меньше нуля.",
                                            u"Тут очiкується число не менше нуля.",
                                            u"Тут чакаецца лік не меншы за нуль."));
        if (price)
            field->setText(moneyField(value, lang));
        else if (field == m_weight)
            field->setText(weightField(value));
        else
            field->setText(shown(store::numberItem(value).trimmed()));
        return true;
    }
    // Unit and customs number: one line of the record each.
    field->setText(shown(withoutLineBreaks(text)));
    return true;
}

bool Ftowarinp::normaliseAll()
{
    for (QLineEdit *field : {m_excise, m_vat, m_weight, m_purchase, m_prices[0], m_prices[1], m_prices[2], m_quantity,
                             m_perPackage, m_customs, m_unit}) {
        if (!normalise(field))
            return false;
    }
    m_maker->setEditText(shown(catalogueItemText(m_maker->currentText().trimmed())));
    m_group->setEditText(catalogueItemText(m_group->currentText()).trimmed());
    return true;
}

void Ftowarinp::askRepricing(qint64 code)
{
    platform::Message m;
    m.title = tt(Text::SalePriceChange);
    m.text = tt(Text::RepriceGoodsQuestion);
    m.buttons = platform::Buttons::OkCancel;
    m.icon = platform::Icon::Question;
    if (platform::ask(m, this) != platform::Answer::Ok || m_opening.warehouseFile.isEmpty())
        return;
    const double p1 = number(m_prices[0]), p2 = number(m_prices[1]), p3 = number(m_prices[2]);
    try {
        const platform::BusyPointer busy;
        const desk::App &a = app();
        store::rewriteStockFile(a.paths.stockFile(m_opening.warehouseFile), a.paths.workTemporary(),
                                [&](store::StockLot &lot) {
                                    if (store::codeOf(lot.goods) == code) {
                                        lot.price1 = p1;
                                        lot.price2 = p2;
                                        lot.price3 = p3;
                                    }
                                    return true;
                                });
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
}

CardEntry Ftowarinp::entry() const
{
    CardEntry e;
    e.nameAccepted = m_name->text() != u"Ошибка";
    e.quantity = number(m_quantity);
    e.prices = {number(m_prices[0]), number(m_prices[1]), number(m_prices[2])};
    store::GoodsRecord &goods = e.goods;
    goods.name = m_name->text().trimmed();
    goods.date = store::windowToFile(m_dateButton->text());
    goods.maker = m_maker->currentText();
    goods.ak = number(m_excise);
    goods.nds = number(m_vat);
    goods.weight = number(m_weight);
    goods.group = groupOrNone(m_group->currentText());
    goods.perPackage = number(m_perPackage);
    goods.customs = m_customs->text();
    goods.unit = m_unit->text();
    return e;
}

bool Ftowarinp::refuseEntry(const CardCheck &check)
{
    switch (check.refusal) {
    case CardRefusal::None:
        return false;
    case CardRefusal::Name:
        platform::beep();
        m_name->setFocus();
        return true;
    case CardRefusal::NegativeQuantity:
        refuse(m_quantity, ownMessage(u"Количество не может быть меньше нуля.", u"Кiлькiсть не може бути менше нуля.",
                                   u"Колькасць не можа быць меншай за нуль."));
        return true;
    case CardRefusal::BelowSold:
        desk::tellOperator(m_name->text().trimmed().left(40) + tt(Text::AlreadySold) + u' ' + store::decimalText(check.sold)
                               + u' ' + tt(Text::Pieces) + u'\n' + tt(Text::NoLessThanThisQuantity),
                           this, platform::Icon::Critical);
        m_quantity->setText(quantityField(check.sold));
        m_quantity->setFocus();
        return true;
    }
    return true;
}

bool Ftowarinp::writeGoods(store::GoodsRecord goods, bool &newGoods)
{
    desk::App &a = app();
    newGoods = false;
    if (m_code == 0) {
        m_row = goodsRowNamed(a.goods, goods.name);
        if (m_row >= 0)
            m_code = a.goods.rows[m_row].code;
    }
    try {
        if (m_code == 0) {
            m_code = store::appendGoods(a.paths, a.goods, goods);
            m_row = int(a.goods.rows.size()) - 1;
            m_codeField->setText(QString::number(m_code));
            newGoods = true;
            return true;
        }
        goods.code = m_code;
        // Written only when the catalogue data changed; from the file, so
        // that nothing deleted meanwhile comes back.
        if (!catalogueDataChanged(a.goods.rows[m_row], goods))
            return true;
        if (store::rewriteCatalogue(a.paths, a.paths.workTemporary(), QStringLiteral("FtowarinpCommand1Click"),
                                    [&](store::GoodsRecord &g) {
                                        if (g.code == m_code)
                                            g = goods;
                                        return true;
                                    })) {
            for (store::GoodsRecord &g : a.goods.rows) {
                if (g.code == m_code && !g.name.isEmpty())
                    g = goods;
            }
        }
        return true;
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
        return false;
    }
}

bool Ftowarinp::confirm()
{
    const CardMode mode = m_opening.mode;
    if (!normaliseAll())
        return false;
    const bool nameNormalised = normalise(m_name);
    CardEntry e = entry();
    e.nameAccepted = e.nameAccepted && nameNormalised;
    if (refuseEntry(checkCard(mode, m_opening.editingReceipt, m_opening.line, e)))
        return false;
    bool newGoods = false;
    if (!writeGoods(e.goods, newGoods))
        return false;

    CardResult result;
    result.code = m_code;
    result.goodsRow = m_row;
    result.newGoods = newGoods;
    result.name = e.goods.name;
    result.unit = e.goods.unit.trimmed();
    result.group = e.goods.group;
    result.purchase = number(m_purchase);
    result.prices = e.prices;
    result.priceList = m_priceLists->checkedId() + 1;
    result.quantity = e.quantity;
    if (asksRepricing(mode, newGoods, m_opening.line, e.prices))
        askRepricing(m_code);
    const HandBack handBack = m_opening.handBack;
    close();
    if (handBack && mode != CardMode::Catalogue)
        handBack(result);
    return true;
}

void Ftowarinp::focusFirst()
{
    // F7 and an empty card start at the name, a line at its quantity.
    QWidget *first = m_opening.newGoods || m_opening.line.empty ? static_cast<QWidget *>(m_name) : focusTarget(m_quantity);
    first->setFocus();
}

void Ftowarinp::setDate(const QString &windowDate) { m_dateButton->setText(windowDate); }

void Ftowarinp::openDateDialog() { desk::openDatePrompt(this, QStringLiteral("ftowarinp")); }

void Ftowarinp::openCalculator()
{
    if (isOutgoingMode(m_opening.mode) || m_opening.mode == CardMode::Repricing)
        return;
    showCalculator(*this);
}

QWidget *Ftowarinp::focusTarget(QWidget *wanted) const
{
    // A field that cannot take the focus passes it on: to the current price
    // field, else to the quantity.
    if (!wanted || wanted->focusPolicy() != Qt::NoFocus)
        return wanted;
    if (wanted == m_purchase || wanted == m_prices[0] || wanted == m_prices[1] || wanted == m_prices[2]) {
        for (QLineEdit *e : m_prices) {
            if (e->focusPolicy() != Qt::NoFocus)
                return e;
        }
    }
    return m_quantity->focusPolicy() != Qt::NoFocus ? m_quantity : m_prices[0];
}

void Ftowarinp::moveByArrow(QWidget *from, int key)
{
    const bool outgoing = isOutgoingMode(m_opening.mode);
    QWidget *to = nullptr;
    auto pick = [&](QWidget *left, QWidget *up, QWidget *right, QWidget *down) {
        to = key == Qt::Key_Left ? left : key == Qt::Key_Up ? up : key == Qt::Key_Right ? right : down;
    };
    if (from == m_maker)
        pick(nullptr, m_name, m_excise, m_weight);
    else if (from == m_excise)
        pick(m_maker, m_name, m_vat, nullptr);
    else if (from == m_vat)
        pick(m_excise, m_name, nullptr, nullptr);
    else if (from == m_weight)
        pick(nullptr, m_maker, nullptr, m_customs);
    else if (from == m_customs)
        pick(nullptr, m_weight, m_purchase, m_dateButton);
    else if (from == m_dateButton)
        pick(nullptr, m_customs, m_quantity, nullptr);
    else if (from == m_purchase)
        pick(m_customs, nullptr, m_calculatorButton, m_quantity);
    else if (from == m_quantity)
        pick(m_dateButton, m_purchase, m_unit, m_perPackage);
    else if (from == m_unit)
        pick(m_quantity, m_prices[0], m_prices[0], m_perPackage);
    else if (from == m_perPackage)
        pick(nullptr, m_unit, nullptr, nullptr);
    for (int k = 0; k < 3; ++k) {
        if (from != m_prices[k])
            continue;
        if (outgoing)
            pick(nullptr, m_quantity, nullptr, m_quantity);
        else
            pick(m_purchase, k == 0 ? static_cast<QWidget *>(m_purchase) : m_prices[k - 1], nullptr,
                 k == 2 ? static_cast<QWidget *>(m_quantity) : m_prices[k + 1]);
    }
    if (QWidget *target = focusTarget(to))
        target->setFocus();
}

bool Ftowarinp::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (watched == m_dateButton)
                openDateDialog();
            else if (watched == m_calculatorButton)
                openCalculator();
            else
                confirm();
            return true;
        }
        if (k == Qt::Key_Escape) {
            close();
            return true;
        }
        if (k == Qt::Key_Up || k == Qt::Key_Down || ((k == Qt::Key_Left || k == Qt::Key_Right) && !field)) {
            moveByArrow(static_cast<QWidget *>(watched), k);
            return true;
        }
        if (field)
            platform::replaceShownValue(*field, *key);
    } else if (event->type() == QEvent::FocusOut && field && field != m_name) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            normalise(field);
    }
    return QWidget::eventFilter(watched, event);
}

void Ftowarinp::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

Ftowarinp *openCard() { return cardInstance().data(); }

Ftowarinp *showGoodsCard(const CardOpening &opening)
{
    if (Ftowarinp *open = cardInstance().data())
        delete open;
    auto *card = new Ftowarinp(opening);
    cardInstance() = card;
    card->show();
    card->activateWindow();
    card->focusFirst();
    return card;
}

} // namespace catalogue
