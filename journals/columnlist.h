#pragma once
// The lists of posted invoices as the operator reads them: a fixed-pitch
// font so that the columns and their header line up. And the parts the list
// windows of the journals (the browser, the settlements) share around their
// list.
#include "store/files.h"

#include <QStringList>
#include <functional>

class QAbstractItemView;
class QBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QWidget;

namespace journals {

void showAsColumns(QLabel *header, QAbstractItemView *list);

// List2, every stock file in sorted order, and below it the button Text::WholeList
// "Весь список" named `allName`: a warehouse chosen (a click, or the arrows
// and Enter or Space) makes the list of that one, the button the list of
// all of them. List2 has the focus while it is shown.
struct WarehouseChoice {
    QListWidget *list;
    QPushButton *all;
};
WarehouseChoice addWarehouseChoice(QWidget *window, QBoxLayout *layout, const char *allName, const store::Paths &paths,
                                   int language, const std::function<void(const QStringList &)> &makeList);
// Once a list is made: the warehouse choice hidden, the focus on the list.
void hideWarehouseChoice(const WarehouseChoice &choice, QWidget *list);

// The search row: label Text::Find "Найти", the box Text7 and the button ">"
// named `buttonName`. Enter in the box, or the button, selects the next line
// below the selection that contains the box's text (case counts) and puts
// the focus on the list; Enter in the box does nothing else.
QLineEdit *addFindRow(QWidget *window, QBoxLayout *layout, QListView *list, const char *buttonName, int language);

// The keys of every list window: Enter (the window's action on the chosen
// line) and Esc (the window closes). False for any other key, which the
// window handles itself.
bool listWindowKey(QWidget *window, const QKeyEvent &event, const std::function<void()> &act);

} // namespace journals
