#include "desk/app.h"
#include "desk/testing.h"
#include "journals/GashNakl.h"
#include "journals/spsnakl.h"
#include "journalsfixture.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <memory>

using namespace journals;
using namespace journalstest;
using platform::Answer;

namespace {

// Invoice 13 of Иванов (7 units of goods 7, settled) whose lots cannot take
// all of it back, Петров's 13 of the same day, and an internal invoice 2.
void putFirm(const Firm &firm)
{
    putDirectory(firm);
    firm.put("vorna.cnf", QStringList{"Vn7Kq2Lm9X", "Фирма", "05-25-2026", "0", "0"});
    firm.put("vorna/vorna/Склад.2", QStringList{" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 9,0, 0, 0, 20",
                                                " 4, 1212,05-12-2026, 1, 7, 8, 10, 11, 12, 5, 2,0, 0, 0, 20"});
    firm.put("vorna/naklout.vrd", QStringList{" 3, 13,05-20-2026, 1, 7, 2, 7, 9,05-21-2026, 63, 0, 20",
                                              " 4, 13,05-20-2026, 1, 8, 2, 1, 5,0, 0, 0, 20",
                                              " 6, 2,05-21-2026, 1, 8, 2, 1, 5,-1, 0, 0, 20"});
}

// That firm with a fresh session of the main program pointed at it.
struct BrowserFirm : desk::testing::SessionFirm {
    BrowserFirm()
    {
        putFirm(firm);
        desk::app().session.firmName = QStringLiteral("Фирма");
    }
};

const platform::Expected kPrompt{.title = QStringLiteral("Дополнительный запрос !"),
                                 .proposed = QStringLiteral("25-05-2026")};

} // namespace

