#include "platform/help.h"
#include "platform/printer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printfixture.h"
#include "printing/FrmPrih.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "printing/previewhooks.h"
#include "store/error.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using desk::Text;

using namespace printing;
using desk::Operation;
using store::PrintKind;

Q_DECLARE_METATYPE(desk::Operation)
using printtest::Firm;

namespace {

const QStringList kDocument{QStringLiteral("Приходная накладная № 7"), QStringLiteral("от 11-12-2026"),
                            QStringLiteral("Поставщик: ООО Лес"), QStringLiteral("1 Доска   10 шт."),
                            QStringLiteral("2 Брус     5 шт."), QStringLiteral("Итого 15")};

QStringList rowsSelected(QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            out << QString::number(row);
    return out;
}

platform::Expected postingQuestion()
{
    return {.title = desk::tt(Text::Attention),
            .text = desk::tt(Text::Invoice) + u'\n' + desk::tt(Text::NotRegistered) + u'\n' + desk::tt(Text::DoItNow),
            .buttons = platform::Buttons::YesNo,
            .systemModal = true};
}

} // namespace

class TestLForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    void showsTheTextInTheFaceOfThePrintKind()
    {
        Firm firm(PrintKind::TaxInvoice);
        const QString installed = platform::resolveFixedFont(QStringLiteral("DejaVu Sans Mono")).family;
        firm.put(QStringLiteral("vorna/setprn.vrd"),
                      {store::kDefaultPrintSettingsLine, store::kDefaultPrintSettingsLine,
                       store::kDefaultPrintSettingsLine, QStringLiteral("8,1,1,90,2,") + installed,
                       store::kDefaultPrintSettingsLine, store::kDefaultPrintSettingsLine});
        LForm &window = preview();
        window.showDocument(kDocument);
        QCOMPARE(window.windowTitle(), QStringLiteral("Документ для печати"));
        QCOMPARE(window.lines(), kDocument);
        const QFont font = window.list()->font();
        QCOMPARE(font.family(), installed);
        QCOMPARE(font.pointSizeF(), 8.0);
        QVERIFY(font.bold());
        QVERIFY(QFontInfo(font).fixedPitch());
        QCOMPARE(window.list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    void aMissingFontShowsInAFixedPitchCyrillicFace()
    {
        Firm firm;
        LForm &window = preview();
        window.showDocument(kDocument);
        const QFontInfo shown(window.list()->font());
        QVERIFY(shown.fixedPitch());
        QCOMPARE(shown.family(), platform::resolveFixedFont(QStringLiteral("Courier New Cyr")).family);
        QCOMPARE(window.list()->font().pointSizeF(), 10.0);
        QVERIFY(!window.list()->font().bold());
    }

    void hintBoxes()
    {
        Firm firm;
        LForm &window = preview();
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Text1"))->text(), QStringLiteral("F5-Печать"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Text2"))->text(), QStringLiteral(" Esc-Выход"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Text3"))->text(), QStringLiteral(" Del-Удалить строку"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Найти"));
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("Command1"))->text(), QStringLiteral(">"));
        for (const char *hidden : {"Text4", "Text5", "Text6"})
            QVERIFY(!window.findChild<QLineEdit *>(QString::fromLatin1(hidden))->isVisibleTo(&window));
    }

    void deleteKey_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<bool>("awaiting"); // a document's own preview awaiting its posting
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<int>("removed");  // -1: nothing
        QTest::newRow("incoming invoice, first line") << Operation::Receive << true << 0 << -1;
        QTest::newRow("incoming invoice, third line") << Operation::Receive << true << 2 << -1;
        QTest::newRow("incoming invoice, a goods row") << Operation::Receive << true << 3 << -1;
        QTest::newRow("incoming invoice, the total") << Operation::Receive << true << 5 << 5;
        QTest::newRow("outgoing invoice, heading") << Operation::Issue << true << 1 << -1;
        QTest::newRow("outgoing invoice, last goods row") << Operation::Issue << true << 4 << -1;
        QTest::newRow("transfer, nothing selected") << Operation::Transfer << true << -1 << -1;
        QTest::newRow("price list while an invoice is made") << Operation::Issue << false << 0 << 0;
        QTest::newRow("report, first line") << Operation::None << false << 0 << 0;
        QTest::newRow("bill, first line") << Operation::Bill << false << 0 << 0;
        QTest::newRow("report, nothing selected") << Operation::None << false << -1 << 0;
        QTest::newRow("report, last line") << Operation::None << false << 5 << 5;
    }
    void deleteKey()
    {
        QFETCH(Operation, operation);
        QFETCH(bool, awaiting);
        QFETCH(int, selected);
        QFETCH(int, removed);
        Firm firm(PrintKind::IncomingInvoice, operation);
        LForm &window = preview();
        window.showDocument(kDocument);
        QObject document;
        if (awaiting)
            window.awaitPosting(&document, {0, 1, 2, 3, 4}); // the heading and the two goods rows
        QListWidget *list = window.list();
        list->clearSelection();
        list->setCurrentItem(nullptr);
        if (selected >= 0)
            list->setCurrentRow(selected);
        QTest::keyClick(list, Qt::Key_Delete);
        QStringList expected = kDocument;
        if (removed >= 0) {
            expected.removeAt(removed);
            // The line now at the same place is selected.
            QCOMPARE(rowsSelected(list), QStringList{QString::number(std::min<int>(removed, expected.size() - 1))});
        }
        QCOMPARE(window.lines(), expected);
        QCOMPARE(window.focusWidget(), list);
    }

    // A kept row stays kept when a line above it goes.
    void keptRowsFollowTheirLines()
    {
        Firm firm(PrintKind::IncomingInvoice, Operation::Receive);
        LForm &window = preview();
        window.showDocument(kDocument);
        QObject document;
        window.awaitPosting(&document, {0, 1, 4});
        window.list()->setCurrentRow(3);
        window.deleteLine();
        QCOMPARE(window.lines().at(3), kDocument.at(4));
        window.list()->setCurrentRow(3);
        window.deleteLine();
        QCOMPARE(window.lines().at(3), kDocument.at(4));
    }

    void hintBoxesDoWhatTheirKeysDo_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::newRow("F5") << "Text1";
        QTest::newRow("Esc") << "Text2";
        QTest::newRow("Del") << "Text3";
    }
    void hintBoxesDoWhatTheirKeysDo()
    {
        QFETCH(QString, hint);
        Firm firm;
        QPointer<LForm> window = &preview();
        window->showDocument(kDocument);
        window->list()->setCurrentRow(4);
        QTest::mouseClick(window->findChild<QLabel *>(hint), Qt::LeftButton);
        printtest::flushDeletes();
        if (hint == u"Text1") {
            QVERIFY(window->printor() && window->printor()->isVisible());
        } else if (hint == u"Text2") {
            QVERIFY(!window);
        } else {
            QCOMPARE(window->lineCount(), kDocument.size() - 1);
            QCOMPARE(window->lines().at(4), kDocument.at(5));
        }
    }

    void expenseListDeletesThroughItsHook_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::newRow("deleted") << true;
        QTest::newRow("kept") << false;
    }
    void expenseListDeletesThroughItsHook()
    {
        QFETCH(bool, agreed);
        Firm firm(PrintKind::Report, Operation::ExpenseList);
        QObject owner;
        QList<int> asked;
        registerLineDeletion(&owner, Operation::ExpenseList,
                             {[&](LForm &, int row) {
                                  asked << row;
                                  return agreed;
                              },
                              [](LForm &window, int) {
                                  window.replaceLine(window.lineCount() - 1, QStringLiteral("total again"));
                              }});
        LForm &window = preview();
        window.showDocument({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("total")});
        window.list()->setCurrentRow(0); // no heading protection in the expense list
        QTest::keyClick(window.list(), Qt::Key_Delete);
        QCOMPARE(asked, QList<int>{0});
        if (agreed)
            QCOMPARE(window.lines(), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("total again")}));
        else
            QCOMPARE(window.lines(),
                     (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("total")}));
    }

    void deletionHookOfAnotherOperationIsNotUsed()
    {
        Firm firm(PrintKind::Report, Operation::None);
        QObject owner;
        bool called = false;
        registerLineDeletion(&owner, Operation::ExpenseList, {[&](LForm &, int) { return called = true; }, {}});
        LForm &window = preview();
        window.showDocument(kDocument);
        QTest::keyClick(window.list(), Qt::Key_Delete);
        QVERIFY(!called);
        QCOMPARE(window.lineCount(), kDocument.size() - 1);
    }

    void find_data()
    {
        QTest::addColumn<int>("from"); // -1: nothing selected
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found"); // -1: the selection stays
        QTest::newRow("from the top") << -1 << "шт." << 3;
        QTest::newRow("below the selection") << 3 << "шт." << 4;
        QTest::newRow("nothing further down") << 4 << "шт." << -1;
        QTest::newRow("case counts") << -1 << "ИТОГО" << -1;
        QTest::newRow("exact piece") << 0 << "Итого" << 5;
    }
    void find()
    {
        QFETCH(int, from);
        QFETCH(QString, text);
        QFETCH(int, found);
        Firm firm;
        LForm &window = preview();
        window.showDocument(kDocument);
        QListWidget *list = window.list();
        list->clearSelection();
        list->setCurrentItem(nullptr);
        if (from >= 0)
            list->setCurrentRow(from);
        auto *box = window.findChild<QLineEdit *>(QStringLiteral("Text7"));
        box->setText(text); // typed (QTest types Latin-1 only)
        QTest::keyClick(box, Qt::Key_Return);
        const QStringList expected = found >= 0 ? QStringList{QString::number(found)}
                                     : from >= 0 ? QStringList{QString::number(from)}
                                                 : QStringList{};
        QCOMPARE(rowsSelected(list), expected);
        // The button finds the next one as Enter does.
        if (found == 3) {
            window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            QCOMPARE(rowsSelected(list), QStringList{QStringLiteral("4")});
        }
    }

    void hiddenBoxesSayTheAmount()
    {
        Firm firm;
        LForm &window = preview();
        const AmountInWords words = window.sayAmount(QStringLiteral("1234,56"));
        QVERIFY(words.ok());
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("Text4"))->text(),
                 QStringLiteral("Одна тысяча двести тридцать четыре рубля "));
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("Text5"))->text(), QString());
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("Text6"))->text(), QStringLiteral("56 копеек"));

        window.sayAmount(777777777.0);
        QVERIFY(!window.findChild<QLineEdit *>(QStringLiteral("Text5"))->text().isEmpty());
    }

    void anAmountThatCannotBeSaidIsReported()
    {
        Firm firm;
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = desk::tt(Text::Attention), .text = QStringLiteral("отрицательной"), .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        LForm &window = preview();
        QVERIFY(!window.sayAmount(QStringLiteral("-5")).ok());
        for (const char *box : {"Text4", "Text5", "Text6"})
            QCOMPARE(window.findChild<QLineEdit *>(QString::fromLatin1(box))->text(), QString());
    }

    void f5OpensThePrintWindow()
    {
        Firm firm;
        LForm &window = preview();
        window.showDocument(kDocument);
        QTest::keyClick(window.list(), Qt::Key_F5);
        Printor *printor = window.printor();
        QVERIFY(printor);
        QVERIFY(printor->isVisible());
        QCOMPARE(printor->focusWidget(), printor->findChild<QPushButton *>(QStringLiteral("OK")));
        QCOMPARE(printor->windowTitle(), QStringLiteral("Печать"));
    }

    void escapeCloses()
    {
        Firm firm;
        QPointer<LForm> window = &preview();
        window->showDocument(kDocument);
        QTest::keyClick(window->list(), Qt::Key_Escape);
        printtest::flushDeletes();
        QVERIFY(!window);
        QVERIFY(!loadedPreview());
    }

    void closingAsksToPost_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("calls");
        const int yes = int(platform::Answer::Yes), no = int(platform::Answer::No);
        QTest::newRow("incoming, Yes") << Operation::Receive << yes << "post closed";
        QTest::newRow("incoming, No") << Operation::Receive << no << "declined closed";
        QTest::newRow("outgoing, Yes") << Operation::Issue << yes << "post closed";
        QTest::newRow("transfer, No") << Operation::Transfer << no << "declined closed";
        QTest::newRow("edited invoice, No") << Operation::EditOutgoing << no << "declined closed";
    }
    void closingAsksToPost()
    {
        QFETCH(Operation, operation);
        QFETCH(int, answer);
        QFETCH(QString, calls);
        Firm firm(PrintKind::IncomingInvoice, operation);
        QStringList called;
        QObject document;
        registerClosing(&document, {operation},
                        {[&] { called << QStringLiteral("post"); }, [&] { called << QStringLiteral("declined"); },
                         [&] { called << QStringLiteral("closed"); }});
        QObject other;
        registerClosing(&other, {Operation::Bill}, {[&] { called << QStringLiteral("wrong"); }, {}, {}});
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk(postingQuestion(), platform::Answer(answer));
        QPointer<LForm> window = &preview();
        window->showDocument(kDocument);
        window->awaitPosting(&document, {});
        window->close();
        QCOMPARE(called.join(u' '), calls);
        QCOMPARE(desk::app().session.operation, operation);
    }

    // A price list or a report closed while a document window waits with its
    // own hooks: nothing is asked and none of that window's hooks runs.
    void closingAnotherPreviewAsksNothing_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::newRow("outgoing invoice") << Operation::Issue;
        QTest::newRow("edited invoice") << Operation::EditOutgoing;
        QTest::newRow("bill") << Operation::Bill;
    }
    void closingAnotherPreviewAsksNothing()
    {
        QFETCH(Operation, operation);
        Firm firm(PrintKind::Report, operation);
        QStringList called;
        QObject document;
        registerClosing(&document, {operation},
                        {[&] { called << QStringLiteral("post"); }, [&] { called << QStringLiteral("declined"); },
                         [&] { called << QStringLiteral("closed"); }});
        platform::ScopedDialogs dialogs; // no question expected
        preview().showDocument(kDocument);
        preview().close();
        QCOMPARE(called, QStringList());
        // A document shown after it has no owner of the last one's.
        preview().showDocument(kDocument);
        preview().awaitPosting(&document, {});
        preview().showDocument(kDocument);
        QCOMPARE(preview().documentOwner(), nullptr);
    }

    void closingABillAsksNothing()
    {
        Firm firm(PrintKind::Bill, Operation::Bill);
        QStringList called;
        QObject bill;
        registerClosing(&bill, {Operation::Bill},
                        {[&] { called << QStringLiteral("post"); }, {}, [&] { called << QStringLiteral("closed"); }});
        platform::ScopedDialogs dialogs; // no question expected
        preview().showDocument(kDocument);
        preview().awaitPosting(&bill, {});
        preview().close();
        QCOMPARE(called, QStringList{QStringLiteral("closed")});
    }

    void hooksOfEveryClosingAndTheirOwners()
    {
        Firm firm(PrintKind::Report, Operation::None);
        int closings = 0;
        {
            QObject browser;
            registerClosing(&browser, {}, {{}, {}, [&] { ++closings; }});
            preview().showDocument(kDocument);
            preview().close();
            QCOMPARE(closings, 1);
        }
        // The owner is gone: its hook no longer runs.
        preview().showDocument(kDocument);
        preview().close();
        QCOMPARE(closings, 1);
    }

    void aFailedPostingIsShown()
    {
        Firm firm(PrintKind::IncomingInvoice, Operation::Issue);
        QObject document;
        registerClosing(&document, {Operation::Issue},
                        {[] { throw store::StoreError(QStringLiteral("Нет места на диске")); }, {}, {}});
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk(postingQuestion(), platform::Answer::Yes);
        dialogs->expectAsk({.title = desk::tt(Text::Attention), .text = QStringLiteral("Нет места на диске")}, platform::Answer::Ok);
        preview().showDocument(kDocument);
        preview().awaitPosting(&document, {});
        preview().close();
    }

    void closingUnloadsThePrintWindowAndTheOrder()
    {
        Firm firm;
        QPointer<LForm> window = &preview();
        window->showDocument(kDocument);
        QPointer<Printor> printor = window->openPrintor();
        QPointer<FrmPrih> order = openCashReceiptOrder(true);
        window->close();
        printtest::flushDeletes();
        QVERIFY(!window);
        QVERIFY(!printor);
        QVERIFY(!order);
        QVERIFY(!cashReceiptOrder());
    }

    void looksRight()
    {
        Firm firm(PrintKind::OutgoingInvoice);
        LForm &window = preview();
        QStringList lines{QStringLiteral("               РАСХОДНАЯ НАКЛАДНАЯ № 12 от 11-12-2026"),
                          QStringLiteral("Поставщик: ООО \"Ромашка\"      Получатель: ЧП Ёлкин"), QString(78, u'-')};
        for (int i = 1; i <= 30; ++i)
            lines << QStringLiteral("|%1|Гвозди строительные 100 мм      |  кг  |%2|  12.50|%3|")
                         .arg(i, 3)
                         .arg(i * 2, 6)
                         .arg(i * 25.0, 9, 'f', 2);
        lines << QString(78, u'-') << QStringLiteral("Итого: 11625.00  Одиннадцать тысяч шестьсот двадцать пять рублей 00 копеек");
        window.showDocument(lines);
        window.list()->setCurrentRow(3);
        printtest::saveScreenshot(&window, QStringLiteral("LForm"));
        QCOMPARE_CUT(printtest::cutOffTexts(&window), QStringList());
        // The widest line is seen whole.
        const QFontMetrics metrics(window.list()->font());
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        QVERIFY2(window.list()->viewport()->width() >= widest,
                 qPrintable(QStringLiteral("%1 < %2").arg(window.list()->viewport()->width()).arg(widest)));
    }

    // F1 in the preview and in its print window opens the page of printing.
    void helpKeysOfThePreviewAndThePrintWindow()
    {
        Firm firm;
        LForm &window = preview();
        window.setLines({QStringLiteral("строка")});
        platform::verifyHelpKey(&window, platform::help::kPreview);
        platform::verifyHelpKey(window.openPrintor(), platform::help::kPreview);
    }
};

VORNA_TEST(TestLForm)
#include "test_lform.moc"
