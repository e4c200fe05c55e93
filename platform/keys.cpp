#include "platform/keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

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

namespace {

class ShownValueRule : public QObject
{
public:
    explicit ShownValueRule(QLineEdit &field) : QObject(&field), m_field(field) { field.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_field && event->type() == QEvent::KeyPress)
            replaceShownValue(m_field, *static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    QLineEdit &m_field;
};

class DialogKeys : public QObject
{
public:
    DialogKeys(QWidget &window, QAbstractButton *accept, QAbstractButton *exit)
        : QObject(&window), m_window(window), m_accept(accept), m_exit(exit)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            return false;
        if (isEnter(key)) {
            auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
            QAbstractButton *pressed = focused && m_window.isAncestorOf(focused) ? focused : m_accept.data();
            if (!pressed || !pressed->isEnabled())
                return false;
            pressed->click();
            return true;
        }
        if (key.key() == Qt::Key_Escape) {
            if (m_exit)
                m_exit->click();
            else
                m_window.close();
            return true;
        }
        return false;
    }

private:
    QWidget &m_window;
    QPointer<QAbstractButton> m_accept;
    QPointer<QAbstractButton> m_exit;
};

} // namespace

void keepShownValueRule(QLineEdit &field) { new ShownValueRule(field); }

void giveDialogKeys(QWidget &window, QAbstractButton *accept, QAbstractButton *exit)
{
    new DialogKeys(window, accept, exit);
}

} // namespace platform
