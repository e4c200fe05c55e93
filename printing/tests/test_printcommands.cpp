#include "desk/commands.h"
#include "desk/testing.h"
#include "platform/testing.h"
#include "printfixture.h"
#include "printing/FrmPrih.h"
#include "printing/Rekvizit.h"
#include "printing/printcommands.h"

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
        desk::buildTextTable();
        printing::registerCommands();
    }

    void firmDetailsCommand()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/firma.vrd"), QStringList(6, QStringLiteral("x")));
        const desk::CommandHandler *handler = desk::commandHandler(desk::Text::ChangeFirmDetails);
        QVERIFY(handler);
        desk::testing::FakeCommandContext context;
        (*handler)(context);
        auto *window = openWindow<printing::Rekvizit>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Изменить реквизиты"));
    }

    void cashReceiptOrderCommand()
    {
        Firm firm;
        const desk::CommandHandler *handler = desk::commandHandler(desk::Text::WriteCashReceiptOrder);
        QVERIFY(handler);
        desk::testing::FakeCommandContext context;
        (*handler)(context);
        printing::FrmPrih *order = printing::cashReceiptOrder();
        QVERIFY(order);
        QVERIFY(order->isVisible());
        QVERIFY(!order->isMinimized());
        QCOMPARE(order->boxText(QStringLiteral("predp1")), desk::app().session.firmName);
        QCOMPARE(order->boxText(QStringLiteral("predp2")), desk::app().session.firmName);
    }
};

VORNA_TEST(TestPrintCommands)
#include "test_printcommands.moc"
