#pragma once
// Two small helpers of every window: a control made under its control name
// (so tests find it with findChild), and the wait pointer of a long task.
#include <QString>
#include <QWidget>

namespace platform {

// The widget, named: named(new QLineEdit(this), "Text7").
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The wait pointer for the life of the object; it goes also when the task
// ends with an exception.
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace platform

class QAbstractItemModel;
class QAbstractItemView;
class QLabel;
class QLineEdit;

#include <functional>

namespace platform {

// A header line over a list of fixed-pitch lines, its columns over theirs:
// indented as far as the list's frame and item margin.
void alignOverList(QLabel &header, const QAbstractItemView &list);

// The first row below `from` whose text contains `text` (case counts), or
// -1: the ">" search of every list window.
int nextRowContaining(const QAbstractItemModel &list, int from, const QString &text);

// The width a list of fixed-pitch lines needs to show its widest row whole
// (a row's hidden tail from the character 1 on not counted), with its frame
// and a vertical scroll bar.
int widthForLines(const QAbstractItemView &list);
// Widens the window of `list` so that the list shows its widest row whole,
// within the screen's width; a window already wide enough stays as it is.
void widenToLines(QAbstractItemView &list);

// A list whose line is chosen from the keys: the arrows move, Enter or Space
// chooses the current row (the first when none is current). `choose` gets
// the row. What a click does is the window's own.
void chooseWithKeys(QAbstractItemView &list, const std::function<void(int row)> &choose);

// A search box whose Enter only searches: `find` runs and the key goes no
// further, so that no window's own Enter acts on what the search chose.
void findOnEnter(QLineEdit &box, const std::function<void()> &find);

} // namespace platform
