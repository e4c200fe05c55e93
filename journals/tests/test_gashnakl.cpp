#include "desk/testing.h"
#include "journals/GashNakl.h"
#include "journals/spsnakl.h"
#include "journalsfixture.h"
#include "platform/help.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printing/testing.h"
#include "tablecheck.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QTest>

using namespace journals;
using namespace journalstest;
using platform::Answer;

namespace {

// Outgoing invoices of Склад.2: 13 of 20 May (two lines, 30 of the first
// paid) and 14 of 22 May to another client.
const QStringList kTwoInvoices{" 3, 13,05-20-2026, 1, 7, 2, 10, 10,0, 30, 0, 20",
                               " 4, 13,05-20-2026, 1, 8, 2, 1, 5,0, 0, 0, 20",
                               " 3, 14,05-22-2026, 2, 8, 2, 2, 5,0, 0, 0, 20"};

// The settlements' firm on 25 May 2026: the directory, vorna.cnf and the journal.
void putSettlementFirm(const Firm &firm, const QStringList &journal)
{
    putDirectory(firm);
    firm.put("vorna.cnf", QStringList{"Vn7Kq2Lm9X", "Фирма", "05-25-2026", "0", "0"});
    firm.put("vorna/naklout.vrd", journal);
}

} // namespace

