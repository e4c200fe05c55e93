#include "journals/columnlist.h"

#include "journals/texts.h"
#include "platform/fonts.h"
#include "platform/widgets.h"
#include "store/stock.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

using desk::Text;

namespace journals {

void showAsColumns(QLabel *header, QAbstractItemView *list)
{
    const QFont font = platform::fixedFont(QString(), 10);
    header->setFont(font);
    list->setFont(font);
    platform::alignOverList(*header, *list);
}

WarehouseChoice addWarehouseChoice(QWidget *window, QBoxLayout *layout, const char *allName, const store::Paths &paths,
                                   int language, const std::function<void(const QStringList &)> &makeList)
{
    auto *list = new QListWidget(window);
    list->setObjectName(QStringLiteral("List2"));
    list->setSortingEnabled(true);
    list->addItems(store::warehouseFiles(paths));
    auto *all = new QPushButton(tx(language, Text::WholeList), window);
    all->setObjectName(QString::fromLatin1(allName));
    layout->addWidget(list);
    layout->addWidget(all);
    // The file names are the warehouses' own: the text chosen is the file.
    const auto choose = [list, makeList](int row) { makeList({list->item(row)->text()}); };
    platform::chooseWithKeys(*list, choose);
    QObject::connect(list, &QListWidget::itemClicked, window, [list, choose](QListWidgetItem *item) { choose(list->row(item)); });
    QObject::connect(all, &QPushButton::clicked, window,
                     [paths, makeList] { makeList(store::warehouseFiles(paths)); });
    list->setFocus();
    return {list, all};
}

void hideWarehouseChoice(const WarehouseChoice &choice, QWidget *list)
{
    choice.list->hide();
    choice.all->hide();
    list->setFocus();
}

QLineEdit *addFindRow(QWidget *window, QBoxLayout *layout, QListView *list, const char *buttonName, int language)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(tx(language, Text::Find), window);
    label->setObjectName(QStringLiteral("Label1"));
    auto *find = new QLineEdit(window);
    find->setObjectName(QStringLiteral("Text7"));
    auto *button = new QPushButton(QStringLiteral(">"), window);
    button->setObjectName(QString::fromLatin1(buttonName));
    row->addWidget(label);
    row->addWidget(find);
    row->addWidget(button);
    layout->addLayout(row);
    auto findNext = [list, find] {
        const int next = platform::nextRowContaining(*list->model(), list->currentIndex().row(), find->text());
        if (next >= 0) {
            list->setCurrentIndex(list->model()->index(next, 0));
            list->setFocus();
        }
    };
    platform::findOnEnter(*find, findNext);
    QObject::connect(button, &QPushButton::clicked, window, findNext);
    return find;
}

bool listWindowKey(QWidget *window, const QKeyEvent &event, const std::function<void()> &act)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        act();
        return true;
    case Qt::Key_Escape:
        window->close();
        return true;
    default:
        return false;
    }
}

} // namespace journals
