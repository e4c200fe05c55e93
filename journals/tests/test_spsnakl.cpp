#include "desk/app.h"
#include "desk/testing.h"
#include "journals/GashNakl.h"
#include "journals/spsnakl.h"
#include "journalsfixture.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printing/testing.h"
#include "sheets/read.h"
#include "tablecheck.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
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

// Down in a list of warehouses until the one named is current.
void downTo(QListWidget *warehouses, const QString &name)
{
    for (int i = 0; i < warehouses->count(); ++i) {
        if (warehouses->currentItem() && warehouses->currentItem()->text() == name)
            return;
        QTest::keyClick(warehouses, Qt::Key_Down);
    }
    QVERIFY2(warehouses->currentItem() && warehouses->currentItem()->text() == name, qPrintable(name));
}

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

    // F5: the header, a rule, every line cut at 75 characters, and the
    // print window shown.
    void printTheList()
    {
        const BrowserFirm session;
        spsnakl window(BrowserMode::EditOutgoing);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput(kPrompt, {true, QStringLiteral("0")});
        QVERIFY(window.makeList({"Склад.2"}));
        QVERIFY(window.list()->font().fixedPitch() || QFontInfo(window.list()->font()).fixedPitch());
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(window.preview());
        const QStringList printed = window.preview()->lines();
        QCOMPARE(printed.size(), window.lines().size() + 2);
        QCOMPARE(printed.at(0), browserHeader(BrowserMode::EditOutgoing, 0));
        QCOMPARE(printed.at(1), QString(75, u'-'));
        for (const QString &line : printed.mid(2))
            QVERIFY(line.size() <= 75);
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
        window.setLines(taxInvoiceList(firm.paths, directory, may, u' '), may);
        window.act();
        QVERIFY(window.preview());
        QVERIFY(firm.exists("scfakt.doc"));
        QVERIFY(window.preview()->lines().at(1).startsWith(QStringLiteral("Счет-фактура №  13 от 20 мая 2026 г.")));
        delete window.preview();
    }
    // Worked with keys only: the warehouse chosen in List2 with the arrows
    // and Enter or Space, the period answered, and Enter (sent to whatever
    // has the focus once the list stands) acts on the line shown chosen: the
    // first, or the one Down moved to. The settlement mark comes off that
    // invoice (Иванов's 13) and no other.
    void keysActOnTheChosenLine_data()
    {
        QTest::addColumn<int>("chooseKey");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QByteArray>("firstLine"); // Иванов's 13 after the action
        QTest::newRow("Enter on the first line")
            << int(Qt::Key_Return) << 0 << QByteArray(" 3, 13,05-20-2026, 1, 7, 2, 7, 9,0, 0, 0, 20");
        QTest::newRow("Space for the warehouse, Down, Enter on Петров's")
            << int(Qt::Key_Space) << 1 << QByteArray(" 3, 13,05-20-2026, 1, 7, 2, 7, 9,05-21-2026, 63, 0, 20");
    }
    void keysActOnTheChosenLine()
    {
        QFETCH(int, chooseKey);
        QFETCH(int, downs);
        QFETCH(QByteArray, firstLine);
        const BrowserFirm session;
        const Firm &firm = session.firm;
        spsnakl window(BrowserMode::EditOutgoing);
        window.show();
        platform::ScopedDialogs dialogs;
        QCOMPARE(window.focusWidget(), window.warehouses());
        downTo(window.warehouses(), QStringLiteral("Склад.2"));
        dialogs->expectInput(kPrompt, {true, QStringLiteral("5")});
        QTest::keyClick(window.warehouses(), Qt::Key(chooseKey));
        QCOMPARE(window.lines().size(), 5);
        QVERIFY(!window.warehouses()->isVisible());
        QWidget *focus = window.focusWidget();
        QCOMPARE(focus, window.list());
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(focus, Qt::Key_Down);
        const QString client = downs == 0 ? QStringLiteral("Иванов") : QStringLiteral("Петров");
        QVERIFY(window.lines().at(window.list()->currentRow()).contains(client));
        dialogs->expectAsk({.text = QStringLiteral("Изменить данные в накладной? NO - только снять метку о гашении.")},
                           Answer::No);
        dialogs->expectAsk({.text = QStringLiteral("Удалена метка о гашении.")}, Answer::Ok);
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(firm.bytes("vorna/naklout.vrd").left(firstLine.size()), firstLine);
    }

    // The duplicate printed is that of the line chosen, whichever invoice
    // the next line holds.
    void duplicateOfTheChosenInvoice()
    {
        const BrowserFirm session;
        spsnakl window(BrowserMode::OutgoingDuplicate);
        window.show();
        platform::ScopedDialogs dialogs;
        dialogs->expectInput(kPrompt, {true, QStringLiteral("5")});
        downTo(window.warehouses(), QStringLiteral("Склад.2"));
        QTest::keyClick(window.warehouses(), Qt::Key_Return);
        QVERIFY(window.lines().at(0).contains(u"Иванов"));
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        QVERIFY(window.preview());
        const QString printed = window.preview()->lines().join(u'\n');
        QVERIFY(printed.contains(u"Иванов"));
        QVERIFY(!printed.contains(u"Петров"));
        // Its PDF is named by the invoice, not by the duplicate's first line.
        QCOMPARE(window.preview()->documentName(), QStringLiteral("Расходная накладная 13 от 20-05-2026"));
        delete window.preview();
    }

    // "в таблицу" worked with the keys: the list made (the warehouse with
    // Enter, the period answered), then F5 on the list (the print window is
    // shown at once) or Enter on the chosen invoice and F5 in its duplicate's
    // or tax invoice's preview; the box ticked, OK; the file reads back to the
    // preview's rows, whose cells its printed lines show.
    void tablesByKeys_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("chosenLine"); // Enter on the first line, not F5 on the list
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("the list") << int(BrowserMode::EditOutgoing) << false << "список.xlsx"
                                  << "Список накладных (Расходные)";
        QTest::newRow("an outgoing duplicate") << int(BrowserMode::OutgoingDuplicate) << true << "дубликат.csv"
                                               << "Расходная накладная № 13 от 20-05-2026";
        QTest::newRow("an incoming duplicate") << int(BrowserMode::IncomingDuplicate) << true << "приход.xlsx"
                                               << "Приходная накладная № 1211 от 11-05-2026";
        QTest::newRow("a tax invoice") << int(BrowserMode::TaxInvoice) << true << "фактура.xlsx"
                                       << "Счет-фактура № 13 от 20-05-2026";
        QTest::newRow("the tax invoices' list") << int(BrowserMode::TaxInvoice) << false << "фактуры.csv"
                                                << "Список счетов - фактур";
    }
    void tablesByKeys()
    {
        QFETCH(int, mode);
        QFETCH(bool, chosenLine);
        QFETCH(QString, file);
        QFETCH(QString, title);
        const BrowserFirm session;
        const Firm &firm = session.firm;
        spsnakl window{BrowserMode(mode)};
        platform::ScopedDialogs dialogs;
        if (BrowserMode(mode) == BrowserMode::TaxInvoice) {
            // Its command makes the list.
            desk::Period may;
            may.month = QStringLiteral("05");
            may.year = QStringLiteral("2026");
            window.setLines(taxInvoiceList(firm.paths, Directory::load(firm.paths), may, u' '), may);
            window.show();
            window.list()->setFocus();
            window.list()->setCurrentRow(0);
        } else {
            window.show();
            dialogs->expectInput(kPrompt, {true, QStringLiteral("5")});
            if (BrowserMode(mode) == BrowserMode::IncomingDuplicate)
                dialogs->expectAsk({.title = QStringLiteral("Дополнительный запрос !")}, Answer::Yes);
            downTo(window.warehouses(), QStringLiteral("Склад.2"));
            QTest::keyClick(window.warehouses(), Qt::Key_Return);
        }
        QWidget *focus = window.focusWidget();
        QCOMPARE(focus, window.list());
        dialogs->expectInput({.title = QStringLiteral("В таблицу")}, {true, file});
        if (chosenLine) {
            QTest::keyClick(focus, Qt::Key_Return);
            printing::testing::previewToTable(window.preview());
        } else {
            QTest::keyClick(focus, Qt::Key_F5);
            QVERIFY(window.preview());
            printing::testing::tickTableAndPrint(window.preview()->printor());
        }
        QVERIFY(dialogs->verifyDone());
        checkWrittenTable(*window.preview(), firm.path(file));
        QCOMPARE(sheets::readTableFile(firm.path(file)).rows.value(0).value(0), title);
        if (!chosenLine && BrowserMode(mode) != BrowserMode::TaxInvoice)
            QCOMPARE(window.preview()->table().period, QStringLiteral("Май 2026"));
        delete window.preview();
    }

    // The keys both list windows share: Enter in the search box and ">"
    // find the next line that holds the text (below the selection, case
    // counting) and act on nothing, on a list whose lines stand for
    // invoices; Esc closes the window.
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
        const Firm &firm = session.firm;
        const QByteArray before = firm.bytes("vorna/naklout.vrd");
        std::unique_ptr<QWidget> window;
        platform::ScopedDialogs dialogs; // no question but the listing's may be asked
        dialogs->expectInput(kPrompt, {true, QStringLiteral("0")});
        if (browser) {
            auto *browserWindow = new spsnakl(BrowserMode::EditOutgoing);
            window.reset(browserWindow);
            QVERIFY(browserWindow->makeList({"Склад.2"}));
        } else {
            auto *settling = new GashNakl(Side::Outgoing);
            window.reset(settling);
            dialogs->expectAsk({.text = QStringLiteral("Добавить в список погашенные накладные ?")}, Answer::Ok);
            QVERIFY(settling->makeList({"Склад.2"}));
        }
        auto *list = window->findChild<QListView *>("List1");
        auto row = [list] { return list->currentIndex().row(); };
        window->show();
        QVERIFY(dialogs->verifyDone());
        auto *find = window->findChild<QLineEdit *>("Text7");
        find->setFocus();
        find->setText(QStringLiteral("Петров"));
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(row(), 1);
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(row(), 1); // no Петров below
        find->setText(QStringLiteral("13"));
        list->setCurrentIndex(QModelIndex());
        window->findChild<QPushButton *>(findButton)->click();
        QCOMPARE(row(), 0);
        QCOMPARE(firm.bytes("vorna/naklout.vrd"), before);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }
};

VORNA_TEST(TestSpsnakl)
#include "test_spsnakl.moc"
