#include "catalogue/Calc.h"

#include "catalogue/Ftowarinp.h"
#include "catalogue/cardvalues.h"
#include "desk/app.h"
#include "desk/texttable.h"
#include "store/numbers.h"
#include "platform/keys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using desk::Text;

namespace catalogue {
namespace {

using desk::app;
using desk::tt;

QLineEdit *percentBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(QStringLiteral(" 0"), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &title, QWidget *content)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(f);
    layout->addWidget(content);
    return f;
}

} // namespace

Calc::Calc(Ftowarinp &card, QWidget *parent) : QWidget(parent), m_card(&card)
{
    setObjectName(QStringLiteral("Calc"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tt(Text::Specify) + tt(Text::MarkupFragment) + QStringLiteral(" %%"));
    m_purchaseMarkup = percentBox(this, "Text4");
    m_lists = {percentBox(this, "Text1"), percentBox(this, "Text2"), percentBox(this, "Text3")};
    m_roundToWhole = new QCheckBox(tt(Text::RoundToWhole), this);
    m_roundToWhole->setObjectName(QStringLiteral("Check1"));
    m_recalculate = new QPushButton(tt(Text::Recalculate) + u" (Enter)", this);
    m_recalculate->setObjectName(QStringLiteral("Command1"));
    m_recalculate->setDefault(true);
    m_exit = new QPushButton(tt(Text::Exit) + u" (Esc)", this);
    m_exit->setObjectName(QStringLiteral("Command2"));
    m_currentMarkups = new QPushButton(tt(Text::WhatIsCurrent), this);
    m_currentMarkups->setObjectName(QStringLiteral("Command3"));
    connect(m_recalculate, &QPushButton::clicked, this, &Calc::recalculate);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_currentMarkups, &QPushButton::clicked, this, &Calc::showCurrentMarkups);

    auto *sale = new QWidget(this);
    auto *saleLayout = new QVBoxLayout(sale);
    saleLayout->addWidget(frame(this, "Frame3", u"1 " + tt(Text::PriceListWord), m_lists[0]));
    saleLayout->addWidget(frame(this, "Frame4", u"2 " + tt(Text::PriceListWord), m_lists[1]));
    saleLayout->addWidget(frame(this, "Frame5", u"3 " + tt(Text::PriceListWord), m_lists[2]));
    auto *grid = new QGridLayout(this);
    grid->addWidget(frame(this, "Frame1", tt(Text::PurchasePrice), m_purchaseMarkup), 0, 0);
    grid->addWidget(frame(this, "Frame2", tt(Text::SalePrice), sale), 1, 0);
    grid->addWidget(m_roundToWhole, 2, 0);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_recalculate);
    buttons->addWidget(m_currentMarkups);
    buttons->addWidget(m_exit);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1, 3, 1);
    for (QLineEdit *box : {m_purchaseMarkup, m_lists[0], m_lists[1], m_lists[2]})
        box->installEventFilter(this);
    setTabOrder(m_lists[0], m_lists[1]);
    setTabOrder(m_lists[1], m_lists[2]);
    setTabOrder(m_lists[2], m_roundToWhole);
    setTabOrder(m_roundToWhole, m_recalculate);
    setTabOrder(m_recalculate, m_currentMarkups);
    setTabOrder(m_currentMarkups, m_exit);
    setTabOrder(m_exit, m_purchaseMarkup);
}

void Calc::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_purchaseMarkup->setText(QStringLiteral(" 0"));
    m_lists[0]->setFocus();
}

void Calc::leaveBox(QLineEdit *box) { box->setText(percentField(readPercent(box->text()))); }

void Calc::recalculate()
{
    for (QLineEdit *box : {m_purchaseMarkup, m_lists[0], m_lists[1], m_lists[2]})
        leaveBox(box);
    if (!m_card) {
        close();
        return;
    }
    const int lang = app().session.languageIndex;
    const bool whole = m_roundToWhole->isChecked();
    const double purchase = store::parseNumber(m_card->purchaseField()->text());
    const MarkedUp result = applyMarkups(purchase, readPercent(m_purchaseMarkup->text()),
                                         {readPercent(m_lists[0]->text()), readPercent(m_lists[1]->text()),
                                          readPercent(m_lists[2]->text())},
                                         whole, lang);
    auto shownPrice = [&](double value) {
        return whole ? shown(store::formatPattern(value, u"#0")) : moneyField(value, lang);
    };
    m_card->purchaseField()->setText(shownPrice(result.purchase));
    for (int k = 0; k < 3; ++k)
        m_card->priceFields()[k]->setText(shownPrice(result.prices[k]));
    close();
}

void Calc::showCurrentMarkups()
{
    const desk::Operation operation = app().session.operation;
    if (!m_card || (operation != desk::Operation::Receive && operation != desk::Operation::Transfer))
        return;
    const auto fields = m_card->priceFields();
    const auto markups = currentMarkups(store::parseNumber(m_card->purchaseField()->text()),
                                        {store::parseNumber(fields[0]->text()), store::parseNumber(fields[1]->text()),
                                         store::parseNumber(fields[2]->text())});
    if (!markups)
        return;
    for (int k = 0; k < 3; ++k)
        m_lists[k]->setText(store::numberItem((*markups)[k]));
}

bool Calc::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QList<QLineEdit *> cycle{m_purchaseMarkup, m_lists[0], m_lists[1], m_lists[2]};
        const int at = int(cycle.indexOf(box));
        int k = key->key();
        if (k == Qt::Key_Left && box == m_lists[0])
            k = Qt::Key_Up;
        if (k == Qt::Key_Right && box == m_purchaseMarkup)
            k = Qt::Key_Down;
        if (k == Qt::Key_Down || k == Qt::Key_Up) {
            cycle[(at + (k == Qt::Key_Down ? 1 : 3)) % 4]->setFocus();
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            recalculate();
            return true;
        }
        if (k == Qt::Key_Escape) {
            close();
            return true;
        }
        platform::replaceShownValue(*box, *key);
    } else if (box && event->type() == QEvent::FocusOut) {
        leaveBox(box);
    }
    return QWidget::eventFilter(watched, event);
}

Calc *showCalculator(Ftowarinp &card)
{
    if (app().session.operation == desk::Operation::Reprice)
        return nullptr;
    auto *calc = new Calc(card);
    calc->show();
    calc->activateWindow();
    return calc;
}

} // namespace catalogue
