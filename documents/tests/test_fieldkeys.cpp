// Tab and Shift+Tab only move the focus: a field that shows its value after
// a blank is emptied by a typed key, never by a key that leaves it.
#include "docfixture.h"

#include "catalogue/NewKl.h"
#include "documents/documentcommands.h"
#include "printing/LForm.h"
#include "printing/Printor.h"

#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using documents::DocumentKind;
using platform::Answer;
using platform::Buttons;

Q_DECLARE_METATYPE(DocumentKind)

using doctest::type;

namespace {

void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// An outgoing invoice, its window shown and active.
void openActiveOutgoing(doctest::Firm &f)
{
    f.open(DocumentKind::Outgoing);
    activate(f.window);
}

// `text` typed into an editable box that has the focus; returns the box.
QComboBox *typeInto(QComboBox *box, const QString &text)
{
    box->setFocus();
    type(box->lineEdit(), text);
    return box;
}

// The widget with the focus, an editable box's line edit counted as its box.
QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    if (w && w->objectName().isEmpty() && qobject_cast<QComboBox *>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

// Tab until the focus comes back to where it was, then Shift+Tab round
// again; the names of the controls passed.
QStringList tabRound()
{
    QWidget *start = focused();
    QStringList passed;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        passed << focused()->objectName();
        if (focused() == start)
            break;
    }
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        if (focused() == start)
            break;
    }
    return passed;
}

} // namespace

class TestFieldKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The goods card of an existing goods, its quantity typed, Tab through
    // every field and back, Enter: the catalogue is byte for byte as it was
    // and the line gets the quantity typed.
    void tabbingThroughTheCardChangesNothing_data()
    {
        QTest::addColumn<DocumentKind>("kind");
        QTest::newRow("ltowinp") << DocumentKind::Incoming;
        QTest::newRow("Ltowout") << DocumentKind::Outgoing;
        QTest::newRow("scet") << DocumentKind::Bill;
    }
    void tabbingThroughTheCardChangesNothing()
    {
        QFETCH(DocumentKind, kind);
        doctest::Firm f;
        store::GoodsRecord coffee = doctest::goods(3, u"Кофе"_s, u"Еда"_s);
        coffee.unit = u"шт."_s;
        coffee.maker = u"Якобс"_s;
        QStringList towar;
        for (const store::GoodsRecord &g : {doctest::goods(1, u"Капуста"_s, u"Еда"_s), coffee})
            towar += store::goodsLines(g);
        f.firm.put(u"vorna/towar.vrd"_s, towar);
        f.reloadGoods();
        const QByteArray before = f.firm.bytes(u"vorna/towar.vrd"_s);
        platform::ScopedDialogs dialogs; // no question: nothing was typed but the quantity
        f.open(kind);
        activate(f.window);
        f.window->listGroup(u"Еда"_s);
        f.window->selectRow(f.rowOf(u"Кофе"_s));
        QTest::keyClick(f.control<QListView>("List1"), Qt::Key_Return);
        catalogue::Ftowarinp *card = catalogue::openCard();
        QVERIFY(card);
        activate(card);
        auto *quantity = card->findChild<QLineEdit *>(u"Text5"_s);
        QCOMPARE(focused(), quantity);
        type(quantity, u"2"_s);
        const QStringList passed = tabRound();
        QVERIFY2(passed.contains(u"Text1"_s) && passed.size() > 3, qPrintable(passed.join(u' ')));
        QCOMPARE(focused(), quantity);
        QCOMPARE(quantity->text(), u" 2"_s);
        QCOMPARE(card->findChild<QLineEdit *>(u"Text1"_s)->text().trimmed(), u"Кофе"_s);
        QTest::keyClick(quantity, Qt::Key_Return);
        QVERIFY(!catalogue::openCard() || !catalogue::openCard()->isVisible());
        QCOMPARE(f.firm.bytes(u"vorna/towar.vrd"_s), before);
        QCOMPARE(f.window->list().chosenLines().size(), 1);
    }

    // A discount of 10 typed, Shift+Tab and Tab: it stays, and the invoice
    // posts at the discounted price.
    void typedDiscountSurvivesTabbing()
    {
        doctest::Firm f;
        documents::registerCommands();
        openActiveOutgoing(f);
        f.control<QComboBox>("Combo1")->setCurrentIndex(1); // Петров, 3
        f.control<QComboBox>("Combo2")->setCurrentIndex(1); // Наличные, 1
        f.window->listGroup(u"Еда"_s);
        f.enterQuantity(u"Кофе"_s, u"2"_s);
        auto *discount = f.control<QLineEdit>("Text1");
        discount->setFocus();
        QCOMPARE(discount->text(), u" 0"_s);
        type(discount, u"10"_s);
        QTest::keyClick(discount, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(focused() != discount);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), discount);
        QTest::keyClick(discount, Qt::Key_Tab);
        QCOMPARE(discount->text(), u" 10"_s);
        QCOMPARE(f.control<QLineEdit>("Text9")->text(), u"22.50"_s);
        QTest::keyClick(f.control<QPushButton>("Command1"), Qt::Key_Space);
        printing::LForm *preview = printing::loadedPreview();
        QVERIFY(preview);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"Накладная\nНЕ ЗАРЕГИСТРИРОВАНА !\nСделать это сейчас ?"_s,
                            .buttons = Buttons::YesNo},
                           Answer::Yes);
        QTest::keyClick(preview->list(), Qt::Key_Escape);
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s).last(), u" 3, 13,12-11-2026, 1, 3, 1, 2, 11.25,0, 0, 0, 20"_s);
    }

    // A new name typed into the party box and Tab: the client card of a new
    // client opens with that name; in the basis box the new-basis question.
    void leavingABoxWithANewNameCreatesIt()
    {
        doctest::Firm f;
        openActiveOutgoing(f);
        QComboBox *party = typeInto(f.control<QComboBox>("Combo1"), u"Новиков"_s);
        QTest::keyClick(party->lineEdit(), Qt::Key_Tab);
        auto *card = qobject_cast<catalogue::NewKl *>(QApplication::activeModalWidget());
        QVERIFY(card);
        QCOMPARE(card->findChild<QLineEdit *>(u"Text1"_s)->text(), u"Новиков"_s);
        card->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QComboBox *basis = typeInto(f.control<QComboBox>("Combo2"), u"Бартер"_s);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput({.title = u"Новое основание для расчета"_s, .proposed = u"Бартер"_s},
                             {true, u"Бартер"_s});
        QTest::keyClick(basis->lineEdit(), Qt::Key_Tab);
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(f.lines(u"vorna/oplata.vrd"_s).last(), u"Бартер, 3"_s);
        QCOMPARE(basis->currentText(), u"Бартер, 3"_s);
    }

    // F8 acts on the entry the box shows after completing what was typed.
    void f8DeletesTheEntryCompletedByTyping()
    {
        doctest::Firm f;
        openActiveOutgoing(f);
        QComboBox *party = typeInto(f.control<QComboBox>("Combo1"), u"Сид"_s);
        QCOMPARE(party->currentText(), u"Сидоров, 5"_s);
        platform::ScopedDialogs dialogs; // not in use: deleted without a question
        QTest::keyClick(party->lineEdit(), Qt::Key_F8);
        QCOMPARE(f.lines(u"vorna/klient.vrd"_s), (QStringList{u"Иванов,4"_s, u"Петров,3"_s}));
        QCOMPARE(party->findText(u"Сидоров, 5"_s), -1);
    }

    // F8 on a client in use marks it for its replacement; leaving the box
    // with Tab cancels the replacement: the mark goes, the keys are the
    // usual ones again, and no file changes.
    void leavingTheBoxCancelsAReplacement()
    {
        doctest::Firm f;
        openActiveOutgoing(f);
        const QMap<QString, QByteArray> before = f.firm.snapshot();
        QComboBox *party = typeInto(f.control<QComboBox>("Combo1"), u"Ив"_s);
        platform::ScopedDialogs dialogs;
        dialogs->expectBeep();
        dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"ЗАДЕЙСТВОВАНО"_s, .match = platform::TextMatch::Contains},
                           Answer::Ok);
        QTest::keyClick(party->lineEdit(), Qt::Key_F8);
        QVERIFY(f.window->replacementPending());
        QTest::keyClick(party->lineEdit(), Qt::Key_Tab);
        QVERIFY(!f.window->replacementPending());
        QVERIFY(focused() != party);
        QVERIFY(party->findText(u"Иванов, 4"_s) >= 0);
        QCOMPARE(f.firm.snapshot(), before);
    }

    // The card's price-list buttons are reached with Tab; Space on one
    // chooses its price list.
    void priceListButtonsTakeTheFocus()
    {
        doctest::Firm f;
        openActiveOutgoing(f);
        f.window->listGroup(u"Еда"_s);
        f.window->selectRow(f.rowOf(u"Кофе"_s));
        QTest::keyClick(f.control<QListView>("List1"), Qt::Key_Return);
        catalogue::Ftowarinp *card = catalogue::openCard();
        QVERIFY(card);
        activate(card);
        const QStringList passed = tabRound();
        QVERIFY2(passed.contains(u"Option1(0)"_s), qPrintable(passed.join(u' ')));
        auto *second = card->findChild<QRadioButton *>(u"Option1(1)"_s);
        second->setFocus(Qt::TabFocusReason);
        QTest::keyClick(second, Qt::Key_Space);
        platform::testing::saveScreenshot(card, u"Ftowarinp-price-list-button"_s);
        QVERIFY(second->isChecked());
        QCOMPARE(desk::app().session.priceList, u"2"_s);
        card->close();
    }

    // Enter on the line that shows the focus frame, not selected, opens the
    // card of that line's goods.
    void enterOpensTheLineWithTheFocusFrame()
    {
        doctest::Firm f;
        openActiveOutgoing(f);
        f.window->listGroup(u"Еда"_s);
        QListView *list = f.control<QListView>("List1");
        list->setFocus();
        list->selectionModel()->clearSelection();
        const int coffee = f.rowOf(u"Кофе"_s);
        list->selectionModel()->setCurrentIndex(list->model()->index(coffee, 0), QItemSelectionModel::NoUpdate);
        QCOMPARE(f.window->selectedRow(), -1);
        QTest::keyClick(list, Qt::Key_Return);
        catalogue::Ftowarinp *card = catalogue::openCard();
        QVERIFY(card);
        QCOMPARE(card->findChild<QLineEdit *>(u"Text1"_s)->text().trimmed(), u"Кофе"_s);
        card->close();
    }

    // The transfer's sender box shows the whole entry of a long warehouse name.
    void senderBoxShowsTheWholeName()
    {
        doctest::Firm f;
        const QString name = u"Склад готовой продукции у северного вокзала.3"_s;
        f.firm.put(u"vorna/vorna/"_s + name, QByteArray());
        f.firm.put(u"vorna/klient.vrd"_s, QStringList{u"Иванов, 4"_s, name + u", 8"_s});
        documents::Opening o;
        o.warehouseFile = name;
        o.receivingFile = u"Склад.1"_s;
        f.window = documents::openDocument(DocumentKind::Transfer, o);
        activate(f.window);
        auto *sender = f.control<QLineEdit>("Text10");
        QCOMPARE(sender->text(), name + u", 8"_s);
        platform::testing::saveScreenshot(f.window, u"ltowmove-long-sender"_s);
        QVERIFY2(sender->fontMetrics().horizontalAdvance(sender->text()) + 6 <= sender->width(),
                 qPrintable(QString::number(sender->width())));
    }
};

VORNA_TEST(TestFieldKeys)
#include "test_fieldkeys.moc"
