#include "journals/ProdavPusk.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "journals/texts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/launcher.h"
#include "printing/Printor.h"
#include "store/error.h"
#include "store/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using desk::Text;

namespace journals {
namespace {

using desk::app;
int lang() { return app().session.languageIndex; }

} // namespace

QComboBox *ProdavPusk::combo(const char *name)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QCheckBox *ProdavPusk::check(const char *name, desk::Text text)
{
    auto *box = new QCheckBox(tx(lang(), text), this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

ProdavPusk::ProdavPusk(const QString &warehouseFile, QWidget *parent) : QWidget(parent), m_warehouse(warehouseFile)
{
    setObjectName(QStringLiteral("ProdavPusk"));
    setWindowTitle(tx(lang(), Text::SalesAndProfitAnalysis));
    const char *names[2][3] = {{"Combo1", "Combo2", "Combo3"}, {"Combo4", "Combo5", "Combo6"}};
    QStringList days, months;
    for (int d = 1; d <= 31; ++d)
        days << store::numberItem(d);
    for (int m = 1; m <= 12; ++m)
        months << tx(lang(), desk::monthName(m));
    const QStringList years = salesYears(app().paths, platform::today().year());
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        m_day[i] = combo(names[i][0]);
        m_month[i] = combo(names[i][1]);
        m_year[i] = combo(names[i][2]);
        m_day[i]->addItems(days);
        m_month[i]->addItems(months);
        m_year[i]->addItems(years);
        auto *label = new QLabel(tx(lang(), i == 0 ? Text::StartDate : Text::EndDate), this);
        label->setObjectName(QString::fromLatin1(i == 0 ? "Label1(0)" : "Label2"));
        grid->addWidget(label, i, 0);
        grid->addWidget(m_day[i], i, 1);
        grid->addWidget(m_month[i], i, 2);
        grid->addWidget(m_year[i], i, 3);
    }
    const QDate today = platform::today();
    const int thisYear = int(years.indexOf(store::numberItem(today.year())));
    m_year[0]->setCurrentIndex(thisYear < 0 ? 0 : thisYear);
    m_day[1]->setCurrentIndex(today.day() - 1);
    m_month[1]->setCurrentIndex(today.month() - 1);
    m_year[1]->setCurrentIndex(thisYear < 0 ? int(years.size()) - 1 : thisYear);
    m_zero = check("Check1", Text::IncludeZeroItems);
    m_byName = check("Check3", Text::SortAlphabetically);
    m_byQuantity = check("Check4", Text::SortBySales);
    m_byProfit = check("Check5", Text::SortByProfit);
    m_byName->setChecked(true);
    for (QCheckBox *box : {m_byName, m_byQuantity, m_byProfit})
        connect(box, &QCheckBox::clicked, this, [this, box] { exclusive(box); });
    auto *make = new QPushButton(tx(lang(), Text::MakeReport), this);
    make->setObjectName(QStringLiteral("Command1"));
    make->setDefault(true);
    auto *cancel = new QPushButton(platform::buttonTexts().cancel, this);
    cancel->setObjectName(QStringLiteral("Command2"));
    grid->addWidget(m_zero, 2, 0, 1, 4);
    grid->addWidget(m_byName, 3, 0, 1, 4);
    grid->addWidget(m_byQuantity, 4, 0, 1, 4);
    grid->addWidget(m_byProfit, 5, 0, 1, 4);
    // Our own: the table of the report last made, from the rows prodav.doc was written from.
    m_toTable = new QPushButton(ownText(lang(), u"В таблицу", u"До таблицi", u"У таблiцу"), this);
    m_toTable->setObjectName(QStringLiteral("Command3"));
    m_toTable->setEnabled(false);
    grid->addWidget(make, 6, 0, 1, 2);
    grid->addWidget(cancel, 6, 2, 1, 2);
    grid->addWidget(m_toTable, 7, 0, 1, 2);
    connect(make, &QPushButton::clicked, this, &ProdavPusk::makeReport);
    connect(m_toTable, &QPushButton::clicked, this, [this] { printing::saveTable(m_table, this); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    platform::giveDialogKeys(*this, make, cancel);
}

void ProdavPusk::exclusive(QCheckBox *set)
{
    if (!set->isChecked())
        return;
    for (QCheckBox *box : {m_byName, m_byQuantity, m_byProfit}) {
        if (box != set)
            box->setChecked(false);
    }
}

SalesChoice ProdavPusk::choice() const
{
    SalesChoice c;
    c.startDay = m_day[0]->currentIndex() + 1;
    c.startMonth = m_month[0]->currentIndex() + 1;
    c.startYear = int(store::parseNumber(m_year[0]->currentText()));
    c.endDay = m_day[1]->currentIndex() + 1;
    c.endMonth = m_month[1]->currentIndex() + 1;
    c.endYear = int(store::parseNumber(m_year[1]->currentText()));
    c.withZero = m_zero->isChecked();
    c.order = m_byQuantity->isChecked() ? SalesChoice::ByQuantity
            : m_byProfit->isChecked()   ? SalesChoice::ByProfit
                                        : SalesChoice::ByName;
    return c;
}

bool ProdavPusk::makeReport()
{
    if (!m_byName->isChecked() && !m_byQuantity->isChecked() && !m_byProfit->isChecked())
        m_byName->setChecked(true);
    if (!m_warehouse.contains(u'.'))
        return false;
    SalesChoice c = choice();
    c.withTransfers = platform::ask({tx(lang(), Text::AdditionalQuestion), tx(lang(), Text::AddTransfersToReportQuestion), platform::Buttons::OkCancel,
                                     platform::Icon::None, platform::Answer::Cancel},
                                    this)
        == platform::Answer::Ok;
    try {
        const SalesTable table = salesTable(app().paths, m_warehouse, c, app().session.numberingMode);
        SalesReport report = salesReport(table, app().goods, app().session.firmName, m_warehouse, c, lang());
        writeSalesReport(app().paths, report.lines);
        m_table = std::move(report.table);
        m_toTable->setEnabled(true);
        if (table.malformed)
            platform::inform(tx(lang(), Text::Attention),
                             ownText(lang(), u"Испорченная запись пропущена: ", u"Зiпсований запис пропущено: ",
                                     u"Пашкоджаны запiс прапушчаны: ")
                                 + table.malformed->file + QStringLiteral(", ")
                                 + QString::number(table.malformed->line),
                             this);
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
        return false;
    }
    platform::showTextFile(app().paths.salesReport(), true);
    return true;
}

} // namespace journals
