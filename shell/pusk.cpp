#include "shell/pusk.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/widgets.h"
#include "shell/resources/artwork.h"
#include "shell/startupflow.h"
#include "store/error.h"
#include "store/sessionfiles.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

pusk::pusk(desk::App &app, WarehouseList warehouses, QWidget *parent)
    : QWidget(parent), m_app(app), m_timer(new QTimer(this)), m_warehouses(std::move(warehouses))
{
    setObjectName(QStringLiteral("pusk"));
    setWindowTitle(QStringLiteral("Vorna 2000 v5.0 (20180222)"));
    setWindowIcon(programIcon());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap::fromImage(startupPicture()));
    layout->addWidget(picture);
    auto *help = new QLabel(desk::helpKeyText(desk::app().session.languageIndex), this);
    help->setObjectName(QStringLiteral("Label1"));
    QFont small = help->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    help->setFont(small);
    layout->addWidget(help, 0, Qt::AlignRight);
    setFixedSize(sizeHint());

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &pusk::timerFired);
}

void pusk::showAndStart()
{
    placeInMiddle(this);
    show();
    m_timer->start(100);
}

void pusk::timerFired()
{
    m_timer->stop();
    StartupResult result = StartupResult::EndProgram;
    try {
        const platform::BusyPointer busy;
        result = runStartupSteps(m_app, m_warehouses, this);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
        // No session has begun: the marker goes, the files are as the last
        // completed step left them. The program ends either way.
        store::ignoringErrors([&] { deleteSessionMarker(m_app.paths); });
        endProgram(1);
        return;
    }
    if (result == StartupResult::EndProgram) {
        endProgram(0);
        return;
    }
    Q_EMIT loginDue();
}

void pusk::closeEvent(QCloseEvent *event)
{
    // Hidden for the session, the window is only closed by the operator
    // while the start-up or the login is shown.
    if (isVisible()) {
        m_timer->stop();
        // The program ends whatever the log and the marker allow.
        store::ignoringErrors([&] {
            store::logProtocol(m_app.paths, u" Форма PUSK (где логотип) завершает работу некорректно");
            deleteSessionMarker(m_app.paths);
        });
        Q_EMIT closedByOperator();
        endProgram(0);
    }
    event->accept();
}

} // namespace shell
