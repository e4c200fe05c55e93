#pragma once
// What the report programs' window tests share.
#include "tools/common/toolwindow.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace tools::testing {

using tools::listTexts;

// A double click on a row of a list, as the operator gives it.
inline void doubleClickRow(QAbstractItemView *list, int row)
{
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex item = list->model()->index(row, 0);
    QVERIFY(item.isValid());
    list->scrollTo(item);
    const QPoint at = list->visualRect(item).center();
    // An item view takes a double click as the second press on the item it was pressed on.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A button of a window by its name; fails the test when there is none.
inline QPushButton *namedButton(QWidget *window, const char *name)
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(name));
    if (!button)
        QTest::qFail(name, __FILE__, __LINE__);
    return button;
}

} // namespace tools::testing
