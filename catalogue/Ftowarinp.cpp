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
    m_text1 = edit("Text1");
    m_text26 = edit("Text26");
    m_text26->setReadOnly(true);
    m_text26->setFocusPolicy(Qt::NoFocus);
    m_command4 = new QPushButton(this);
    m_command4->setObjectName(QStringLiteral("Command4"));
    m_command4->installEventFilter(this);
    m_combo2 = new QComboBox(this);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->setEditable(true);
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    m_combo2->installEventFilter(this);
    m_text24 = edit("Text24");
    m_text20 = edit("Text20");
    m_text16 = edit("Text16");
    m_text18 = edit("Text18");
    m_text23 = edit("Text23");
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(true);
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->installEventFilter(this);
    m_text6 = edit("Text6");
    m_text3 = edit("Text3");
    m_command3 = new QPushButton(QStringLiteral("%%%"), this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->installEventFilter(this);
    m_options = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        m_text4[k] = edit(qPrintable(u"Text4(" + QString::number(k) + u')'));
        m_option1[k] = new QRadioButton(QString::number(k + 1), this);
        m_option1[k]->setObjectName(u"Option1(" + QString::number(k) + u')');
        m_option1[k]->setFocusPolicy(Qt::NoFocus);
        m_options->addButton(m_option1[k], k);
    }
    connect(m_options, &QButtonGroup::idClicked, this, &Ftowarinp::choosePriceList);
    m_text5 = edit("Text5");
    m_text2 = edit("Text2");
    m_text2->hide();
    m_text2->setFocusPolicy(Qt::NoFocus);
    m_command1 = new QPushButton(tt(Text::Enter) + u" (Enter)", this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setDefault(true);
    m_command2 = new QPushButton(tt(Text::Cancel) + u" (Esc)", this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    connect(m_command1, &QPushButton::clicked, this, &Ftowarinp::confirm);
    connect(m_command2, &QPushButton::clicked, this, &QWidget::close);
    connect(m_command4, &QPushButton::clicked, this, &Ftowarinp::openDateDialog);
    connect(m_command3, &QPushButton::clicked, this, &Ftowarinp::openCalculator);

    auto *grid = new QGridLayout(this);
    auto put = [&](int row, int col, Text label, QWidget *w, int span = 1) {
        grid->addWidget(new QLabel(tt(label), this), row, col);
        grid->addWidget(w, row, col + 1, 1, span);
    };
    put(0, 0, Text::Name, m_text1, 5);
    grid->addWidget(new QLabel(tt(Text::Code) + tt(Text::GoodsFragment), this), 1, 0);
    grid->addWidget(m_text26, 1, 1);
    grid->addWidget(new QLabel(tt(Text::Term) + tt(Text::StorageFragment), this), 1, 2);
    grid->addWidget(m_command4, 1, 3);
    put(2, 0, Text::Manufacturer, m_combo2, 1);
    put(2, 2, Text::Excise, m_text24);
    put(2, 4, Text::Vat, m_text20);
    put(3, 0, Text::WeightKg, m_text16);
    put(3, 2, Text::Group, m_combo1, 3);
    put(4, 0, Text::CustomsDeclarationNumber, m_text18);
    put(4, 2, Text::Unit, m_text23);
    put(4, 4, Text::InPackage, m_text6);
    put(5, 0, Text::PurchasePriceShort, m_text3);
    grid->addWidget(new QLabel(tt(Text::Markup), this), 5, 2);
    grid->addWidget(m_command3, 5, 3);
    grid->addWidget(new QLabel(tt(Text::SalePriceCaption), this), 6, 0);
    for (int k = 0; k < 3; ++k) {
        grid->addWidget(m_option1[k], 7, 2 * k);
        grid->addWidget(m_text4[k], 7, 2 * k + 1);
    }
    put(8, 0, Text::Quantity, m_text5);
    grid->addWidget(m_command1, 9, 2, 1, 2);
    grid->addWidget(m_command2, 9, 4, 1, 2);

    // Tab follows the card's layout.
    const QList<QWidget *> order{m_text1, m_command4, m_combo2, m_text24, m_text20, m_text16, m_combo1, m_text18,
                                 m_text23, m_text6, m_text3, m_command3, m_text4[0], m_text4[1], m_text4[2],
                                 m_text5, m_command1, m_command2};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Ftowarinp::fill()
{
    const desk::App &a = app();
    const int lang = a.session.languageIndex;
    const CardMode mode = m_opening.mode;
    const bool access = a.session.hasAccess();
    m_combo1->addItems(sortedDistinct(m_opening.groups));
    QStringList makers;
    for (const store::GoodsRecord &g : a.goods.rows)
        makers << g.maker;
    m_combo2->addItems(sortedDistinct(makers));

    // An empty card: a new goods.
    m_text26->setText(QStringLiteral("0"));
    m_command4->setText(store::kEmptyDate);
    for (QLineEdit *e : {m_text24, m_text20, m_text16, m_text6, m_text3})
        e->setText(QStringLiteral("0"));
    for (QLineEdit *e : m_text4)
        e->setText(QStringLiteral("0"));
    m_text23->setText(tt(Text::Pieces));
    m_combo1->setEditText(QStringLiteral("Без группы"));
    m_combo2->setEditText(QString());
    const CardLine &line = m_opening.line;
    if (!line.empty) {
        const bool sale = mode == CardMode::Bill || isOutgoingMode(mode);
        m_text3->setText(sale && !access ? store::formatMoney(0, lang) : store::formatMoney(line.purchase, lang));
        for (int k = 0; k < 3; ++k)
            m_text4[k]->setText(store::trimTrailingPoint(store::formatMoney(line.prices[k], lang)));
        if (mode == CardMode::Incoming) {
            m_text5->clear();
        } else {
            m_text5->setText(store::trimTrailingPoint(store::formatPattern(line.available, u"#0.###")));
            m_text2->setText(m_text5->text());
        }
        m_combo1->setEditText(line.group);
        const store::GoodsRecord *g = line.goodsRow >= 0 && line.goodsRow < a.goods.rows.size() &&
                                              a.goods.rows[line.goodsRow].code == line.code
                                          ? &a.goods.rows[line.goodsRow]
                                          : a.goods.find(line.code);
        if (g) {
            m_code = g->code;
            m_row = int(g - a.goods.rows.data());
            m_text1->setText(g->name);
            m_text26->setText(QString::number(g->code));
            m_command4->setText(store::fileToWindow(g->date));
            m_combo2->setEditText(g->maker);
            m_text24->setText(store::numberItem(g->ak));
            m_text20->setText(store::numberItem(g->nds));
            m_text16->setText(store::numberItem(g->weight));
            m_text18->setText(g->customs);
            m_text23->setText(g->unit);
            m_combo1->setEditText(g->group);
            m_text6->setText(store::numberItem(g->perPackage));
        } else {
            m_text1->setText(line.name);
        }
        if (m_opening.newGoods) {
            // F7: the name alone starts a new goods.
            m_code = 0;
            m_row = -1;
            m_text26->clear();
            for (QLineEdit *e : {m_text3, m_text6, m_text24, m_text20, m_text16})
                e->setText(QStringLiteral("0"));
            for (QLineEdit *e : m_text4)
                e->setText(QStringLiteral("0"));
            m_combo2->setEditText(QString());
            m_text18->clear();
            m_text23->setText(tt(Text::Pieces) + u' ');
        }
    }
    if (m_command4->text().isEmpty())
        m_command4->setText(store::kEmptyDate);
    for (QLineEdit *e : {m_text1, m_text24, m_text20, m_text16, m_text18, m_text23, m_text6, m_text3, m_text5,
                         m_text4[0], m_text4[1], m_text4[2]})
        e->setText(shown(e->text()));
    m_initial = QStringList(FieldCount);
    m_initial[Name] = m_text1->text();
    m_initial[Date] = m_command4->text();
    m_initial[Maker] = m_combo2->currentText();
    m_initial[Ak] = m_text24->text();
    m_initial[Nds] = m_text20->text();
    m_initial[Weight] = m_text16->text();
    m_initial[Customs] = m_text18->text();
    m_initial[Unit] = m_text23->text();
    m_initial[Group] = m_combo1->currentText();
    m_initial[PerPackage] = m_text6->text();

    const int priceList = std::clamp(a.session.priceList.toInt(), 1, 3);
    m_option1[priceList - 1]->setChecked(true);
    paintPriceFields();
    // Focus rules: what a mode must not change cannot be focused.
    const bool outgoing = isOutgoingMode(mode) || mode == CardMode::Bill;
    if (outgoing) {
        m_text3->setFocusPolicy(Qt::NoFocus);
        for (int k = 0; k < 3; ++k)
            m_text4[k]->setFocusPolicy(k == priceList - 1 ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (mode == CardMode::Transfer && !a.session.hasAccess()) {
        m_text3->setFocusPolicy(Qt::NoFocus);
        for (QLineEdit *e : m_text4)
            e->setFocusPolicy(Qt::NoFocus);
    }
    if (mode == CardMode::Repricing) {
        m_text3->setFocusPolicy(Qt::NoFocus);
        m_text5->setFocusPolicy(Qt::NoFocus);
    }
}

void Ftowarinp::paintPriceFields()
{
    const bool outgoing = isOutgoingMode(m_opening.mode) || m_opening.mode == CardMode::Bill;
    for (int k = 0; k < 3; ++k) {
        QPalette pal = m_text4[k]->palette();
        const bool current = m_option1[k]->isChecked();
        pal.setColor(QPalette::Base, current ? palette().color(QPalette::Window) : palette().color(QPalette::Base));
        m_text4[k]->setPalette(pal);
        if (outgoing)
            m_text4[k]->setFocusPolicy(current ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void Ftowarinp::choosePriceList(int k)
{
    app().session.priceList = QString::number(k + 1);
    m_option1[k]->setChecked(true);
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
    if (field == m_text1) {
        if (nameHasLineBreak(text)) {
            field->setText(QStringLiteral("Ошибка"));
            return false;
        }
        field->setText(catalogueName(text));
        return true;
    }
    if (field == m_text5 || field == m_text3) {
        if (field == m_text5 && text.trimmed().isEmpty()) {
            field->setText(QStringLiteral(" 0"));
            return true;
        }
        const std::optional<double> value = evaluateField(text);
        if (!value)
            return refuse(field, ownMessage(u"Здесь ожидается число или одно действие с числами (например 3*4).",
                                            u"Тут очiкується число або одна дiя з числами (наприклад 3*4).",
                                            u"Тут чакаецца лік або адно дзеянне з лікамі (напрыклад 3*4)."));
        field->setText(field == m_text5 ? quantityField(*value) : moneyField(*value, lang));
        return true;
    }
    const bool price = field == m_text4[0] || field == m_text4[1] || field == m_text4[2];
    if (price || field == m_text24 || field == m_text20 || field == m_text16 || field == m_text6) {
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
        else if (field == m_text16)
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
    for (QLineEdit *field : {m_text24, m_text20, m_text16, m_text3, m_text4[0], m_text4[1], m_text4[2], m_text5,
                             m_text6, m_text18, m_text23}) {
        if (!normalise(field))
            return false;
    }
    m_combo2->setEditText(shown(catalogueItemText(m_combo2->currentText().trimmed())));
    m_combo1->setEditText(catalogueItemText(m_combo1->currentText()).trimmed());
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
    const double p1 = number(m_text4[0]), p2 = number(m_text4[1]), p3 = number(m_text4[2]);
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
    e.nameAccepted = m_text1->text() != u"Ошибка";
    e.quantity = number(m_text5);
    e.prices = {number(m_text4[0]), number(m_text4[1]), number(m_text4[2])};
    store::GoodsRecord &goods = e.goods;
    goods.name = m_text1->text().trimmed();
    goods.date = store::windowToFile(m_command4->text());
    goods.maker = m_combo2->currentText();
    goods.ak = number(m_text24);
    goods.nds = number(m_text20);
    goods.weight = number(m_text16);
    goods.group = groupOrNone(m_combo1->currentText());
    goods.perPackage = number(m_text6);
    goods.customs = m_text18->text();
    goods.unit = m_text23->text();
    return e;
}

bool Ftowarinp::refuseEntry(const CardCheck &check)
{
    switch (check.refusal) {
    case CardRefusal::None:
        return false;
    case CardRefusal::Name:
        platform::beep();
        m_text1->setFocus();
        return true;
    case CardRefusal::NegativeQuantity:
        refuse(m_text5, ownMessage(u"Количество не может быть меньше нуля.", u"Кiлькiсть не може бути менше нуля.",
                                   u"Колькасць не можа быць меншай за нуль."));
        return true;
    case CardRefusal::BelowSold:
        desk::tellOperator(m_text1->text().trimmed().left(40) + tt(Text::AlreadySold) + u' ' + store::decimalText(check.sold)
                               + u' ' + tt(Text::Pieces) + u'\n' + tt(Text::NoLessThanThisQuantity),
                           this, platform::Icon::Critical);
        m_text5->setText(quantityField(check.sold));
        m_text5->setFocus();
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
            m_text26->setText(QString::number(m_code));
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
    const bool nameNormalised = normalise(m_text1);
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
    result.purchase = number(m_text3);
    result.prices = e.prices;
    result.priceList = m_options->checkedId() + 1;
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
    QWidget *first = m_opening.newGoods || m_opening.line.empty ? static_cast<QWidget *>(m_text1) : focusTarget(m_text5);
    first->setFocus();
}

void Ftowarinp::setDate(const QString &windowDate) { m_command4->setText(windowDate); }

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
    if (wanted == m_text3 || wanted == m_text4[0] || wanted == m_text4[1] || wanted == m_text4[2]) {
        for (QLineEdit *e : m_text4) {
            if (e->focusPolicy() != Qt::NoFocus)
                return e;
        }
    }
    return m_text5->focusPolicy() != Qt::NoFocus ? m_text5 : m_text4[0];
}

void Ftowarinp::moveByArrow(QWidget *from, int key)
{
    const bool outgoing = isOutgoingMode(m_opening.mode);
    QWidget *to = nullptr;
    auto pick = [&](QWidget *left, QWidget *up, QWidget *right, QWidget *down) {
        to = key == Qt::Key_Left ? left : key == Qt::Key_Up ? up : key == Qt::Key_Right ? right : down;
    };
    if (from == m_combo2)
        pick(nullptr, m_text1, m_text24, m_text16);
    else if (from == m_text24)
        pick(m_combo2, m_text1, m_text20, nullptr);
    else if (from == m_text20)
        pick(m_text24, m_text1, nullptr, nullptr);
    else if (from == m_text16)
        pick(nullptr, m_combo2, nullptr, m_text18);
    else if (from == m_text18)
        pick(nullptr, m_text16, m_text3, m_command4);
    else if (from == m_command4)
        pick(nullptr, m_text18, m_text5, nullptr);
    else if (from == m_text3)
        pick(m_text18, nullptr, m_command3, m_text5);
    else if (from == m_text5)
        pick(m_command4, m_text3, m_text23, m_text6);
    else if (from == m_text23)
        pick(m_text5, m_text4[0], m_text4[0], m_text6);
    else if (from == m_text6)
        pick(nullptr, m_text23, nullptr, nullptr);
    for (int k = 0; k < 3; ++k) {
        if (from != m_text4[k])
            continue;
        if (outgoing)
            pick(nullptr, m_text5, nullptr, m_text5);
        else
            pick(m_text3, k == 0 ? static_cast<QWidget *>(m_text3) : m_text4[k - 1], nullptr,
                 k == 2 ? static_cast<QWidget *>(m_text5) : m_text4[k + 1]);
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
            if (watched == m_command4)
                openDateDialog();
            else if (watched == m_command3)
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
    } else if (event->type() == QEvent::FocusOut && field && field != m_text1) {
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
