#pragma once
// The lists of posted invoices as the operator reads them: a fixed-pitch
// font so that the columns and their header line up, and each line shown
// without its hidden tail (the character 1 and the codes after it, which
// the window reads back from the line but which are no column). And the
// parts the list windows of the journals (the browser, the settlements)
// share around their list.
#include <QStringList>
#include <functional>

class QBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace journals {

void showAsColumns(QLabel *header, QListWidget *list);

// List2, every stock file in sorted order, and below it the button Text::WholeList
// "Весь список" named `allName`: a warehouse clicked makes the list of that
// one, the button the list of all of them.
struct WarehouseChoice {
    QListWidget *list;
    QPushButton *all;
};
WarehouseChoice addWarehouseChoice(QWidget *window, QBoxLayout *layout, const char *allName, int language,
                                   const std::function<void(const QStringList &)> &makeList);

// The search row: label Text::Find "Найти", the box Text7 and the button ">"
// named `buttonName`. Enter in the box, or the button, selects the next line
// below the selection that contains the box's text (case counts) and puts
// the focus on the list.
QLineEdit *addFindRow(QWidget *window, QBoxLayout *layout, QListWidget *list, const char *buttonName, int language);

// Every line of the list as it stands.
QStringList listLines(const QListWidget &list);
// The line the window acts on: the selected one, the first when none is
// selected; -1 for an empty list.
int chosenRow(const QListWidget &list);

// The keys of every list window: Enter (the window's action, except in the
// search box, whose Enter searches) and Esc (the window closes). False for
// any other key, which the window handles itself.
bool listWindowKey(QWidget *window, const QKeyEvent &event, const QLineEdit *find, const std::function<void()> &act);

} // namespace journals