class TestGashNakl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // 150 paid on a rest of 70: settled, 70 logged, 80 proposed on the
    // client's next invoice (total 10: settled too, 10 logged, 70 left).
    void overpaymentCarriedOn()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        putSettlementFirm(firm, kTwoInvoices);
        GashNakl window(Side::Outgoing);
        QCOMPARE(window.objectName(), QStringLiteral("GashRashNakl"));
        platform::ScopedDialogs dialogs;
        dialogs->expectInput({.title = QStringLiteral("Дополнительный запрос !"), .proposed = QStringLiteral("25-05-2026")},
                             {true, QStringLiteral("5")});
        dialogs->expectAsk({.text = QStringLiteral("Добавить в список погашенные накладные ?"),
                            .buttons = platform::Buttons::OkCancel},
                           Answer::Cancel);
        window.show();
        QVERIFY(window.makeList({"Склад.2"}));
        QCOMPARE(window.lines().size(), 3);
        // The window widens so that its lines show whole.
        const int lineWidth = QFontMetrics(window.list()->font()).horizontalAdvance(window.lines().first());
        QVERIFY(window.list()->viewport()->width() >= lineWidth);

        window.list()->setCurrentRow(0);
        dialogs->expectInput({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("Остаток     :70.00"),
                              .match = platform::TextMatch::Contains, .proposed = QStringLiteral("70.00")},
                             {true, QStringLiteral("150")});
        dialogs->expectAsk({.text = QStringLiteral("Вы уверены ?")}, Answer::Ok);
        dialogs->expectAsk({.text = QStringLiteral("Вносимая сумма превышает сумму по этой накладной. Поискать еще накладные этого клиента ?")},
                           Answer::Yes);
        dialogs->expectInput({.proposed = QStringLiteral("80.00")}, {true, QStringLiteral("80")});
        dialogs->expectAsk({.text = QStringLiteral("Вы уверены ?")}, Answer::Ok);
        dialogs->expectAsk({.text = QStringLiteral("Вносимая сумма превышает сумму по этой накладной. Поискать еще накладные этого клиента ?")},
                           Answer::Yes);
        dialogs->expectAsk({.text = QStringLiteral("Больше непогашенных накладных этого клиента нет.\nОстаток = 70.00")},
                           Answer::Ok);
        window.settle();
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(window.lines()[0][7], QChar(u'+'));
        QCOMPARE(window.lines()[1][7], QChar(u'|'));
        QCOMPARE(window.lines()[2][7], QChar(u'+'));
        QCOMPARE(firm.bytes("vorna/gashrash.vrd"),
                 crlf({" 13,05-20-2026, 3,05-25-2026, 70", " 14,05-22-2026, 3,05-25-2026, 10"}));
        QCOMPARE(firm.bytes("vorna/naklout.vrd"), crlf({" 3, 13,05-20-2026, 1, 7, 2, 10, 10,05-25-2026, 0, 0, 20",
                                                        " 4, 13,05-20-2026, 1, 8, 2, 1, 5,0, 0, 0, 20",
                                                        " 3, 14,05-22-2026, 2, 8, 2, 2, 5,05-25-2026, 0, 0, 20"}));

        window.list()->setCurrentRow(0);
        window.showHistory();
        QVERIFY(window.preview());
        QVERIFY(window.preview()->lines().contains(QStringLiteral("     1 |25-05-2026|          70.00|")));
        delete window.preview();
    }

    // Keys only: Down and Space choose the warehouse, the list stands with
    // the focus on its first line, Down and Enter pay the invoice shown
    // chosen (Иванов's 14, whose rest is 10) and mark that line.
    void keysSettleTheChosenInvoice()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        putSettlementFirm(firm, kTwoInvoices);
        GashNakl window(Side::Outgoing);
        window.show();
        platform::ScopedDialogs dialogs;
        QListWidget *warehouses = window.warehouses();
        QCOMPARE(window.focusWidget(), warehouses);
        for (int i = 0; i < warehouses->count() && warehouses->currentRow() != 1; ++i)
            QTest::keyClick(warehouses, Qt::Key_Down);
        QCOMPARE(warehouses->currentItem()->text(), QStringLiteral("Склад.2"));
        dialogs->expectInput({.title = QStringLiteral("Дополнительный запрос !")}, {true, QStringLiteral("5")});
        dialogs->expectAsk({.text = QStringLiteral("Добавить в список погашенные накладные ?")}, Answer::Cancel);
        QTest::keyClick(warehouses, Qt::Key_Space);
        QCOMPARE(window.lines().size(), 3);
        QWidget *focus = window.focusWidget();
        QCOMPARE(focus, window.list());
        QTest::keyClick(focus, Qt::Key_Down);
        QTest::keyClick(focus, Qt::Key_Down);
        dialogs->expectInput({.text = QStringLiteral("Остаток     :10.00"), .match = platform::TextMatch::Contains,
                              .proposed = QStringLiteral("10.00")},
                             {true, QStringLiteral("10")});
        dialogs->expectAsk({.text = QStringLiteral("Вы уверены ?")}, Answer::Ok);
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(firm.bytes("vorna/gashrash.vrd"), crlf({" 14,05-22-2026, 3,05-25-2026, 10"}));
        QCOMPARE(window.lines()[2][7], QChar(u'+'));
        QCOMPARE(window.lines()[0][7], QChar(u'|'));
    }

    // F4 on the chosen invoice shows its settlement history; F5 there, the
    // box ticked and OK write its table: the payment logged, the three totals.
    void historyIntoATable()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        putDirectory(firm);
        firm.put("vorna.cnf", QStringList{"Vn7Kq2Lm9X", "Фирма", "05-25-2026", "0", "0"});
        firm.put("vorna/naklout.vrd", QStringList{" 3, 13,05-20-2026, 1, 7, 2, 10, 10,0, 30, 0, 20"});
        firm.put("vorna/gashrash.vrd", QStringList{" 13,05-20-2026, 3,05-21-2026, 30"});
        GashNakl window(Side::Outgoing);
        window.show();
        platform::ScopedDialogs dialogs;
        QListWidget *warehouses = window.warehouses();
        for (int i = 0; i < warehouses->count() && warehouses->currentRow() != 1; ++i)
            QTest::keyClick(warehouses, Qt::Key_Down);
        dialogs->expectInput({.title = QStringLiteral("Дополнительный запрос !")}, {true, QStringLiteral("5")});
        dialogs->expectAsk({.text = QStringLiteral("Добавить в список погашенные накладные ?")}, Answer::Cancel);
        QTest::keyClick(warehouses, Qt::Key_Space);
        QWidget *focus = window.focusWidget();
        QCOMPARE(focus, window.list());
        QTest::keyClick(focus, Qt::Key_F4);
        QVERIFY(window.preview());
        dialogs->expectInput({.title = QStringLiteral("В таблицу")}, {true, QStringLiteral("история.xlsx")});
        printing::testing::previewToTable(window.preview());
        QVERIFY(dialogs->verifyDone());
        checkWrittenTable(*window.preview(), firm.path("история.xlsx"));
        const sheets::Table &t = window.preview()->table();
        QCOMPARE(t.rows.size(), 1);
        QCOMPARE(t.rows[0][1].date, QDate(2026, 5, 21));
        QCOMPARE(t.totals.size(), 3);
        QCOMPARE(t.totals[2][2].number, 70.0);
        delete window.preview();
    }

    // The proposed 0.00 paid on an invoice already settled: the window says
    // that nothing is due, asks for no further invoice, and nothing changes.
    void zeroOnASettledInvoice()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        putSettlementFirm(firm, {" 3, 13,05-20-2026, 1, 7, 2, 10, 10,05-21-2026, 0, 0, 20"});
        firm.put("vorna/gashrash.vrd", QStringList{" 13,05-20-2026, 3,05-21-2026, 100"});
        GashNakl window(Side::Outgoing);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput({}, {true, QStringLiteral("0")});
        dialogs->expectAsk({.text = QStringLiteral("Добавить в список погашенные накладные ?")}, Answer::Ok);
        QVERIFY(window.makeList({"Склад.2"}));
        QCOMPARE(window.lines().size(), 1);
        const auto before = firm.snapshot();
        window.list()->setCurrentRow(0);
        dialogs->expectInput({.proposed = QStringLiteral("0.00")}, {true, QStringLiteral("0.00")});
        dialogs->expectAsk({.text = QStringLiteral("Вы уверены ?")}, Answer::Ok);
        dialogs->expectAsk({.text = QStringLiteral("Эта накладная уже погашена: по ней ничего не причитается.")},
                           Answer::Ok);
        window.settle();
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(firm.snapshot(), before);
    }

    void paymentThatIsNoNumber()
    {
        const desk::testing::SessionFirm session;
        const Firm &firm = session.firm;
        putSettlementFirm(firm, {" 3, 13,05-20-2026, 1, 7, 2, 10, 10,0, 30, 0, 20"});
        GashNakl window(Side::Outgoing);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput({}, {true, QStringLiteral("0")});
        dialogs->expectAsk({}, Answer::Ok);
        QVERIFY(window.makeList({"Склад.2"}));
        const QByteArray before = firm.bytes("vorna/naklout.vrd");
        dialogs->expectInput({}, {true, QStringLiteral("семьдесят")});
        dialogs->expectAsk({.text = QStringLiteral("Вы уверены ?")}, Answer::Ok);
        dialogs->expectAsk({.text = QStringLiteral("числом"), .match = platform::TextMatch::Contains}, Answer::Ok);
        window.settle();
        QCOMPARE(firm.bytes("vorna/naklout.vrd"), before);
        QVERIFY(!firm.exists("vorna/gashrash.vrd"));
    }

    // F1 in the settlement window and in the invoice browser opens each one's page.
    void helpKeysOfTheSettlementsAndTheBrowser()
    {
        const desk::testing::SessionFirm session;
        putDirectory(session.firm);
        GashNakl settlements(Side::Outgoing);
        platform::verifyHelpKey(&settlements, platform::help::kSettlements);
        spsnakl browser(BrowserMode::TaxInvoice);
        platform::verifyHelpKey(&browser, platform::help::kBrowser);
    }
};

VORNA_TEST(TestGashNakl)
#include "test_gashnakl.moc"
