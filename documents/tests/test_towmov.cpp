// The choice of the receiving warehouse of a transfer, worked with keys.
#include "docfixture.h"

#include "catalogue/Price.h"
#include "desk/commands.h"
#include "desk/testing.h"
#include "documents/documentcommands.h"
#include "documents/documentwindow.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using documents::towmov;

namespace {

template <class W>
W *shown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<W *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

void runTransferCommand()
{
    desk::testing::FakeCommandContext context;
    context.warehouse = u"Склад.1"_s;
    (*desk::commandHandler(desk::Text::TransferGoods))(context);
}

} // namespace

class TestTowmov : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The arrows move to a warehouse, Enter or Space chooses it: the price
    // choice, then the transfer's questions name that warehouse as the receiver.
    void keysChooseTheReceiver_data()
    {
        QTest::addColumn<int>("chooseKey");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void keysChooseTheReceiver()
    {
        QFETCH(int, chooseKey);
        doctest::Firm f;
        f.firm.put(u"vorna/vorna/Филиал.3"_s, QByteArray());
        documents::registerCommands();
        desk::testing::FakeCommandContext context;
        context.warehouse = u"Склад.1"_s;
        (*desk::commandHandler(desk::Text::TransferGoods))(context);
        QPointer<towmov> chooser = shown<towmov>();
        QVERIFY(chooser);
        auto *list = chooser->findChild<QListWidget *>(u"File1"_s);
        QCOMPARE(chooser->focusWidget(), list);
        QCOMPARE(list->count(), 2);
        for (int i = 0; i < list->count() && !(list->currentItem() && list->currentItem()->text() == u"Филиал.3"); ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentItem()->text(), u"Филиал.3"_s);
        QTest::keyClick(list, Qt::Key(chooseKey));
        QVERIFY(!chooser || !chooser->isVisible());
        catalogue::Price *price = shown<catalogue::Price>();
        QVERIFY(price);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({}, platform::Answer::Yes);
        dialogs->expectAsk({.text = u"<<Филиал.3>>"_s, .match = platform::TextMatch::Contains}, platform::Answer::Yes);
        price->accept();
        QVERIFY(dialogs->verifyDone());
        QPointer<documents::DocumentWindow> transfer = documents::openWindow(documents::DocumentKind::Transfer);
        QVERIFY(transfer);
        delete transfer.data();
    }

    // A key in the list chooses the first warehouse, Tab goes to "Ok" and
    // Enter there goes on to the price-list choice; Esc leaves the window
    // without a transfer.
    void chosenWithEnterLeftWithEsc()
    {
        doctest::Firm f;
        documents::registerCommands();
        f.firm.put(u"vorna/vorna/Ларек.3"_s, QByteArray());
        runTransferCommand();
        QPointer<documents::towmov> choice = shown<documents::towmov>();
        QVERIFY(choice);
        choice->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(choice));
        auto *list = choice->findChild<QListWidget *>(u"File1"_s);
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentItem()->text(), u"Магазин.2"_s);
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), choice->findChild<QPushButton *>(u"Ok"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(!choice || !choice->isVisible());
        QVERIFY(shown<catalogue::Price>());
        shown<catalogue::Price>()->close();

        runTransferCommand();
        choice = shown<documents::towmov>();
        QVERIFY(choice);
        choice->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(choice));
        QTest::keyClick(choice->findChild<QListWidget *>(u"File1"_s), Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!choice || !choice->isVisible());
        QVERIFY(!shown<catalogue::Price>());
    }

    // With the sending warehouse the only one, the command says that there
    // is no other warehouse and opens nothing.
    void oneWarehouseSaysThereIsNoOther()
    {
        doctest::Firm f;
        documents::registerCommands();
        QVERIFY(QFile::remove(f.firm.path(doctest::kOther)));
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"Другого склада нет: товар переносить некуда."_s},
                           platform::Answer::Ok);
        runTransferCommand();
        QVERIFY(!shown<documents::towmov>());
    }
};

VORNA_TEST(TestTowmov)
#include "test_towmov.moc"
