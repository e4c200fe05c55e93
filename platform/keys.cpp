#include "platform/keys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

bool isEnter(const QKeyEvent &key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

bool editsText(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    // Tab, Enter and Esc carry a control character as their text.
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool replaceShownValue(QLineEdit &field, const QKeyEvent &key)
{
    if (field.isReadOnly() || !field.text().startsWith(u' ') || !editsText(key))
        return false;
    field.clear();
    return true;
}

} // namespace platform
