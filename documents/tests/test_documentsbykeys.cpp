// A new warehouse worked from the keyboard: goods received on an incoming
// invoice, issued on an outgoing one and moved to the second warehouse, each
// composed with the keys of its window, shown in the preview, closed with
// Esc and posted with Yes; the journal, both stock files and the counter are
// then what the three postings write, to the byte.
#include "docfixture.h"

#include "documents/documentcommands.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "printing/testing.h"
#include "sheets/testing.h"
#include "store/changeset.h"
#include "store/config.h"
#include "store/device.h"

#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using documents::DocumentKind;
using platform::Answer;
using platform::Buttons;

using doctest::type;

namespace {

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    type(box, text);
}

struct Goods {
    QString name;
    QString quantity;
    QString purchase = {}; // incoming invoice: the prices typed on the card
    QString sale = {};
};

// Home in the goods list, the name in the find box and Enter, Enter on the
// line found, the values typed on the card, Enter there.
void chooseByKeys(doctest::Firm &f, const Goods &g)
{
    QListView *list = f.control<QListView>("List1");
    QTest::keyClick(list, Qt::Key_Home);
    // The find box looks below the line selected: the first line is seen.
    if (!f.listTexts().value(0).startsWith(g.name + u' ')) {
        QLineEdit *find = f.control<QLineEdit>(f.window->policy().searchName.toLatin1().constData());
        typeInto(find, g.name);
        QTest::keyClick(find, Qt::Key_Return);
    }
    QVERIFY(f.window->selectedRow() >= 0);
    QVERIFY(f.listTexts()[f.window->selectedRow()].startsWith(g.name + u' '));
    QTest::keyClick(list, Qt::Key_Return);
    catalogue::Ftowarinp *card = catalogue::openCard();
    QVERIFY(card);
    if (!g.purchase.isEmpty()) {
        typeInto(card->purchaseField(), g.purchase);
        typeInto(card->priceFields()[0], g.sale);
    }
    QLineEdit *quantity = card->findChild<QLineEdit *>(u"Text5"_s);
    typeInto(quantity, g.quantity);
    QTest::keyClick(quantity, Qt::Key_Return);
    QVERIFY(!catalogue::openCard() || !catalogue::openCard()->isVisible());
}

// The party and the basis chosen with the arrow keys, "Все", the goods,
// "Документ" with Enter, the preview closed with Esc.
void composeByKeys(doctest::Firm &f, int partyDowns, const QList<Goods> &goods, const QString &party = {})
{
    if (auto *box = f.control<QComboBox>("Combo1")) {
        box->setFocus();
        for (int i = 0; i < partyDowns; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), party);
    }
    QTest::keyClick(f.control<QComboBox>("Combo2"), Qt::Key_Down);
    QCOMPARE(f.control<QComboBox>("Combo2")->currentText(), u"Банк, 2"_s);
    QTest::keyClick(f.control<QPushButton>("Command5"), Qt::Key_Space);
    for (const Goods &g : goods)
        chooseByKeys(f, g);
    QTest::keyClick(f.control<QPushButton>("Command1"), Qt::Key_Space);
}

const platform::Expected kPostingQuestion{.title = u"Внимание !"_s,
                                          .text = u"Накладная\nНЕ ЗАРЕГИСТРИРОВАНА !\nСделать это сейчас ?"_s,
                                          .buttons = Buttons::YesNo};
const platform::Expected kRepricing{.title = u"Изменение цен реализации"_s, .buttons = Buttons::OkCancel};

void escapeAndPost()
{
    printing::LForm *preview = printing::loadedPreview();
    QVERIFY(preview && preview->isVisible());
    QTest::keyClick(preview->list(), Qt::Key_Escape);
}

} // namespace

class TestDocumentsByKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void receiveIssueAndTransfer()
    {
        doctest::Firm f;
        documents::registerCommands();
        f.firm.put(doctest::kStock, QByteArray());
        f.firm.put(u"vorna/naklout.vrd"_s, QByteArray());
        f.firm.put(u"vorna/klient.vrd"_s,
                   QStringList{u"Иванов, 4"_s, u"Петров, 3"_s, u"Склад.1, 6"_s, u"Магазин.2, 7"_s});
        platform::ScopedDialogs dialogs;

        // Received from Иванов, number left at 0, on 11 December.
        f.open(DocumentKind::Incoming);
        dialogs->expectAsk(kRepricing, Answer::Ok);
        dialogs->expectAsk(kRepricing, Answer::Ok);
        dialogs->expectAsk({.title = u"Дополнительный запрос !"_s,
                            .text = u"Распечатать эту накладную для Склад.1 с ценами для реализации ?"_s},
                           Answer::Cancel);
        composeByKeys(f, 1, {{u"Чай"_s, u"10"_s, u"30"_s, u"42.5"_s}, {u"Кофе"_s, u"5"_s, u"9"_s, u"12.5"_s}},
                      u"Иванов, 4"_s);
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        escapeAndPost();
        QCOMPARE(f.lines(doctest::kStock), (QStringList{u" 4, 1211,12-11-2026, 2, 3, 9, 12.5, 0, 0, 5, 5,0, 0, 0, 20"_s,
                                                        u" 4, 1211,12-11-2026, 2, 5, 30, 42.5, 0, 0, 10, 10,0, 0, 0, 20"_s}));

        // Issued to Петров: 2 "Кофе" and 3 "Чай", invoice 13.
        f.window = f.open(DocumentKind::Outgoing);
        QCOMPARE(f.control<QLineEdit>("Text7")->text(), u" 13"_s);
        composeByKeys(f, 3, {{u"Кофе"_s, u"2"_s}, {u"Чай"_s, u"3"_s}}, u"Петров, 3"_s);
        QCOMPARE(f.control<QLineEdit>("Text9")->text(), u"152.50"_s);
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        escapeAndPost();

        // 4 "Чай" to Магазин.2 at the sale price, transfer 14.
        f.open(DocumentKind::Transfer, u"Магазин.2"_s);
        QCOMPARE(f.control<QLineEdit>("Text1")->text(), u" 14"_s);
        dialogs->expectAsk({.title = u"Дополнительный запрос !"_s,
                            .text = u"Распечатать эту накладную для Магазин.2 с ценами для реализации ?"_s},
                           Answer::Cancel);
        composeByKeys(f, 0, {{u"Чай"_s, u"4"_s}});
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        escapeAndPost();
        QVERIFY(dialogs->verifyDone());

        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s), (QStringList{u" 3, 13,12-11-2026, 2, 3, 1, 2, 12.5,0, 0, 0, 20"_s,
                                                               u" 3, 13,12-11-2026, 2, 5, 1, 3, 42.5,0, 0, 0, 20"_s,
                                                               u" 7, 14,12-11-2026, 2, 5, 1, 4, 42.5,-1, 0, 0, 20"_s}));
        QCOMPARE(f.lines(doctest::kStock), (QStringList{u" 4, 1211,12-11-2026, 2, 3, 9, 12.5, 0, 0, 5, 3,0, 0, 0, 20"_s,
                                                        u" 4, 1211,12-11-2026, 2, 5, 30, 42.5, 0, 0, 10, 3,0, 0, 0, 20"_s}));
        QCOMPARE(f.lines(doctest::kOther),
                 QStringList{u" 6, 14,12-11-2026, 2, 5, 42.5, 42.5, 42.5, 42.5, 4, 4,-1, 0, 0, 20"_s});
        QCOMPARE(f.lines(u"vorna.cnf"_s).value(3), u" 14. 5"_s);
    }

    // "в таблицу" from the preview of a document composed with the keys: F5,
    // the box ticked, OK; the incoming invoice into a workbook, the outgoing
    // one into a CSV, each read back to the preview's rows, which stand in its
    // printed lines. Posting goes on as before.
    void documentsIntoTables()
    {
        doctest::Firm f;
        documents::registerCommands();
        f.firm.put(u"vorna/klient.vrd"_s, QStringList{u"Иванов, 4"_s, u"Петров, 3"_s});
        platform::ScopedDialogs dialogs;
        const auto toTable = [&](const QString &name) {
            printing::LForm *preview = printing::loadedPreview();
            QVERIFY(preview && !preview->table().isEmpty());
            dialogs->expectInput({.title = u"В таблицу"_s}, {true, name});
            printing::testing::previewToTable(preview);
            QVERIFY(preview->isVisible()); // the document still awaits its posting
            const QString differ = sheets::testing::fileDiffers(preview->table(), f.firm.path(name));
            QVERIFY2(differ.isEmpty(), qPrintable(differ));
            const QString printed = sheets::testing::renderingsDiffer(
                preview->table(), preview->lines(), [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) {
                    return column == 1 && cell.text == u"Итого"_s ? QString()
                         : kind == sheets::Kind::Quantity          ? store::numberItem(cell.number).trimmed()
                                                                   : sheets::cellText(cell, kind);
                });
            QVERIFY2(printed.isEmpty(), qPrintable(printed));
        };

        f.open(DocumentKind::Incoming);
        dialogs->expectAsk(kRepricing, Answer::Ok);
        dialogs->expectAsk({.title = u"Дополнительный запрос !"_s,
                            .text = u"Распечатать эту накладную для Склад.1 с ценами для реализации ?"_s},
                           Answer::Cancel);
        composeByKeys(f, 1, {{u"Чай"_s, u"10"_s, u"30"_s, u"42.5"_s}}, u"Иванов, 4"_s);
        toTable(u"приход.xlsx"_s);
        const sheets::ReadTable book = sheets::readTableFile(f.firm.path(u"приход.xlsx"_s));
        QCOMPARE(book.rows.value(0).value(0), u"Приходная накладная № 1211 от 11-12-2026"_s);
        QCOMPARE(book.rows.value(1).value(0), u"От кого : Иванов"_s);
        QCOMPARE(book.rows.value(7), (QStringList{u"1"_s, u"Чай"_s, u"шт."_s, u"10"_s, u"30"_s, u"300"_s}));
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        escapeAndPost();

        f.window = f.open(DocumentKind::Outgoing);
        composeByKeys(f, 2, {{u"Чай"_s, u"3"_s}}, u"Петров, 3"_s);
        toTable(u"расход.csv"_s);
        const sheets::ReadTable csv = sheets::readTableFile(f.firm.path(u"расход.csv"_s));
        QCOMPARE(csv.rows.value(0).value(0), u"Расходная накладная № 13 от 11-12-2026"_s);
        QCOMPARE(csv.rows.value(7).mid(3), (QStringList{u"3.000"_s, u"42.50"_s, u"127.50"_s}));
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        escapeAndPost();
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s).last(), u" 3, 13,12-11-2026, 2, 5, 1, 3, 42.5,0, 0, 0, 20"_s);
    }

    // An outgoing invoice composed while another program renumbers the goods
    // (as zeltune --renumber does: "Кофе" and "Абрикос" swap their codes in the
    // catalogue and the stock file): the posting is refused under the write
    // lock, nothing is written, and the window reads its lists anew; composed
    // again, the invoice posts the goods it shows.
    void renumberedMeanwhileIsRefused()
    {
        doctest::Firm f;
        documents::registerCommands();
        platform::ScopedDialogs dialogs;
        f.window = f.open(DocumentKind::Outgoing);
        composeByKeys(f, 2, {{u"Кофе"_s, u"2"_s}}, u"Петров, 3"_s);

        QStringList towar;
        for (const store::GoodsRecord &g : {doctest::goods(1, u"Капуста"_s, u"Еда"_s), doctest::goods(2, u"КОмпот"_s, u"Еда"_s),
                                            doctest::goods(4, u"Кофе"_s, u"Еда"_s), doctest::goods(3, u"Абрикос"_s, u"Еда"_s),
                                            doctest::goods(5, u"Чай"_s, u"Напитки"_s)})
            towar += store::goodsLines(g);
        f.firm.put(u"vorna/towar.vrd"_s, towar);
        f.firm.put(doctest::kStock, QStringList{u" 4, 1,12-01-2026, 1, 4, 8, 10, 11, 12, 5, 5,0, 0, 0, 20"_s,
                                                u" 4, 2,12-02-2026, 1, 2, 20, 25, 26, 27, 4, 4,0, 0, 0, 20"_s,
                                                u" 4, 3,12-03-2026, 1, 4, 9, 12.5, 13, 14, 2, 2,0, 0, 0, 20"_s,
                                                u" 4, 4,12-03-2026, 1, 3, 3, 4, 4, 4, 1, 1,0, 0, 0, 20"_s});
        const auto renumbered = f.firm.snapshot();

        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        dialogs->expectAsk({.text = u"Данные изменены другой программой (towar.vrd)"_s,
                            .match = platform::TextMatch::Contains},
                           Answer::Ok);
        escapeAndPost();
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(f.firm.snapshot(), renumbered);
        // The lists are read again: nothing chosen, the goods under their new codes.
        QCOMPARE(f.window->list().chosenLines().size(), 0);
        QCOMPARE(desk::app().goods.find(4)->name, u"Кофе"_s);

        composeByKeys(f, 2, {{u"Кофе"_s, u"2"_s}}, u"Петров, 3"_s);
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        escapeAndPost();
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s).value(1), u" 3, 13,12-11-2026, 2, 4, 1, 2, 12.5,0, 0, 0, 20"_s);
    }

    // A disk that fails for good once the posting's commit record is
    // durable: the operator is told that the invoice was posted, the window
    // starts the next invoice instead of keeping this one for another try,
    // and the next program finishes the change; the invoice is there once.
    void failureAfterTheCommitIsAPostedDocument()
    {
        doctest::Firm f;
        documents::registerCommands();
        platform::ScopedDialogs dialogs;
        f.window = f.open(DocumentKind::Outgoing);
        composeByKeys(f, 2, {{u"Кофе"_s, u"2"_s}}, u"Петров, 3"_s);
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        dialogs->expectAsk({.text = u"Документ проведен. Изменение файлов сделано, но не доведено до конца"_s,
                            .match = platform::TextMatch::Contains, .icon = platform::Icon::Warning},
                           Answer::Ok);
        {
            const store::device::FailingDevice disk({{.call = store::device::Call::Rename, .nth = 1,
                                                      .pathPart = f.firm.path(doctest::kStock), .lasting = true}});
            escapeAndPost();
        }
        QVERIFY(dialogs->verifyDone());
        documents::DocumentWindow *fresh = documents::openWindow(DocumentKind::Outgoing);
        QVERIFY(fresh);
        QCOMPARE(fresh->list().chosenLines().size(), 0);
        QVERIFY(!fresh->changesPending());
        QCOMPARE(store::recoverInterruptedChange(f.firm.paths).outcome, store::Recovery::Outcome::Finished);
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s).size(), 2);
        QCOMPARE(f.lines(doctest::kStock).first(), u" 4, 1,12-01-2026, 1, 3, 8, 10, 11, 12, 5, 3,0, 0, 0, 20"_s);
    }
};

VORNA_TEST(TestDocumentsByKeys)
#include "test_documentsbykeys.moc"
