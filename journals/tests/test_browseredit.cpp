#include "desk/testing.h"
#include "documents/tests/docfixture.h"
#include "journals/journalcommands.h"
#include "journals/spsnakl.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QFile>
#include <QListWidget>
#include <QTest>

using platform::Answer;
using namespace Qt::StringLiterals;

namespace {

// The browser window the command opened.
journals::spsnakl *openedBrowser()
{
    journals::spsnakl *browser = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<journals::spsnakl *>(w))
            browser = b;
    return browser;
}

// Enter on `row`, answered "edit the invoice" to both questions; with
// `unreturned`, the warning about goods no lot could take back follows.
void editRow(journals::spsnakl *browser, platform::ScriptedDialogs &dialogs, int row, bool unreturned = false)
{
    browser->list()->setCurrentRow(row);
    dialogs.expectAsk({.text = u"Изменить данные в накладной? NO - только снять метку о гашении."_s}, Answer::Yes);
    dialogs.expectAsk({.text = u"Вы действительно хотите редактировать накладную? NO - удалить накладную полностью"_s},
                      Answer::Yes);
    if (unreturned)
        dialogs.expectAsk({.title = u"Внимание !"_s}, Answer::Ok);
    browser->act();
}

} // namespace

// The browser in its edit mode hands a posted invoice to its document window.
class TestBrowserEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Invoice 7 of Петров opens in Ltowout with its line; leaving it unposted
    // puts the journal and the warehouse back as they were, byte for byte,
    // and the invoice's warehouse is the main window's selected one.
    void postedOutgoingInvoiceOpensInItsWindowAndLeavingRestoresTheFiles()
    {
        doctest::Firm f;
        f.firm.put(doctest::kStock, QStringList{u" 4, 1,12-01-2026, 1, 3, 8, 10, 11, 12, 5, 4,0, 0, 0, 20"_s,
                                                u" 4, 2,12-02-2026, 1, 2, 20, 25, 26, 27, 4, 4,0, 0, 0, 20"_s});
        const QByteArray journal = f.firm.bytes(u"vorna/naklout.vrd"_s);
        const QByteArray stock = f.firm.bytes(doctest::kStock);
        journals::registerCommands();
        desk::testing::FakeCommandContext context;
        context.warehouse = u"Магазин.2"_s;
        (*desk::commandHandler(desk::Text::EditOutgoingInvoice))(context);
        journals::spsnakl *browser = openedBrowser();
        QVERIFY(browser);

        platform::ScopedDialogs dialogs;
        dialogs->expectInput({.title = u"Дополнительный запрос !"_s}, {true, u"0"_s});
        QVERIFY(browser->makeList({u"Склад.1"_s}));
        const int row = int(browser->lines().indexOf(QRegularExpression(u".* 7 .*"_s)));
        QVERIFY2(row >= 0, qPrintable(browser->lines().join(u'\n')));
        editRow(browser, *dialogs, row);
        QCOMPARE(context.warehouse, u"Склад.1"_s);

        documents::DocumentWindow *window = documents::openWindow(documents::DocumentKind::Outgoing);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), u"Ltowout"_s);
        QCOMPARE(desk::app().session.operation, desk::Operation::EditOutgoing);
        const QVector<documents::ListLine> chosen = window->list().chosenLines();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().values.code, 3);
        QCOMPARE(chosen.first().values.quantity, 1.0);
        QCOMPARE(chosen.first().values.price, 12.5);
        QVERIFY(f.firm.bytes(u"vorna/naklout.vrd"_s) != journal);

        dialogs->expectAsk({.title = u"Внимание! Возможна потеря данных!"_s}, Answer::Cancel);
        QTest::mouseClick(window->findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
        QCOMPARE(f.firm.bytes(u"vorna/naklout.vrd"_s), journal);
        QCOMPARE(f.firm.bytes(doctest::kStock), stock);
        QVERIFY(!f.firm.exists(u"vorna/wwod1.vrd"_s));
        QCOMPARE(desk::app().session.operation, desk::Operation::None);
    }

    // Invoice 1 of Иванов (a lot nobody took from) opens in ltowinp with
    // its lot; leaving it unposted puts its lot back at its place, every
    // other lot as it was.
    void postedIncomingInvoiceOpensInItsWindowAndLeavingRestoresTheFiles()
    {
        doctest::Firm f;
        const QByteArray stock = f.firm.bytes(doctest::kStock);
        journals::registerCommands();
        desk::testing::FakeCommandContext context;
        (*desk::commandHandler(desk::Text::EditIncomingInvoice))(context);
        journals::spsnakl *browser = openedBrowser();
        QVERIFY(browser);

        platform::ScopedDialogs dialogs;
        dialogs->expectInput({.title = u"Дополнительный запрос !"_s}, {true, u"0"_s});
        QVERIFY(browser->makeList({u"Склад.1"_s}));
        editRow(browser, *dialogs, 0);
        QCOMPARE(context.warehouse, u"Склад.1"_s);

        documents::DocumentWindow *window = documents::openWindow(documents::DocumentKind::Incoming);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), u"ltowinp"_s);
        const QVector<documents::ListLine> chosen = window->list().chosenLines();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().values.code, 3);
        QCOMPARE(chosen.first().values.quantity, 5.0);
        QVERIFY(f.firm.bytes(doctest::kStock) != stock);

        dialogs->expectAsk({.title = u"Внимание! Возможна потеря данных!"_s}, Answer::Cancel);
        QTest::mouseClick(window->findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
        QCOMPARE(f.firm.bytes(doctest::kStock), stock);
        QVERIFY(!QFile::exists(f.firm.paths.editedLots()));
    }

    // An invoice opened for editing and left unposted, twice over: every
    // file of the firm is as it was, byte for byte. The outgoing invoice's 7
    // pieces do not all fit back into lots 9/10 and 2/5 (3 of them could be
    // given back nowhere); the incoming invoice's lot stands between others.
    void leavingAnEditTwiceLeavesEveryFileAsItWas_data()
    {
        QTest::addColumn<bool>("outgoing");
        QTest::newRow("outgoing invoice 7 of 7 pieces") << true;
        QTest::newRow("incoming invoice 2 between lots 1 and 3") << false;
    }
    void leavingAnEditTwiceLeavesEveryFileAsItWas()
    {
        QFETCH(bool, outgoing);
        doctest::Firm f;
        f.firm.put(doctest::kStock, QStringList{u" 4, 1,12-01-2026, 1, 3, 8, 10, 11, 12, 10, 9,0, 0, 0, 20"_s,
                                                u" 4, 2,12-02-2026, 1, 2, 20, 25, 26, 27, 4, 4,0, 0, 0, 20"_s,
                                                u" 4, 3,12-03-2026, 1, 3, 9, 12.5, 13, 14, 5, 2,0, 0, 0, 20"_s});
        f.firm.put(u"vorna/naklout.vrd"_s, QStringList{u" 3, 6,12-04-2026, 1, 2, 1, 1, 25,0, 0, 0, 20"_s,
                                                       u" 3, 7,12-04-2026, 1, 3, 1, 7, 12.5,0, 0, 0, 20"_s,
                                                       u" 5, 8,12-05-2026, 1, 3, 1, 1, 12.5,0, 0, 0, 20"_s});
        const QMap<QString, QByteArray> before = f.firm.snapshot();
        journals::registerCommands();
        for (int round = 0; round < 2; ++round) {
            desk::testing::FakeCommandContext context;
            const desk::Command edit = outgoing ? desk::Text::EditOutgoingInvoice : desk::Text::EditIncomingInvoice;
            (*desk::commandHandler(edit))(context);
            journals::spsnakl *browser = openedBrowser();
            QVERIFY(browser);
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.title = u"Дополнительный запрос !"_s}, {true, u"0"_s});
            QVERIFY(browser->makeList({u"Склад.1"_s}));
            const int row = int(browser->lines().indexOf(QRegularExpression(outgoing ? u".* 7 .*"_s : u".* 2 .*"_s)));
            QVERIFY2(row >= 0, qPrintable(browser->lines().join(u'\n')));
            editRow(browser, *dialogs, row, outgoing);
            documents::DocumentWindow *window =
                documents::openWindow(outgoing ? documents::DocumentKind::Outgoing : documents::DocumentKind::Incoming);
            QVERIFY(window && window->isVisible());
            QVERIFY(f.firm.snapshot() != before);

            dialogs->expectAsk({.title = u"Внимание! Возможна потеря данных!"_s}, Answer::Cancel);
            auto *leave = window->findChild<QPushButton *>(u"Command2"_s);
            leave->setFocus();
            QTest::keyClick(leave, Qt::Key_Space);
            QCOMPARE(f.firm.snapshot(), before);
            delete window;
            delete browser;
        }
    }
};

VORNA_TEST(TestBrowserEdit)
#include "test_browseredit.moc"
