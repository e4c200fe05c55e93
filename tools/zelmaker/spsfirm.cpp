#include "tools/zelmaker/spsfirm.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "store/error.h"
#include "store/numbers.h"
#include "tools/common/toolwindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zelmaker {
namespace {

QListWidget *listOf(const QString &name, const QStringList &lines, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->addItems(lines);
    if (list->count() > 0)
        list->setCurrentRow(0);
    return list;
}

QVBoxLayout *headed(const QString &header, QWidget *list)
{
    auto *column = new QVBoxLayout;
    auto *label = new QLabel(header);
    label->setBuddy(list);
    column->addWidget(label);
    column->addWidget(list);
    return column;
}

platform::KeyedListView<qint64> *clientListOf(const QVector<ClientLine> &lines, QWidget *parent)
{
    auto *list = new platform::KeyedListView<qint64>(parent);
    list->setObjectName(QStringLiteral("clients"));
    list->showLines(lines);
    return list;
}

// Leaves one entry alone in its list.
void keepOnly(QListWidget *list, QListWidgetItem *item)
{
    const QString text = item->text();
    list->clear();
    list->addItem(text);
    list->setCurrentRow(0);
}

} // namespace

spsfirm::spsfirm(const store::Paths &paths, QWidget *parent)
    : QWidget(parent), paths_(paths), makers_(listOf(QStringLiteral("makers"), manufacturerList(paths), this)),
      clients_(clientListOf(clientList(paths), this))
{
    setObjectName(QStringLiteral("spsfirm"));
    setWindowTitle(QStringLiteral("Список стран или фирм производителей товара"));

    auto *lists = new QHBoxLayout;
    lists->addLayout(headed(QStringLiteral("Страна производитель"), makers_));
    lists->addLayout(headed(QStringLiteral("Покупатели"), clients_));

    auto *hint = new QLabel(QStringLiteral("Del - удалить из списка"), this);
    hint->setObjectName(QStringLiteral("hint"));
    auto *report = new QPushButton(QStringLiteral("Составить отчет"), this);
    report->setObjectName(QStringLiteral("makeReport"));
    auto *exit = new QPushButton(QStringLiteral("Выход"), this);
    exit->setObjectName(QStringLiteral("exit"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(hint);
    buttons->addStretch();
    buttons->addWidget(report);
    buttons->addWidget(exit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(760, 460);

    connect(report, &QPushButton::clicked, this, &spsfirm::openDateWindow);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // "Выход" is the cancel button: Esc ends the program.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(makers_, &QListWidget::itemDoubleClicked, this, &spsfirm::chooseMaker);
    connect(clients_, &QListView::doubleClicked, this, [this](const QModelIndex &at) { chooseClient(at.row()); });
    makers_->installEventFilter(this);
    clients_->installEventFilter(this);
}

bool spsfirm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // The entry deleted takes no part in the report.
    if (watched == makers_ && key == Qt::Key_Delete) {
        delete makers_->currentItem();
        return true;
    }
    if (watched == clients_ && key == Qt::Key_Delete) {
        clients_->list().removeLine(clients_->currentRow());
        return true;
    }
    if (watched == makers_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (makers_->currentItem())
            chooseMaker(makers_->currentItem());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void spsfirm::chooseMaker(QListWidgetItem *item)
{
    keepOnly(makers_, item);
    openDateWindow();
}

void spsfirm::chooseClient(int row)
{
    if (row >= 0 && row < clients_->count())
        clients_->showLines({clients_->list().lines()[row]});
}

void spsfirm::openDateWindow()
{
    MakerRequest request;
    request.makers = tools::listTexts(makers_);
    for (const ClientLine &line : clients_->list().lines())
        request.clients << *line.key;
    if (dateWindow_)
        dateWindow_->deleteLater();
    try {
        dateWindow_ = new spsfirmTov(paths_, request, this);
    } catch (const store::StoreError &error) {
        dateWindow_ = nullptr;
        tools::warnFailure(error.message(), this);
        return;
    }
    dateWindow_->show();
}

spsfirmTov::spsfirmTov(const store::Paths &paths, MakerRequest request, QWidget *parent)
    : QDialog(parent), paths_(paths), request_(std::move(request)),
      years_(journalYears(paths, platform::today().year()))
{
    setObjectName(QStringLiteral("spsfirmTov"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Укажите диапазон дат для составления отчета"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Начальная дата"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Конечная дата"), this), 1, 0);
    start_ = addDateCombos(QStringLiteral("start"));
    end_ = addDateCombos(QStringLiteral("end"));
    for (int column = 0; const DateCombos &combos : {start_, end_}) {
        const int row = column++;
        grid->addWidget(combos.day, row, 1);
        grid->addWidget(combos.month, row, 2);
        grid->addWidget(combos.year, row, 3);
    }

    auto *report = new QPushButton(QStringLiteral("Составить отчет"), this);
    report->setObjectName(QStringLiteral("makeReport"));
    report->setDefault(true);
    auto *exit = new QPushButton(QStringLiteral("Выход"), this);
    exit->setObjectName(QStringLiteral("exit"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(report);
    buttons->addWidget(exit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Without the current year among them the range covers all years offered.
    end_.year->setCurrentIndex(end_.year->count() - 1);
    const QDate today = platform::today();
    setStartDate({1, 1, today.year()});
    setEndDate({today.day(), today.month(), today.year()});

    connect(report, &QPushButton::clicked, this, &spsfirmTov::makeReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    // The caption is long beside the combos: the window is as wide as it.
    setMinimumWidth(platform::boxWidthFor(windowTitle(), {}, this));
}

spsfirmTov::DateCombos spsfirmTov::addDateCombos(const QString &prefix)
{
    DateCombos combos{new QComboBox(this), new QComboBox(this), new QComboBox(this)};
    combos.day->setObjectName(prefix + u"Day");
    combos.month->setObjectName(prefix + u"Month");
    combos.year->setObjectName(prefix + u"Year");
    for (int day = 1; day <= 31; ++day)
        combos.day->addItem(store::numberItem(day), day);
    combos.month->addItems(monthNames());
    for (int year : years_)
        combos.year->addItem(store::numberItem(year), year);
    return combos;
}

ComboDate spsfirmTov::dateOf(const DateCombos &combos) const
{
    return {combos.day->currentData().toInt(), combos.month->currentIndex() + 1, combos.year->currentData().toInt()};
}

void spsfirmTov::showDate(const DateCombos &combos, const ComboDate &date)
{
    combos.day->setCurrentIndex(date.day - 1);
    combos.month->setCurrentIndex(date.month - 1);
    // A year the journal does not reach leaves the combo as it was.
    const int year = combos.year->findData(date.year);
    if (year >= 0)
        combos.year->setCurrentIndex(year);
}

ComboDate spsfirmTov::startDate() const { return dateOf(start_); }
ComboDate spsfirmTov::endDate() const { return dateOf(end_); }
void spsfirmTov::setStartDate(const ComboDate &date) { showDate(start_, date); }
void spsfirmTov::setEndDate(const ComboDate &date) { showDate(end_, date); }

void spsfirmTov::makeReport()
{
    MakerRequest request = request_;
    request.from = startDate();
    request.to = endDate();
    if (dateNumber(request.to) < dateNumber(request.from))
        return;
    QString path;
    try {
        platform::BusyPointer busy;
        path = writeMakerReport(paths_, request);
    } catch (const store::StoreError &error) {
        tools::warnFailure(error.message(), this);
        return;
    }
    close();
    tools::showOutputFile(path);
}

} // namespace zelmaker
