#include "platform/widgets.h"

#include <QListWidget>

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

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

int platform::widthForLines(const QListWidget &list)
{
    const QFontMetrics metrics(list.font());
    int widest = 0;
    for (int row = 0; row < list.count(); ++row) {
        const QString text = list.item(row)->text();
        widest = std::max(widest, metrics.horizontalAdvance(text.left(text.indexOf(QChar(1)))));
    }
    // The item's text margins on both sides, the frame, the scroll bar.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    return widest + margins + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width()
           + metrics.averageCharWidth();
}

void platform::widenToLines(QListWidget &list)
{
    QWidget *window = list.window();
    if (window->layout())
        window->layout()->activate();
    const int wanted = window->width() + widthForLines(list) - list.width();
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - (window->frameGeometry().width() - window->width())
                            : wanted;
    const int width = std::min(wanted, room);
    if (width > window->width())
        window->resize(width, window->height());
}

void platform::alignOverList(QLabel &header, const QListWidget &list)
{
    const int indent = list.frameWidth() + list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    header.setContentsMargins(indent, 0, 0, 0);
}
