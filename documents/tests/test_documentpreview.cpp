// The document windows and their preview: what is printed is what is posted,
// only a window's own preview posts its document, and a posting that does not
// happen keeps the document in its window.
#include "docfixture.h"

#include "documents/documentcommands.h"
#include "documents/printouts.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "store/device.h"
#include "store/stock.h"

#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using documents::DocumentKind;
using platform::Answer;
using platform::Buttons;

namespace {

const platform::Expected kPostingQuestion{.title = u"Внимание !"_s,
                                          .text = u"Накладная\nНЕ ЗАРЕГИСТРИРОВАНА !\nСделать это сейчас ?"_s,
                                          .buttons = Buttons::YesNo};

// An outgoing invoice of "Кофе" to Петров for cash.
void outgoingOfCoffee(doctest::Firm &f, const QString &quantity)
{
    f.open(DocumentKind::Outgoing);
    f.window->listGroup(u"Еда"_s);
    f.control<QComboBox>("Combo1")->setCurrentIndex(1); // Петров, 3
    f.control<QComboBox>("Combo2")->setCurrentIndex(1); // Наличные, 1
    f.enterQuantity(u"Кофе"_s, quantity);
}

// Two of them, composed into the invoice's preview.
printing::LForm *composedOutgoing(doctest::Firm &f)
{
    outgoingOfCoffee(f, u"2"_s);
    f.window->compose();
    return printing::loadedPreview();
}

// A transfer from Магазин.2 in numbering mode "-", where only second-series
// lots are seen: its one lot of КОмпот, the receiving warehouse's lots
// `receiving`.
void openSecondSeriesTransfer(doctest::Firm &f, const QStringList &receiving = {})
{
    desk::app().session.numberingMode = u'-';
    f.firm.put(u"vorna/klient.vrd"_s, QStringList{u"Иванов, 4"_s, u"Петров, 3"_s, u"Склад.1, 6"_s, u"Магазин.2, 7"_s});
    f.firm.put(doctest::kStock, QStringList{u" 4,-2,12-02-2026, 1, 2, 20, 25, 26, 27, 4, 4,0, 0, 0, 20"_s});
    if (!receiving.isEmpty())
        f.firm.put(doctest::kOther, receiving);
    f.open(DocumentKind::Transfer, u"Магазин.2"_s);
}

// One КОмпот to Склад.1, composed and posted from the preview: the window closes.
void postOneCompote(doctest::Firm &f)
{
    f.control<QComboBox>("Combo2")->setCurrentIndex(1);
    f.window->listGroup(u"Еда"_s);
    f.enterQuantity(u"КОмпот"_s, u"1"_s);
    QPointer<documents::DocumentWindow> window = f.window;
    platform::ScopedDialogs dialogs;
    dialogs->expectAsk({.title = u"Дополнительный запрос !"_s, .buttons = Buttons::OkCancel}, Answer::Cancel);
    f.window->compose();
    dialogs->expectAsk(kPostingQuestion, Answer::Yes);
    QVERIFY(printing::loadedPreview());
    printing::loadedPreview()->close();
    QTest::qWait(0);
    QVERIFY(dialogs->verifyDone());
    QVERIFY(!window || !window->isVisible());
}

int rowContaining(const printing::LForm &preview, const QString &text)
{
    const QStringList lines = preview.lines();
    for (int row = 0; row < lines.size(); ++row)
        if (lines[row].contains(text))
            return row;
    return -1;
}

} // namespace

class TestDocumentPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { documents::registerCommands(); }

    // Del leaves the heading and the goods rows of a document awaiting its
    // posting; other lines go as in any preview.
    void goodsRowsStayInThePreview()
    {
        doctest::Firm f;
        printing::LForm *preview = composedOutgoing(f);
        QVERIFY(preview);
        const QStringList printed = preview->lines();
        const int goodsRow = rowContaining(*preview, u"|Кофе"_s);
        QVERIFY(goodsRow > 3);
        for (const int row : {0, 2, goodsRow}) {
            preview->list()->setCurrentRow(row);
            QTest::keyClick(preview->list(), Qt::Key_Delete);
            QCOMPARE(preview->lines(), printed);
        }
        const int basisRow = rowContaining(*preview, u"Основание"_s);
        preview->list()->setCurrentRow(basisRow);
        QTest::keyClick(preview->list(), Qt::Key_Delete);
        QCOMPARE(preview->lineCount(), printed.size() - 1);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk(kPostingQuestion, Answer::Yes);
            preview->close();
        }
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s).last(), u" 3, 13,12-11-2026, 1, 3, 1, 2, 12.5,0, 0, 0, 20"_s);
    }

    // A price list shown and closed while the invoice waits asks nothing and
    // posts nothing; the invoice's own preview still posts it.
    void anotherPreviewAsksNothing()
    {
        doctest::Firm f;
        outgoingOfCoffee(f, u"2"_s);
        const QStringList journal = f.lines(u"vorna/naklout.vrd"_s);
        {
            platform::ScopedDialogs dialogs; // no question
            printing::preview().showDocument({u"Прайс-лист"_s, u"Кофе   12.50"_s});
            printing::preview().close();
        }
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s), journal);
        QVERIFY(f.window->changesPending());
        f.window->compose();
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        printing::loadedPreview()->close();
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s).size(), journal.size() + 1);
    }

    // Text9 shows the printed total, the sum of the discounted rows: 3 at
    // 12.50 less 3 % are printed at 12.13, 36.39 (not 37.50 - 3 % = 36.38).
    void totalAfterDiscountIsThePrintedTotal()
    {
        doctest::Firm f;
        outgoingOfCoffee(f, u"3"_s);
        QLineEdit *discount = f.control<QLineEdit>("Text1");
        discount->setText(u" 3"_s);
        QTest::keyClick(discount, Qt::Key_Return);
        QCOMPARE(f.control<QLineEdit>("Text8")->text(), u"37.50"_s);
        QCOMPARE(f.control<QLineEdit>("Text9")->text(), u"36.39"_s);
        f.window->compose();
        QVERIFY(printing::loadedPreview()->lines().contains(QString(u"36.39"_s).rightJustified(30 + 47)));
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk(kPostingQuestion, Answer::No);
        printing::loadedPreview()->close();
    }

    // The supplier's invoice 1 of 12 January is in the warehouse: a second
    // one with the same number and date is posted only when the operator
    // says so; No keeps it in the window.
    void duplicateIncomingInvoiceIsWarned()
    {
        doctest::Firm f;
        f.open(DocumentKind::Incoming);
        f.window->setDocumentDate(QDate(2026, 12, 1));
        f.control<QComboBox>("Combo1")->setCurrentIndex(0); // Иванов, 4
        f.control<QComboBox>("Combo2")->setCurrentIndex(1); // Наличные, 1
        f.control<QLineEdit>("Text1")->setText(u" 1"_s);
        f.window->listGroup(u"Еда"_s);
        f.enterQuantity(u"Кофе"_s, u"2"_s);
        const QStringList stock = f.lines(doctest::kStock);
        const platform::Expected prices{.title = u"Дополнительный запрос !"_s, .buttons = Buttons::OkCancel};
        const platform::Expected duplicate{
            .title = u"Внимание !"_s,
            .text = u"Приходная накладная № 1 от 01-12-2026 поставщика Иванов уже есть на складе Склад.1. "
                    u"Провести еще одну с тем же номером ?"_s,
            .buttons = Buttons::YesNo,
            .defaultButton = Answer::No};
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk(prices, Answer::Cancel);
            f.window->compose();
            dialogs->expectAsk(kPostingQuestion, Answer::Yes);
            dialogs->expectAsk(duplicate, Answer::No);
            printing::loadedPreview()->close();
        }
        QCOMPARE(f.lines(doctest::kStock), stock);
        QVERIFY(f.window->changesPending());
        QCOMPARE(f.window->list().chosenLines().size(), 1);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk(prices, Answer::Cancel);
        f.window->compose();
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        dialogs->expectAsk(duplicate, Answer::Yes);
        printing::loadedPreview()->close();
        QCOMPARE(f.lines(doctest::kStock), stock + QStringList{u" 4, 1,12-01-2026, 1, 3, 9, 12.5, 13, 14, 2, 2,0, 0, 0, 20"_s});
    }

    // The journal cannot be written: every file stays, the message names
    // the file, and the invoice stays in its window to be posted again.
    void failedPostingKeepsTheDocument()
    {
        doctest::Firm f;
        printing::LForm *preview = composedOutgoing(f);
        QVERIFY(preview);
        const QStringList journal = f.lines(u"vorna/naklout.vrd"_s);
        const QStringList stock = f.lines(doctest::kStock);
        {
            store::device::FailingDevice disk({{store::device::Call::Write, 1, 28, QString(), true}});
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk(kPostingQuestion, Answer::Yes);
            dialogs->expectAsk({.text = u"vorna"_s, .match = platform::TextMatch::Contains}, Answer::Ok);
            preview->close();
            QVERIFY(disk.failures() > 0);
        }
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s), journal);
        QCOMPARE(f.lines(doctest::kStock), stock);
        QCOMPARE(documents::openWindow(DocumentKind::Outgoing), f.window);
        QVERIFY(f.window->changesPending());
        QCOMPARE(f.window->list().chosenLines().size(), 1);
        f.window->compose();
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk(kPostingQuestion, Answer::Yes);
        printing::loadedPreview()->close();
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s).size(), journal.size() + 1);
    }

    // A transfer in numbering mode "-" is proposed in the second series, so
    // that its receiving lot is seen; after posting its window closes.
    void transferNumberedByModeClosesAfterPosting()
    {
        doctest::Firm f;
        openSecondSeriesTransfer(f);
        QCOMPARE(f.control<QLineEdit>("Text1")->text(), u"- 6"_s);
        postOneCompote(f);
        QCOMPARE(f.lines(doctest::kOther).size(), 1);
        QVERIFY(f.lines(doctest::kOther).first().startsWith(u" 6,-6,12-11-2026, 1, 2,"_s));
    }

    // Posting closes the transfer without sorting the receiving warehouse:
    // its lots are sorted when the operator leaves a transfer, not on every
    // posting.
    void postedTransferLeavesTheReceiversOrder()
    {
        doctest::Firm f;
        const QStringList receiving{u" 4, 9,12-09-2026, 1, 3, 8, 10, 11, 12, 1, 1,-1, 0, 0, 20"_s,
                                    u" 4, 2,12-02-2026, 1, 3, 8, 10, 11, 12, 1, 1,-1, 0, 0, 20"_s};
        openSecondSeriesTransfer(f, receiving);
        postOneCompote(f);
        const QStringList after = f.lines(doctest::kOther);
        QCOMPARE(after.size(), 3);
        QCOMPARE(after.mid(0, 2), receiving);
        QVERIFY(after.last().startsWith(u" 6,-6,12-11-2026, 1, 2,"_s));
    }

    // An edit stays an edit when the shared current operation changes
    // meanwhile (another window opened or closed): its number keeps its
    // series, and leaving it puts the invoice back.
    void anEditIsTheWindowsOwnState()
    {
        doctest::Firm f;
        desk::app().session.numberingMode = u'0';
        const QString posted = f.takeOutInvoice7();
        f.window = documents::openOutgoingEdit();
        QVERIFY(f.window);
        desk::app().session.operation = desk::Operation::Issue;
        QTest::mouseClick(f.control<QLineEdit>("Text7"), Qt::LeftButton);
        QCOMPARE(f.control<QLineEdit>("Text7")->text(), u" 7"_s);
        desk::app().session.operation = desk::Operation::None;
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Внимание! Возможна потеря данных!"_s}, Answer::Cancel);
        QTest::mouseClick(f.control<QPushButton>("Command2"), Qt::LeftButton);
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s), QStringList{posted});
    }

    // The bill window asks its kind first.
    void billAsksItsKindFirst()
    {
        doctest::Firm f;
        f.open(DocumentKind::Bill);
        auto *kinds = f.control<QListWidget>("List3");
        QVERIFY(kinds->isVisibleTo(f.window));
        QCOMPARE(f.window->focusWidget(), kinds);
        QCOMPARE(kinds->item(0)->text(), u"Счет на оплату"_s);
        QCOMPARE(kinds->item(1)->text(), u"Заявка на товар"_s);
        kinds->setCurrentRow(1);
        QTest::keyClick(kinds, Qt::Key_Return);
        QCOMPARE(f.window->kind(), DocumentKind::Requisition);
        QVERIFY(!kinds->isVisibleTo(f.window));
        QVERIFY(f.window->windowTitle().startsWith(u"Заявка на товар   (Склад.1)"_s));
    }
};

VORNA_TEST(TestDocumentPreview)
#include "test_documentpreview.moc"
