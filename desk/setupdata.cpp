#include "desk/setupdata.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/clock.h"
#include "store/dates.h"
#include "store/journal.h"
#include "store/numbers.h"

#include "platform/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <algorithm>

namespace desk {
namespace {

// Years a date can have; a damaged item gives no year and no list of
// millions of entries.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9998;

int yearOfDate(const QString &fileDate)
{
    const int year = int(store::parseNumber(store::yearOf(fileDate)));
    return year >= kFirstYear && year <= kLastYear ? year : 0;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

QList<int> journalYears(const QString &journalPath, int currentYear)
{
    int first = 0;
    int bound = 0;
    bool any = false;
    store::forEachJournalLine(journalPath, [&](const store::JournalLine &line) {
        const int year = yearOfDate(line.date);
        if (!any) {
            any = true;
            first = year;
        }
        if (year > bound || year > first)
            bound = year;
    });
    if (!any)
        first = bound = currentYear;
    if (first == 0)
        first = bound > 0 ? bound : currentYear;
    // No readable year at all: the list still offers the first year and the next.
    bound = std::max(bound, first);
    QList<int> years;
    for (int year = first; year <= bound + 1; ++year)
        years.append(year);
    return years;
}

QString dateFieldOf(const QString &tag)
{
    if (tag == u"menu")
        return QStringLiteral("Text1");
    if (tag == u"ftowarinp")
        return QStringLiteral("Command4");
    if (tag == u"Plat_Form1")
        return QStringLiteral("Command1");
    if (tag == u"ltowinp")
        return QStringLiteral("Command3");
    return {};
}

setupdata::setupdata(QWidget *caller, const QString &tag) : QDialog(caller), m_caller(caller), m_tag(tag)
{
    setObjectName(QStringLiteral("setupdata"));
    setWindowTitle(tt(Text::DateSetting));

    m_day = new QComboBox(this);
    m_day->setObjectName(QStringLiteral("Combo1"));
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("Combo2"));
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("Combo3"));

    const QDate today = platform::today();
    for (int day = 1; day <= 31; ++day)
        m_day->addItem(store::numberItem(day));
    for (int month = 0; month < 12; ++month)
        m_month->addItem(tt(monthName(month + 1)));
    const QList<int> years = journalYears(app().paths.journal(), today.year());
    for (int year : years)
        m_year->addItem(store::numberItem(year));
    m_day->setCurrentIndex(today.day() - 1);
    m_month->setCurrentIndex(today.month() - 1);
    const qsizetype current = years.indexOf(today.year());
    m_year->setCurrentIndex(current < 0 ? 0 : int(current));

    auto *grid = new QGridLayout(this);
    const char *labelNames[] = {"Label1", "Label2", "Label3"};
    QComboBox *boxes[] = {m_day, m_month, m_year};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(tt(textAfter(Text::Day, i)), this);
        label->setObjectName(QLatin1String(labelNames[i]));
        grid->addWidget(label, 0, i);
        grid->addWidget(boxes[i], 1, i);
    }
    auto *save = new QPushButton(tt(Text::Write), this);
    save->setObjectName(QStringLiteral("Command2"));
    save->setDefault(true);
    auto *cancel = new QPushButton(platform::buttonTexts().cancel, this);
    cancel->setObjectName(QStringLiteral("Command1"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 3);

    connect(save, &QPushButton::clicked, this, &setupdata::write);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString setupdata::chosenDate() const
{
    return twoDigits(m_day->currentIndex() + 1) + u'-' + twoDigits(m_month->currentIndex() + 1) + u'-'
        + m_year->currentText().trimmed();
}

void setupdata::write()
{
    const QString date = chosenDate();
    if (m_store) {
        const QString problem = m_store(date);
        if (!problem.isEmpty()) {
            tellOperator(problem, this);
            return;
        }
    }
    const QString field = dateFieldOf(m_tag);
    if (m_caller && !field.isEmpty()) {
        if (QObject *target = m_caller->findChild<QObject *>(field))
            target->setProperty("text", date);
    }
    Q_EMIT dateWritten(m_tag, date);
    accept();
}

setupdata *openDatePrompt(QWidget *caller, const QString &tag)
{
    auto *dialog = new setupdata(caller, tag);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    return dialog;
}

} // namespace desk
