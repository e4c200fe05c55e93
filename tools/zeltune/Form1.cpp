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

Form1::Form1(const store::Paths &paths, QDate today, QWidget *parent) : QWidget(parent), paths_(paths), today_(today)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Оптимизатор базы данных (v4.6-4.8)"));

    check1_ = new QCheckBox(QStringLiteral("\"Погасить\" все накладные включительно по"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    day_ = new QComboBox(this);
    day_->setObjectName(QStringLiteral("Combo1"));
    for (int d = 1; d <= 31; ++d)
        day_->addItem(QString::number(d), d);
    day_->setCurrentIndex(today.day() - 1);
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("Combo2"));
    month_->addItems(kMonths);
    month_->setCurrentIndex(today.month() - 1);
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("Combo3"));
    for (int y = today.year() - 1; y <= today.year() + 1; ++y)
        year_->addItem(store::numberItem(y), y);
    year_->setCurrentIndex(1);

    check2_ = new QCheckBox(QStringLiteral("Удалить все накладные и оформить товарные остатки накладной, указав :"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    supplier_ = namedListBox(QStringLiteral("Combo4"), store::fileName::clients);
    basis_ = namedListBox(QStringLiteral("Combo5"), store::fileName::bases);
    auto *supplierLabel = new QLabel(QStringLiteral("Поставщик"), this);
    supplierLabel->setObjectName(QStringLiteral("Label1"));
    auto *basisLabel = new QLabel(QStringLiteral("Основание для получения"), this);
    basisLabel->setObjectName(QStringLiteral("Label2"));

    check3_ = new QCheckBox(QStringLiteral("Произвести переиндексацию"), this);
    check3_->setObjectName(QStringLiteral("Check3"));

    command1_ = new QPushButton(QStringLiteral("Выполнить все отмеченные операции"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &Form1::runMarked);

    restore_ = new QPushButton(QStringLiteral("Восстановить из архива..."), this);
    restore_->setObjectName(QStringLiteral("restoreArchive"));
    connect(restore_, &QPushButton::clicked, this, &Form1::restoreArchive);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(check1_);
    dateRow->addSpacing(8);
    dateRow->addWidget(day_);
    dateRow->addWidget(month_);
    dateRow->addWidget(year_);
    dateRow->addStretch();

    auto *parties = new QGridLayout;
    parties->setContentsMargins(24, 0, 0, 0);
    parties->addWidget(supplierLabel, 0, 0);
    parties->addWidget(supplier_, 0, 1);
    parties->addWidget(basisLabel, 1, 0);
    parties->addWidget(basis_, 1, 1);
    parties->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addLayout(dateRow);
    layout->addWidget(check2_);
    layout->addLayout(parties);
    layout->addWidget(check3_);
    layout->addSpacing(6);
    layout->addWidget(command1_, 0, Qt::AlignHCenter);
    layout->addWidget(restore_, 0, Qt::AlignHCenter);
    command1_->setMinimumWidth(280);
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

// Every line of the file unchanged (name, comma, code), the first chosen.
QComboBox *Form1::namedListBox(const QString &objectName, const QString &file)
{
    auto *box = new QComboBox(this);
    box->setObjectName(objectName);
    for (const store::NamedEntry &e : store::readNamedList(paths_.inData(file)))
        box->addItem(e.line);
    box->setMinimumContentsLength(30);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

Operations Form1::markedOperations() const
{
    Operations ops;
    if (check1_->isChecked())
        ops.settleUntil = settlementKey(day_->currentData().toInt(), month_->currentIndex() + 1, year_->currentData().toInt());
    if (check2_->isChecked())
        ops.balance = Balance{store::entryCode(supplier_->currentText()), store::entryCode(basis_->currentText())};
    ops.renumber = check3_->isChecked();
    return ops;
}

void Form1::runMarked()
{
    command1_->setEnabled(false);
    {
        platform::BusyPointer busy;
        result_ = runOptimizer(paths_, markedOperations(), today_);
    }
    if (result_.state == Result::State::Refused || result_.state == Result::State::Failed) {
        platform::Message box;
        box.title = result_.title;
        box.text = result_.message;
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
        restore.start(mainProgram(), {QStringLiteral("--dir"), paths_.work, QStringLiteral("--restore"), archive});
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
