#include "journals/columnlist.h"

#include "desk/app.h"
#include "journals/texts.h"
#include "platform/fonts.h"
#include "platform/widgets.h"
#include "store/stock.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

using desk::Text;

namespace journals {
namespace {

class WithoutTail : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        const QString text = value.toString();
        return text.left(text.indexOf(QChar(1)));
    }
};

} // namespace

void showAsColumns(QLabel *header, QListWidget *list)
{
    const QFont font = platform::fixedFont(QString(), 10);
    header->setFont(font);
    list->setFont(font);
    platform::alignOverList(*header, *list);
    list->setItemDelegate(new WithoutTail(list));
}

WarehouseChoice addWarehouseChoice(QWidget *window, QBoxLayout *layout, const char *allName, int language,
                                   const std::function<void(const QStringList &)> &makeList)
{
    auto *list = new QListWidget(window);
    list->setObjectName(QStringLiteral("List2"));
    list->setSortingEnabled(true);
    list->addItems(store::warehouseFiles(desk::app().paths));
    auto *all = new QPushButton(tx(language, Text::WholeList), window);
    all->setObjectName(QString::fromLatin1(allName));
    layout->addWidget(list);
    layout->addWidget(all);
    QObject::connect(list, &QListWidget::itemClicked, window,
                     [makeList](QListWidgetItem *item) { makeList({item->text()}); });
    QObject::connect(all, &QPushButton::clicked, window,
                     [makeList] { makeList(store::warehouseFiles(desk::app().paths)); });
    return {list, all};
}

QLineEdit *addFindRow(QWidget *window, QBoxLayout *layout, QListWidget *list, const char *buttonName, int language)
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
        const int next = platform::nextRowContaining(*list, list->currentRow(), find->text());
        if (next >= 0) {
            list->setCurrentRow(next);
            list->setFocus();
        }
    };
    QObject::connect(find, &QLineEdit::returnPressed, window, findNext);
    QObject::connect(button, &QPushButton::clicked, window, findNext);
    return find;
}

bool listWindowKey(QWidget *window, const QKeyEvent &event, const QLineEdit *find, const std::function<void()> &act)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!find->hasFocus())
            act();
        return true;
    case Qt::Key_Escape:
        window->close();
        return true;
    default:
        return false;
    }
}

QStringList listLines(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

int chosenRow(const QListWidget &list)
{
    if (list.count() == 0)
        return -1;
    return list.currentRow() < 0 ? 0 : list.currentRow();
}

} // namespace journals
