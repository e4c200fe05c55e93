#include "catalogue/Price.h"

#include "platform/keys.h"

#include "desk/app.h"
#include "desk/texttable.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using desk::Text;

namespace catalogue {
namespace {

using desk::app;
using desk::tt;

QPointer<Price> &instance()
{
    static QPointer<Price> window;
    return window;
}

} // namespace

Price::Price(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Price"));
    setWindowTitle(tt(Text::AdditionalQuestion));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tt(Text::Specify) + tt(Text::PriceListNumberFragment), this), 0, 0, 1, 3);
    for (int k = 0; k < 3; ++k) {
        grid->addWidget(new QLabel(QString::number(k + 1), this), 1, k, Qt::AlignCenter);
        m_boxes[k] = new QPushButton(this);
        m_boxes[k]->setObjectName(u"Check" + QString::number(k + 1));
        m_boxes[k]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("VVVV")));
        m_boxes[k]->installEventFilter(this);
        connect(m_boxes[k], &QPushButton::clicked, this, [this, k] { mark(k); });
        grid->addWidget(m_boxes[k], 2, k, Qt::AlignCenter);
    }
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &Price::accept);
    grid->addWidget(m_ok, 3, 1);
    platform::giveDialogKeys(*this, m_ok); // Esc leaves without a choice
}

void Price::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QString &tag = app().session.priceList;
    if (tag != u"1" && tag != u"2" && tag != u"3")
        tag = QStringLiteral("1");
    m_marked = tag.toInt() - 1;
    for (int k = 0; k < 3; ++k)
        m_boxes[k]->setText(k == m_marked ? QStringLiteral("V") : QString());
    m_boxes[m_marked]->setFocus();
}

void Price::mark(int k)
{
    m_marked = std::clamp(k, 0, 2);
    for (int i = 0; i < 3; ++i)
        m_boxes[i]->setText(i == m_marked ? QStringLiteral("V") : QString());
    m_ok->setFocus();
}

void Price::accept()
{
    app().session.priceList = QString::number(m_marked + 1);
    const auto next = std::exchange(m_next, {});
    hide();
    if (next)
        next();
}

bool Price::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The digits choose as well: 1, 2 or 3.
        if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_3) {
            mark(key->key() - Qt::Key_1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (int k = 0; k < 3; ++k) {
                if (watched == m_boxes[k])
                    mark(k);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

Price *showPriceChoice(std::function<void()> next)
{
    if (!instance())
        instance() = new Price;
    Price *window = instance();
    window->setAfterChoice(std::move(next));
    window->show();
    window->activateWindow();
    return window;
}

void closePriceChoice()
{
    if (Price *window = instance()) {
        window->setAfterChoice({});
        window->hide();
    }
}

} // namespace catalogue
