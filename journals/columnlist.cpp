#include "journals/columnlist.h"

#include "platform/fonts.h"
#include "platform/widgets.h"

#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>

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

} // namespace journals
