#include "tools/zeltune/Form1.h"

#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "tools/common/toolwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace zeltune {
namespace {

const QStringList kMonths = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                             "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

} // namespace

Form1::Form1(const store::Paths &paths, QDate today, QWidget *parent) : QWidget(parent), m_paths(paths), m_today(today)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Оптимизатор базы данных (v4.6-4.8)"));

    m_settleUpTo = new QCheckBox(QStringLiteral("\"Погасить\" все накладные включительно по"), this);
    m_settleUpTo->setObjectName(QStringLiteral("Check1"));
    m_day = new QComboBox(this);
    m_day->setObjectName(QStringLiteral("Combo1"));
    for (int d = 1; d <= 31; ++d)
        m_day->addItem(QString::number(d), d);
    m_day->setCurrentIndex(today.day() - 1);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("Combo2"));
    m_month->addItems(kMonths);
    m_month->setCurrentIndex(today.month() - 1);
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("Combo3"));
    for (int y = today.year() - 1; y <= today.year() + 1; ++y)
        m_year->addItem(store::numberItem(y), y);
    m_year->setCurrentIndex(1);

    m_remnantsInvoice = new QCheckBox(QStringLiteral("Удалить все накладные и оформить товарные остатки накладной, указав :"), this);
    m_remnantsInvoice->setObjectName(QStringLiteral("Check2"));
    m_supplier = namedListBox(QStringLiteral("Combo4"), store::fileName::clients);
    m_basis = namedListBox(QStringLiteral("Combo5"), store::fileName::bases);
    auto *supplierLabel = new QLabel(QStringLiteral("Поставщик"), this);
    supplierLabel->setObjectName(QStringLiteral("Label1"));
    auto *basisLabel = new QLabel(QStringLiteral("Основание для получения"), this);
    basisLabel->setObjectName(QStringLiteral("Label2"));

    m_reindex = new QCheckBox(QStringLiteral("Произвести переиндексацию"), this);
    m_reindex->setObjectName(QStringLiteral("Check3"));

    m_run = new QPushButton(QStringLiteral("Выполнить все отмеченные операции"), this);
    m_run->setObjectName(QStringLiteral("Command1"));
    m_run->setDefault(true);
    connect(m_run, &QPushButton::clicked, this, &Form1::runMarked);

    m_restore = new QPushButton(QStringLiteral("Восстановить из архива..."), this);
    m_restore->setObjectName(QStringLiteral("restoreArchive"));
    connect(m_restore, &QPushButton::clicked, this, &Form1::restoreArchive);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_settleUpTo);
    dateRow->addSpacing(8);
    dateRow->addWidget(m_day);
    dateRow->addWidget(m_month);
    dateRow->addWidget(m_year);
    dateRow->addStretch();

    auto *parties = new QGridLayout;
    parties->setContentsMargins(24, 0, 0, 0);
    parties->addWidget(supplierLabel, 0, 0);
    parties->addWidget(m_supplier, 0, 1);
    parties->addWidget(basisLabel, 1, 0);
    parties->addWidget(m_basis, 1, 1);
    parties->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addLayout(dateRow);
    layout->addWidget(m_remnantsInvoice);
    layout->addLayout(parties);
    layout->addWidget(m_reindex);
    layout->addSpacing(6);
    layout->addWidget(m_run, 0, Qt::AlignHCenter);
    layout->addWidget(m_restore, 0, Qt::AlignHCenter);
    m_run->setMinimumWidth(280);
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

// Every line of the file unchanged (name, comma, code), the first chosen.
QComboBox *Form1::namedListBox(const QString &objectName, const QString &file)
{
    auto *box = new QComboBox(this);
    box->setObjectName(objectName);
    for (const store::NamedEntry &e : store::readNamedList(m_paths.inData(file)))
        box->addItem(e.line);
    box->setMinimumContentsLength(30);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

Operations Form1::markedOperations() const
{
    Operations ops;
    if (m_settleUpTo->isChecked())
        ops.settleUntil = settlementKey(m_day->currentData().toInt(), m_month->currentIndex() + 1, m_year->currentData().toInt());
    if (m_remnantsInvoice->isChecked())
        ops.balance = Balance{store::entryCode(m_supplier->currentText()), store::entryCode(m_basis->currentText())};
    ops.renumber = m_reindex->isChecked();
    return ops;
}

void Form1::runMarked()
{
    m_run->setEnabled(false);
    {
        platform::BusyPointer busy;
        m_result = runOptimizer(m_paths, markedOperations(), m_today);
    }
    if (m_result.state == Result::State::Refused || m_result.state == Result::State::Failed) {
        platform::Message box;
        box.title = m_result.title;
        box.text = m_result.message;
        box.icon = platform::Icon::Critical;
        platform::ask(box, this);
    }
    close();
}

namespace {
QString &mainProgramSetting()
{
    static QString path;
    return path;
}
} // namespace

void setMainProgram(const QString &path) { mainProgramSetting() = path; }

QString mainProgram()
{
    return mainProgramSetting().isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/vornadesk")
                                          : mainProgramSetting();
}

void Form1::restoreArchive()
{
    const platform::InputAnswer number = platform::input(
        {QStringLiteral("Восстановить из архива"),
         QStringLiteral("Номер архива arhiw/~NN.zip (00 - 30). Нынешние данные сначала будут записаны в следующий архив:"),
         {}},
        this);
    bool isNumber = false;
    const int n = number.text.trimmed().toInt(&isNumber);
    if (!number.accepted || !isNumber || n < 0 || n > 30)
        return;
    const QString archive = QStringLiteral("arhiw/~%1.zip").arg(n, 2, 10, QLatin1Char('0'));
    QProcess restore;
    {
        platform::BusyPointer busy;
        restore.start(mainProgram(), {QStringLiteral("--dir"), m_paths.work, QStringLiteral("--restore"), archive});
        restore.waitForFinished(-1);
    }
    const bool done = restore.exitStatus() == QProcess::NormalExit && restore.exitCode() == 0;
    platform::Message box;
    box.title = QStringLiteral("Восстановить из архива");
    box.text = restore.error() == QProcess::FailedToStart
                   ? QStringLiteral("Не удалось запустить %1: %2").arg(mainProgram(), restore.errorString())
                   : QString::fromUtf8(restore.readAllStandardOutput()).trimmed();
    box.icon = done ? platform::Icon::Information : platform::Icon::Critical;
    platform::ask(box, this);
}

} // namespace zeltune
