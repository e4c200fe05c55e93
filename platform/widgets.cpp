#include "platform/widgets.h"

#include <QApplication>
#include <QCursor>

namespace platform {

BusyPointer::BusyPointer() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyPointer::~BusyPointer() { QApplication::restoreOverrideCursor(); }

} // namespace platform
