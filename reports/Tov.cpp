#include "reports/Tov.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/help.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/widgets.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "reports/debtors.h"
#include "reports/goodsreport.h"
#include "reports/movement.h"
#include "reports/reportcommands.h"
#include "store/error.h"
#include "store/journal.h"
#include "store/stock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using desk::Text;

namespace reports {

using desk::tt;

int earliestYear(const ReportSession &s)
{
    int earliest = s.today.year();
    const auto scanDates = [&](const QString &path, int items) {
        scanRecords(path, items, [&](Record &r) {
            const int key = r.dateKey(store::kLineDate);
            if (key > 0)
                earliest = qMin(earliest, key / 10000);
        });
    };
    try {
        scanDates(s.paths.journal(), store::kJournalLineItems);
        for (const QString &f : store::warehouseFiles(s.paths))
            scanDates(s.paths.stockFile(f), store::kStockLotItems);
    } catch (const store::StoreError &) {
        // The report tells the damage; the boxes offer what was found.
    }
    return earliest;
}

Tov::Tov(const QString &tag, const QString &warehouse, qint64 code, bool otherList, QWidget *parent)
    : QWidget(parent), m_tag(tag), m_warehouse(warehouse), m_code(code), m_otherList(otherList)
{
    setObjectName(QStringLiteral("Tov"));
    desk::addHelpKey(this, platform::help::kPeriod);
    setAttribute(Qt::WA_DeleteOnClose);
    const ReportSession s = currentSession();
    auto *grid = new QGridLayout(this);
    const char *names[6] = {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6"};
    const int first = earliestYear(s);
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(new QLabel(tt(row == 0 ? Text::StartDate : Text::EndDate), this), row, 0);
        for (int k = 0; k < 3; ++k) {
            auto *box = new QComboBox(this);
            box->setObjectName(QLatin1String(names[row * 3 + k]));
            if (k == 0)
                for (int d = 1; d <= 31; ++d)
                    box->addItem(numberForm(d), d);
            else if (k == 1)
                for (int m = 1; m <= 12; ++m)
                    box->addItem(tt(desk::monthName(m)), m);
            else
                for (int y = first; y <= s.today.year(); ++y)
                    box->addItem(numberForm(y), y);
            m_boxes[size_t(row * 3 + k)] = box;
            grid->addWidget(box, row, k + 1);
        }
    }
    auto *make = new QPushButton(tt(Text::MakeReport), this);
    make->setObjectName(QStringLiteral("Command1"));
    make->setDefault(true);
    connect(make, &QPushButton::clicked, this, &Tov::makeReport);
    auto *cancel = new QPushButton(platform::buttonTexts().cancel, this);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (printing::LForm *preview = printing::loadedPreview(); preview && !preview->isVisible())
            preview->close();
        close();
    });
    platform::giveDialogKeys(*this, make, cancel);
    grid->addWidget(make, 2, 1, 1, 2);
    grid->addWidget(cancel, 2, 3);
    setPeriod(1, 1, s.today.year(), s.today.day(), s.today.month(), s.today.year());
}

void Tov::selectYear(QComboBox *box, int year)
{
    int at = box->findData(year);
    if (at < 0) {
        box->addItem(numberForm(year), year);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

void Tov::setPeriod(int startDay, int startMonth, int startYear, int endDay, int endMonth, int endYear)
{
    m_boxes[0]->setCurrentIndex(startDay - 1);
    m_boxes[1]->setCurrentIndex(startMonth - 1);
    selectYear(m_boxes[2], startYear);
    m_boxes[3]->setCurrentIndex(endDay - 1);
    m_boxes[4]->setCurrentIndex(endMonth - 1);
    selectYear(m_boxes[5], endYear);
}

namespace {

bool includeTransfers(platform::Answer defaultButton)
{
    return platform::ask({.title = tt(Text::AdditionalQuestion), .text = tt(Text::AddTransfersToReportQuestionShort), .buttons = platform::Buttons::OkCancel,
                          .icon = platform::Icon::Question, .defaultButton = defaultButton})
           == platform::Answer::Ok;
}

bool addOther(const QString &question)
{
    return platform::ask({.title = tt(Text::AdditionalQuestion), .text = question, .buttons = platform::Buttons::OkCancel,
                          .icon = platform::Icon::Question, .defaultButton = platform::Answer::Ok})
           == platform::Answer::Ok;
}

} // namespace

QStringList Tov::compose(const ReportSession &s, const Period &p)
{
    m_table = sheets::Table();
    if (m_tag == kGoodsReport) {
        m_table = goodsReportTable(s, m_warehouse, p, includeTransfers(platform::Answer::Ok));
        return goodsReportText(s, m_warehouse, m_table);
    }
    if (m_tag == kExpenseList) {
        m_table = expenseListTable(s, p);
        return expenseListText(s, m_table);
    }
    if (m_tag == kClientMovement) {
        m_table = clientMovementTable(s, m_code, p);
        return clientMovementText(s, m_table);
    }
    if (m_tag == kGoodsMovement) {
        m_table = goodsMovementTable(s, m_code, p, includeTransfers(platform::Answer::Ok));
        return goodsMovementText(s, m_code, m_table);
    }
    // Debtors or creditors, and the other list after it when asked for.
    const bool transfers = includeTransfers(platform::Answer::Cancel);
    const bool debtorsFirst = m_tag == kDebtors;
    const DebtList first = debtorsFirst ? DebtList::Debtors : DebtList::Creditors;
    m_table = debtTable(s, first, p, transfers);
    QStringList lines = debtText(s, first, m_table);
    if (m_otherList) {
        // The creditors' question has no entry of its own in the text table.
        const QString question = debtorsFirst ? QStringLiteral("Добавить в отчет список кредиторов ?") : tt(Text::AddDebtorListQuestion);
        if (addOther(question)) {
            lines += debtList(s, debtorsFirst ? DebtList::Creditors : DebtList::Debtors, p, transfers);
            // Two lists of different columns make no one table.
            m_table = sheets::Table();
        }
    }
    return lines;
}

void Tov::makeReport()
{
    const auto value = [&](int k) { return m_boxes[size_t(k)]->currentData().toInt(); };
    const ReportSession s = currentSession();
    const std::optional<Period> period = makePeriod(value(0), value(1), value(2), value(3), value(4), value(5), s);
    if (period) {
        try {
            QStringList lines;
            {
                const platform::BusyPointer busy;
                lines = compose(s, *period);
            }
            if (!lines.isEmpty()) {
                if (m_tag == kExpenseList)
                    desk::app().session.operation = desk::Operation::ExpenseList;
                printing::LForm &preview = printing::preview();
                preview.showReport(lines, m_table);
                if (m_tag == kGoodsReport)
                    preview.setTag(QStringLiteral("Raod"));
            }
        } catch (const store::StoreError &e) {
            desk::showFailure(e);
        }
    }
    close();
}

void openPeriodWindow(const QString &tag, const QString &caption, const QString &warehouse, qint64 code,
                      bool otherList)
{
    auto *window = new Tov(tag, warehouse, code, otherList);
    window->setWindowTitle(caption);
    window->show();
}

} // namespace reports
