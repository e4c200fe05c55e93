#include "platform/widgets.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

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

namespace platform {
namespace {

QString rowText(const QAbstractItemModel &list, int row) { return list.data(list.index(row, 0)).toString(); }

// Enter or Space on a list: the current row (the first when none is) is chosen.
class ChoiceKeys : public QObject
{
public:
    ChoiceKeys(QAbstractItemView &list, std::function<void(int)> choose)
        : QObject(&list), m_list(list), m_choose(std::move(choose))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return QObject::eventFilter(watched, event);
        const QAbstractItemModel *model = m_list.model();
        if (!model || model->rowCount() == 0)
            return true;
        const QModelIndex current = m_list.currentIndex();
        const int row = current.isValid() ? current.row() : 0;
        m_list.setCurrentIndex(model->index(row, 0));
        m_choose(row);
        return true;
    }

private:
    QAbstractItemView &m_list;
    std::function<void(int)> m_choose;
};

// Enter in a search box: the search, and nothing else.
class FindKeys : public QObject
{
public:
    FindKeys(QLineEdit &box, std::function<void()> find) : QObject(&box), m_find(std::move(find)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_find();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_find;
};

} // namespace
} // namespace platform

int platform::nextRowContaining(const QAbstractItemModel &list, int from, const QString &text)
{
    for (int row = std::max(from + 1, 0); row < list.rowCount(); ++row)
        if (rowText(list, row).contains(text))
            return row;
    return -1;
}

int platform::widthForLines(const QAbstractItemView &list)
{
    const QFontMetrics metrics(list.font());
    int widest = 0;
    const QAbstractItemModel *model = list.model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QString text = rowText(*model, row);
        widest = std::max(widest, metrics.horizontalAdvance(text.left(text.indexOf(QChar(1)))));
    }
    // The item's text margins on both sides, the frame, the scroll bar.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    return widest + margins + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width()
           + metrics.averageCharWidth();
}

void platform::widenToLines(QAbstractItemView &list)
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

void platform::alignOverList(QLabel &header, const QAbstractItemView &list)
{
    const int indent = list.frameWidth() + list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    header.setContentsMargins(indent, 0, 0, 0);
}

void platform::chooseWithKeys(QAbstractItemView &list, const std::function<void(int row)> &choose)
{
    list.installEventFilter(new ChoiceKeys(list, choose));
}

void platform::findOnEnter(QLineEdit &box, const std::function<void()> &find)
{
    box.installEventFilter(new FindKeys(box, find));
}
