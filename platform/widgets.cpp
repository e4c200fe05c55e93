#include "platform/widgets.h"

#include <QListWidget>

#include <algorithm>

#include <QApplication>
#include <QCursor>

namespace platform {

BusyPointer::BusyPointer() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyPointer::~BusyPointer() { QApplication::restoreOverrideCursor(); }

} // namespace platform

int platform::nextRowContaining(const QListWidget &list, int from, const QString &text)
{
    for (int row = std::max(from + 1, 0); row < list.count(); ++row)
        if (list.item(row)->text().contains(text))
            return row;
    return -1;
}
