#include "tools/zelturn/turnoverwindow.h"

#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/widgets.h"
#include "store/error.h"
#include "tools/common/toolwindow.h"
#include "tools/zelturn/turnover.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace zelturn {
namespace {

TurnoverWindow::CodedList *listOf(const QString &name, const QVector<CodedLine> &lines, QWidget *parent)
{
    auto *list = new TurnoverWindow::CodedList(parent);
    list->setObjectName(name);
    // The lines line up the "@ code" column with blanks.
    list->setFont(platform::fixedFont(QString(), 10));
    list->list().setLines(lines);
    return list;
}

QLabel *header(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TurnoverWindow::TurnoverWindow(const store::Paths &paths, QWidget *parent)
    : QWidget(parent), m_paths(paths), m_clients(listOf(QStringLiteral("clients"), clientLines(paths), this)),
      m_goods(listOf(QStringLiteral("goods"), goodsLines(paths), this)),
      m_clientsHeader(header(QStringLiteral("clientsHeader"), QStringLiteral("Клиент"), this)),
      m_goodsHeader(header(QStringLiteral("goodsHeader"), QStringLiteral("Товар"), this))
{
    setObjectName(QStringLiteral("zelturn"));
    setWindowTitle(QStringLiteral("zelturn"));
    auto *report = new QPushButton(QStringLiteral("Составить отчет"), this);
    report->setObjectName(QStringLiteral("makeReport"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_clientsHeader, 0, 0);
    layout->addWidget(m_goodsHeader, 0, 1);
    layout->addWidget(m_clients, 1, 0);
    layout->addWidget(m_goods, 1, 1);
    layout->addWidget(report, 2, 1, Qt::AlignRight);
    resize(820, 480);

    m_clientsHeader->installEventFilter(this);
    m_goodsHeader->installEventFilter(this);
    connect(report, &QPushButton::clicked, this, &TurnoverWindow::makeReport);
}

bool TurnoverWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a list's header moves the focus into its list.
    if (event->type() == QEvent::MouseButtonPress && (watched == m_clientsHeader || watched == m_goodsHeader)) {
        (watched == m_clientsHeader ? m_clients : m_goods)->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TurnoverWindow::makeReport()
{
    const int client = m_clients->currentRow();
    const int goods = m_goods->currentRow();
    if (client < 0 || goods < 0) {
        tools::warnFailure(QStringLiteral("Выберите клиента и товар."), this);
        return;
    }
    QString path;
    try {
        platform::BusyPointer busy;
        path = writeTurnover(m_paths, m_clients->list().lines()[client], m_goods->list().lines()[goods], platform::now());
    } catch (const store::StoreError &error) {
        tools::warnFailure(error.message(), this);
        return;
    }
    tools::showOutputFile(path);
}

} // namespace zelturn
