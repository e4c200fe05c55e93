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

class QLabel;
class QListWidget;

namespace platform {

// A header line over a list of fixed-pitch lines, its columns over theirs:
// indented as far as the list's frame and item margin.
void alignOverList(QLabel &header, const QListWidget &list);

// The first row below `from` whose text contains `text` (case counts), or
// -1: the ">" search of every list window.
int nextRowContaining(const QListWidget &list, int from, const QString &text);

// The width a list of fixed-pitch lines needs to show its widest row whole
// (a row's hidden tail from the character 1 on not counted), with its frame
// and a vertical scroll bar.
int widthForLines(const QListWidget &list);
// Widens the window of `list` so that the list shows its widest row whole,
// within the screen's width; a window already wide enough stays as it is.
void widenToLines(QListWidget &list);

} // namespace platform
