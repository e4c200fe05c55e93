#include "platform/testing.h"
#include "printfixture.h"
#include "printing/FrmPrih.h"
#include "printing/Rekvizit.h"
#include "printing/printcommands.h"
#include "shell/commands.h"
#include "shell/menu.h"

#include <QApplication>

using printtest::Firm;

namespace {

template <class W>
W *openWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<W *>(window); found && found->isVisible())
            return found;
    return nullptr;
}

} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        shell::buildTextTable();
        printing::registerCommands();
    }

    void firmDetailsCommand()
    {
        Firm firm;
        firm.putLines(QStringLiteral("vorna/firma.vrd"), QStringList(6, QStringLiteral("x")));
        const shell::CommandHandler *handler = shell::commandHandler(200);
        QVERIFY(handler);
        shell::menu mainWindow;
        (*handler)(mainWindow);
        auto *window = openWindow<printing::Rekvizit>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Изменить реквизиты"));
    }

    void cashReceiptOrderCommand()
    {
        Firm firm;
        const shell::CommandHandler *handler = shell::commandHandler(205);
        QVERIFY(handler);
        shell::menu mainWindow;
        (*handler)(mainWindow);
        printing::FrmPrih *order = printing::cashReceiptOrder();
        QVERIFY(order);
        QVERIFY(order->isVisible());
        QVERIFY(!order->isMinimized());
        QCOMPARE(order->boxText(QStringLiteral("predp1")), shell::app().session.firmName);
        QCOMPARE(order->boxText(QStringLiteral("predp2")), shell::app().session.firmName);
    }
};

VORNA_TEST(TestPrintCommands)
#include "test_printcommands.moc"
