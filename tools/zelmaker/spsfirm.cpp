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
    : QWidget(parent), m_paths(paths), m_makers(listOf(QStringLiteral("makers"), manufacturerList(paths), this)),
      m_clients(clientListOf(clientList(paths), this))
{
    setObjectName(QStringLiteral("spsfirm"));
    setWindowTitle(QStringLiteral("Список стран или фирм производителей товара"));

    auto *lists = new QHBoxLayout;
    lists->addLayout(headed(QStringLiteral("Страна производитель"), m_makers));
    lists->addLayout(headed(QStringLiteral("Покупатели"), m_clients));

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
    connect(m_makers, &QListWidget::itemDoubleClicked, this, &spsfirm::chooseMaker);
    connect(m_clients, &QListView::doubleClicked, this, [this](const QModelIndex &at) { chooseClient(at.row()); });
    m_makers->installEventFilter(this);
    m_clients->installEventFilter(this);
}

bool spsfirm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // The entry deleted takes no part in the report.
    if (watched == m_makers && key == Qt::Key_Delete) {
        delete m_makers->currentItem();
        return true;
    }
    if (watched == m_clients && key == Qt::Key_Delete) {
        m_clients->list().removeLine(m_clients->currentRow());
        return true;
    }
    if (watched == m_makers && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (m_makers->currentItem())
            chooseMaker(m_makers->currentItem());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void spsfirm::chooseMaker(QListWidgetItem *item)
{
    keepOnly(m_makers, item);
    openDateWindow();
}

void spsfirm::chooseClient(int row)
{
    if (row >= 0 && row < m_clients->count())
        m_clients->showLines({m_clients->list().lines()[row]});
}

void spsfirm::openDateWindow()
{
    MakerRequest request;
    request.makers = tools::listTexts(m_makers);
    for (const ClientLine &line : m_clients->list().lines())
        request.clients << *line.key;
    if (m_dateWindow)
        m_dateWindow->deleteLater();
    try {
        m_dateWindow = new spsfirmTov(m_paths, request, this);
    } catch (const store::StoreError &error) {
        m_dateWindow = nullptr;
        tools::warnFailure(error.message(), this);
        return;
    }
    m_dateWindow->show();
}

spsfirmTov::spsfirmTov(const store::Paths &paths, MakerRequest request, QWidget *parent)
    : QDialog(parent), m_paths(paths), m_request(std::move(request)),
      m_years(journalYears(paths, platform::today().year()))
{
    setObjectName(QStringLiteral("spsfirmTov"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Укажите диапазон дат для составления отчета"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Начальная дата"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Конечная дата"), this), 1, 0);
    m_start = addDateCombos(QStringLiteral("start"));
    m_end = addDateCombos(QStringLiteral("end"));
    for (int column = 0; const DateCombos &combos : {m_start, m_end}) {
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
    m_end.year->setCurrentIndex(m_end.year->count() - 1);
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
    for (int year : m_years)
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

ComboDate spsfirmTov::startDate() const { return dateOf(m_start); }
ComboDate spsfirmTov::endDate() const { return dateOf(m_end); }
void spsfirmTov::setStartDate(const ComboDate &date) { showDate(m_start, date); }
void spsfirmTov::setEndDate(const ComboDate &date) { showDate(m_end, date); }

void spsfirmTov::makeReport()
{
    MakerRequest request = m_request;
    request.from = startDate();
    request.to = endDate();
    if (dateNumber(request.to) < dateNumber(request.from))
        return;
    QString path;
    try {
        platform::BusyPointer busy;
        path = writeMakerReport(m_paths, request);
    } catch (const store::StoreError &error) {
        tools::warnFailure(error.message(), this);
        return;
    }
    close();
    tools::showOutputFile(path);
}

} // namespace zelmaker