class TestSpsnakl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Listed for May, the mark taken off the first invoice, then deleted.
    void unsettleThenDelete()
    {
        const BrowserFirm session;
        const Firm &firm = session.firm;
        spsnakl window(BrowserMode::EditOutgoing);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput(kPrompt, {true, QStringLiteral("5")});
        QVERIFY(window.makeList({"Склад.2"}));
        QCOMPARE(window.lines().size(), 5);
        QVERIFY(!window.warehouses()->isVisible());

        window.list()->setCurrentRow(0);
        dialogs->expectAsk({.title = QStringLiteral("Дополнительный запрос !"),
                            .text = QStringLiteral("Изменить данные в накладной? NO - только снять метку о гашении."),
                            .buttons = platform::Buttons::YesNoCancel},
                           Answer::No);
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("Удалена метка о гашении.")},
                           Answer::Ok);
        window.act();
        QCOMPARE(firm.bytes("vorna/naklout.vrd").left(46), QByteArray(" 3, 13,05-20-2026, 1, 7, 2, 7, 9,0, 0, 0, 20\r\n"));

        QSignalSpy chosen(&window, &spsnakl::warehouseChosen);
        dialogs->expectAsk({.text = QStringLiteral("Изменить данные в накладной? NO - только снять метку о гашении.")},
                           Answer::Yes);
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"),
                            .text = QStringLiteral("Вы действительно хотите редактировать накладную? NO - удалить накладную полностью")},
                           Answer::No);
        dialogs->expectAsk({.text = QStringLiteral("Не удалось вернуть"), .match = platform::TextMatch::Contains},
                           Answer::Ok);
        window.act();
        QCOMPARE(window.lines().size(), 4);
        QVERIFY(window.lines().first().startsWith(" 13    |20-05-2026|Петров"));
        QCOMPARE(window.lines().last().trimmed(), QStringLiteral("10.00"));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(firm.bytes("vorna/naklout.vrd"),
                 crlf({" 4, 13,05-20-2026, 1, 8, 2, 1, 5,0, 0, 0, 20", " 6, 2,05-21-2026, 1, 8, 2, 1, 5,-1, 0, 0, 20"}));
        QVERIFY(dialogs->verifyDone());
    }

    void internalInvoiceRefused()
    {
        const BrowserFirm session;
        const Firm &firm = session.firm;
        spsnakl window(BrowserMode::EditOutgoing);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput(kPrompt, {true, QStringLiteral("21-05-2026")});
        QVERIFY(window.makeList({"Склад.2"}));
        const QByteArray before = firm.bytes("vorna/naklout.vrd");
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"),
                            .text = QStringLiteral("Это ВНУТРЕННЯЯ накладная. Редактирование невозможно."),
                            .icon = platform::Icon::Question, .systemModal = true},
                           Answer::Ok);
        window.act();
        QCOMPARE(firm.bytes("vorna/naklout.vrd"), before);
    }

    // Without a document window to take it, an edit takes nothing out.
    void noEditWithoutItsWindow()
    {
        const BrowserFirm session;
        const Firm &firm = session.firm;
        setEditOpener({});
        spsnakl window(BrowserMode::EditOutgoing);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput(kPrompt, {true, QStringLiteral("0")});
        QVERIFY(window.makeList({"Склад.2"}));
        const QByteArray before = firm.bytes("vorna/naklout.vrd");
        dialogs->expectAsk({.text = QStringLiteral("Изменить данные в накладной? NO - только снять метку о гашении.")},
                           Answer::Yes);
        dialogs->expectAsk({.text = QStringLiteral("Вы действительно хотите редактировать накладную? NO - удалить накладную полностью")},
                           Answer::Yes);
        dialogs->expectAsk({.text = QStringLiteral("недоступно"), .match = platform::TextMatch::Contains}, Answer::Ok);
        window.act();
        QCOMPARE(firm.bytes("vorna/naklout.vrd"), before);
        QVERIFY(!firm.exists("vorna/wwod1.vrd"));
    }

    void badPeriodAnswer()
    {
        const BrowserFirm session;
        spsnakl window(BrowserMode::OutgoingDuplicate);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput(kPrompt, {true, QStringLiteral("31-02-2026")});
        dialogs->expectAsk({.text = QStringLiteral("Такой даты нет"), .match = platform::TextMatch::Contains}, Answer::Ok);
        QVERIFY(!window.makeList({"Склад.2"}));
        QCOMPARE(window.lines().size(), 0);
    }

    // F5: the header, a rule, every line cut at 75 characters (no hidden
    // tail printed), and the print window shown.
    void printTheList()
    {
        const BrowserFirm session;
        spsnakl window(BrowserMode::EditOutgoing);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput(kPrompt, {true, QStringLiteral("0")});
        QVERIFY(window.makeList({"Склад.2"}));
        const QString first = window.lines().first();
        QVERIFY(first.contains(tail()));
        // On the screen the line stops where its hidden tail starts.
        auto *shown = qobject_cast<QStyledItemDelegate *>(window.list()->itemDelegate());
        QVERIFY(shown);
        QCOMPARE(shown->displayText(first, QLocale()), first.left(first.indexOf(tail())));
        QVERIFY(window.list()->font().fixedPitch() || QFontInfo(window.list()->font()).fixedPitch());
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(window.preview());
        const QStringList printed = window.preview()->lines();
        QCOMPARE(printed.size(), window.lines().size() + 2);
        QCOMPARE(printed.at(0), browserHeader(BrowserMode::EditOutgoing, 0));
        QCOMPARE(printed.at(1), QString(75, u'-'));
        for (const QString &line : printed.mid(2)) {
            QVERIFY(line.size() <= 75);
            QVERIFY(!line.contains(tail()));
        }
        QVERIFY(window.preview()->printor() && window.preview()->printor()->isVisible());
        QCOMPARE(desk::app().session.printKind, store::PrintKind::Report);
        delete window.preview();
    }

    // The tax invoice of a chosen line goes to scfakt.doc and the preview.
    void taxInvoice()
    {
        const BrowserFirm session;
        const Firm &firm = session.firm;
        spsnakl window(BrowserMode::TaxInvoice);
        const Directory directory = Directory::load(firm.paths);
        desk::Period may;
        may.month = QStringLiteral("05");
        may.year = QStringLiteral("2026");
        window.setLines(taxInvoiceList(firm.paths, directory, may, u' '));
        window.act();
        QVERIFY(window.preview());
        QVERIFY(firm.exists("scfakt.doc"));
        QVERIFY(window.preview()->lines().at(1).startsWith(QStringLiteral("Счет-фактура №  13 от 20 Май 2026")));
        delete window.preview();
    }
    // The keys both list windows share: Enter in the search box and ">"
    // find the next line that holds the text (below the selection, case
    // counting) and act on nothing; Esc closes the window.
    void listWindowKeys_data()
    {
        QTest::addColumn<bool>("browser"); // else the settlement window
        QTest::addColumn<QString>("findButton");
        QTest::newRow("browser") << true << "Command1";
        QTest::newRow("settlements") << false << "Command3";
    }
    void listWindowKeys()
    {
        QFETCH(bool, browser);
        QFETCH(QString, findButton);
        const BrowserFirm session;
        std::unique_ptr<QWidget> window;
        if (browser)
            window = std::make_unique<spsnakl>(BrowserMode::EditOutgoing);
        else
            window = std::make_unique<GashNakl>(Side::Outgoing);
        auto *list = window->findChild<QListWidget *>("List1");
        list->addItems({"Иванов 13", "Петров 13", "петров 14", "Петров 15"});
        list->setCurrentRow(1);
        window->show();
        platform::ScopedDialogs dialogs; // no question may be asked
        auto *find = window->findChild<QLineEdit *>("Text7");
        find->setFocus();
        find->setText(QStringLiteral("Петров"));
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(list->currentRow(), 3);
        list->setCurrentRow(-1);
        window->findChild<QPushButton *>(findButton)->click();
        QCOMPARE(list->currentRow(), 1);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }
};

VORNA_TEST(TestSpsnakl)
#include "test_spsnakl.moc"
