#include "journals/Rashody.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "journals/expenses.h"
#include "journals/texts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "reports/Tov.h"
#include "store/error.h"
#include "store/numbers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using desk::Text;

namespace journals {
namespace {

using desk::app;
int lang() { return app().session.languageIndex; }
const QString kNoAmount = QStringLiteral(" 0.00");

} // namespace

Rashody::Rashody(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Rashody"));
    setWindowTitle(tx(lang(), Text::AddToExpenses));
    auto *layout = new QGridLayout(this);
    auto *frame = new QGroupBox(tx(lang(), Text::Date), this);
    auto *dateRow = new QHBoxLayout(frame);
    auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    m_day = combo("Combo1");
    m_month = combo("Combo2");
    m_year = combo("Combo3");
    for (int d = 1; d <= 31; ++d)
        m_day->addItem(store::numberItem(d));
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(tx(lang(), desk::monthName(m)));
    const QDate today = platform::today();
    m_year->addItems({QString::number(today.year() - 1), QString::number(today.year())});
    m_day->setCurrentIndex(today.day() - 1);
    m_month->setCurrentIndex(today.month() - 1);
    m_year->setCurrentIndex(1);
    dateRow->addWidget(m_day);
    dateRow->addWidget(m_month);
    dateRow->addWidget(m_year);
    m_description = combo("Combo4");
    m_description->setEditable(true);
    m_amount = new QLineEdit(kNoAmount, this);
    m_amount->setObjectName(QStringLiteral("Text1"));
    auto *write = new QPushButton(tx(lang(), Text::Write), this);
    write->setObjectName(QStringLiteral("Command2"));
    write->setDefault(true);
    auto *list = new QPushButton(tx(lang(), Text::BrowseExpenses), this);
    list->setObjectName(QStringLiteral("Command3"));
    auto *cancel = new QPushButton(platform::buttonTexts().cancel, this);
    cancel->setObjectName(QStringLiteral("Command1"));
    auto *listLabel = new QLabel(tx(lang(), Text::ExpenseList), this);
    listLabel->setObjectName(QStringLiteral("Label1"));
    auto *amountLabel = new QLabel(tx(lang(), Text::Sum) + tx(lang(), Text::ExpensesFragment), this);
    amountLabel->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(frame, 0, 0, 1, 2);
    layout->addWidget(listLabel, 1, 0);
    layout->addWidget(m_description, 1, 1);
    layout->addWidget(amountLabel, 2, 0);
    layout->addWidget(m_amount, 2, 1);
    layout->addWidget(write, 3, 0);
    layout->addWidget(cancel, 3, 1);
    layout->addWidget(list, 4, 0, 1, 2);
    connect(write, &QPushButton::clicked, this, &Rashody::add);
    connect(list, &QPushButton::clicked, this, &Rashody::showExpenseList);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    platform::giveDialogKeys(*this, write, cancel);
    platform::keepShownValueRule(*m_amount); // typing replaces " 0.00"
    reloadDescriptions();
}

void Rashody::reloadDescriptions()
{
    m_description->clear();
    QStringList descriptions = expenseDescriptions(app().paths);
    descriptions.sort(Qt::CaseInsensitive); // the box is sorted
    m_description->addItems(descriptions);
    m_description->setCurrentText(QString());
}

void Rashody::add()
{
    try {
        const ExpenseAdded added = addExpense(app().paths, m_day->currentIndex() + 1, m_month->currentIndex() + 1,
                                              m_year->currentText().toInt(), m_description->currentText(),
                                              m_amount->text());
        if (added == ExpenseAdded::NotANumber) {
            platform::inform(tx(lang(), Text::Attention), notANumberText(m_amount->text(), lang()), this);
            return;
        }
        if (added != ExpenseAdded::Added)
            return;
        platform::beep();
        m_amount->setText(kNoAmount);
        reloadDescriptions();
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
    }
}

void Rashody::showExpenseList()
{
    sortFile();
    app().session.printKind = store::PrintKind::Report;
    reports::openPeriodWindow(reports::Tov::kExpenseList, tx(lang(), Text::ExpenseList), QString());
}

void Rashody::closeEvent(QCloseEvent *event)
{
    sortFile();
    event->accept();
}

void Rashody::sortFile()
{
    try {
        if (const auto malformed = sortExpenses(app().paths))
            platform::inform(tx(lang(), Text::Attention),
                             ownText(lang(), u"Файл расходов испорчен и не упорядочен: ",
                                     u"Файл витрат зiпсовано i не впорядковано: ",
                                     u"Файл выдаткаў пашкоджаны i не ўпарадкаваны: ")
                                 + malformed->file + QStringLiteral(", ") + QString::number(malformed->line),
                             this);
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
    }
}

} // namespace journals
