#include "shell/pusk.h"

#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/widgets.h"
#include "shell/Form1Pusk.h"
#include "shell/menu.h"
#include "shell/parol.h"
#include "shell/resources/artwork.h"
#include "store/error.h"
#include "store/sessionfiles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

using desk::app;
using desk::tt;
namespace {

QPointer<pusk> &windowInstance()
{
    static QPointer<pusk> instance;
    return instance;
}

} // namespace

std::optional<QStringList> mainWindowWarehouses()
{
    if (!mainWindow() && !loadMainWindow())
        return std::nullopt;
    return warehouseList();
}

pusk::pusk(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this)), m_warehouses(mainWindowWarehouses)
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
    auto *help = new QLabel(QStringLiteral("F1-Help"), this);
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
        result = runStartupSteps(app(), m_warehouses, this);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
        // No session has begun: the marker goes, the files are as the last
        // completed step left them. The program ends either way.
        store::ignoringErrors([&] { deleteSessionMarker(app().paths); });
        endProgram(1);
        return;
    }
    if (result == StartupResult::EndProgram) {
        endProgram(0);
        return;
    }
    openLogin();
}

void pusk::closeEvent(QCloseEvent *event)
{
    // Hidden for the session, the window is only closed by the operator
    // while the start-up or the login is shown.
    if (isVisible()) {
        m_timer->stop();
        // The program ends whatever the log and the marker allow.
        store::ignoringErrors([&] {
            store::logProtocol(app().paths, u" Форма PUSK (где логотип) завершает работу некорректно");
            deleteSessionMarker(app().paths);
        });
        if (parol *login = loginWindow())
            login->abandon();
        endProgram(0);
    }
    event->accept();
}

pusk *loadStartupWindow()
{
    if (!windowInstance()) {
        openStartupLog(app().paths);
        windowInstance() = new pusk;
    }
    return windowInstance();
}

void placeInMiddle(QWidget *window)
{
    window->adjustSize();
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

pusk *startupWindow() { return windowInstance().data(); }

void unloadStartupWindows()
{
    delete loginWindow();
    delete windowInstance().data();
    delete firstRunDialog();
}

} // namespace shell
