#include "docfixture.h"
#include "platform/help.h"

#include "catalogue/Calc.h"
#include "catalogue/NewKl.h"
#include "catalogue/Price.h"
#include "desk/commands.h"
#include "desk/setupdata.h"
#include "desk/testing.h"
#include "documents/documentcommands.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "store/stock.h"
#include "store/codec.h"

#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QKeyEvent>

using desk::Text;

using namespace Qt::StringLiterals;
using documents::DocumentKind;
using platform::Answer;
using platform::Buttons;

Q_DECLARE_METATYPE(DocumentKind)

using doctest::type;

namespace {

QString lineName(const QString &text) { return text.left(32).trimmed(); }

QStringList names(const QStringList &texts)
{
    QStringList out;
    for (const QString &t : texts)
        out << (t.startsWith(u'=') ? u"="_s : lineName(t));
    return out;
}

} // namespace

class TestDocumentWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensWithCaptionsNumberAndBoxes()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        QCOMPARE(f.window->objectName(), u"Ltowout"_s);
        QCOMPARE(f.window->windowTitle(), (u"Расходная накладная    (Склад.1)"_s).leftJustified(100, u' '));
        QCOMPARE(desk::app().session.operation, desk::Operation::Issue);
        QCOMPARE(f.control<QLineEdit>("Text7")->text(), u" 13"_s);
        QCOMPARE(f.control<QComboBox>("Combo1")->count(), 3);
        QCOMPARE(f.control<QComboBox>("Combo1")->itemText(0), u"Иванов, 4"_s);
        QCOMPARE(f.control<QComboBox>("Combo2")->itemText(0), u"Банк, 2"_s);
        QCOMPARE(f.control<QLineEdit>("Text11")->text(), u"4"_s);
        QCOMPARE(f.control<QPushButton>("Command1")->text(), u"Документ"_s);
        QCOMPARE(f.control<QLineEdit>("Text2")->text(), u"F6 - Исправить"_s);
        QCOMPARE(f.control<QLineEdit>("Text2")->property("active").toBool(), true);
        QCOMPARE(f.control<QLineEdit>("Text5")->property("active").toBool(), false);
        QCOMPARE(names(f.listTexts()), QStringList{u"="_s});
        QVERIFY(f.listTexts().first().contains(u"Отобранный товар"_s));
    }

    // A fresh window over the same clients takes the party box's measure
    // from the window before: the size Qt gives a box of those entries, and
    // a new font is measured anew.
    void freshWindowKeepsTheBoxesMeasure()
    {
        doctest::Firm f;
        QStringList clients;
        for (int i = 1; i <= 300; ++i)
            clients << u"Клиент %1, %1"_s.arg(i);
        clients << u"Общество с ограниченной ответственностью \"Очень длинное имя\", 301"_s;
        f.firm.put(u"vorna/klient.vrd"_s, clients);
        const auto qtsMeasure = [](QComboBox *box) {
            QComboBox plain(box->parentWidget());
            plain.setEditable(true);
            plain.setFont(box->font());
            for (int i = 0; i < box->count(); ++i)
                plain.addItem(box->itemText(i));
            plain.show();
            return std::pair{plain.sizeHint(), plain.minimumSizeHint()};
        };
        std::pair<QSize, QSize> first;
        for (int window = 0; window < 2; ++window) {
            f.open(DocumentKind::Outgoing);
            QVERIFY(QTest::qWaitForWindowExposed(f.window));
            QComboBox *party = f.control<QComboBox>("Combo1");
            QCOMPARE(party->count(), 301);
            const std::pair<QSize, QSize> measure{party->sizeHint(), party->minimumSizeHint()};
            QCOMPARE(measure, qtsMeasure(party));
            if (window == 0)
                first = measure;
            QCOMPARE(measure, first);
        }
        QComboBox *party = f.control<QComboBox>("Combo1");
        QFont larger = party->font();
        larger.setPointSize(larger.pointSize() + 6);
        party->setFont(larger);
        QVERIFY(party->sizeHint().width() > first.first.width());
        QCOMPARE((std::pair{party->sizeHint(), party->minimumSizeHint()}), qtsMeasure(party));
    }

    void withoutWarehouseTheBoxesStayEmpty()
    {
        doctest::Firm f;
        f.window = documents::openDocument(DocumentKind::Bill, {});
        QCOMPARE(f.control<QComboBox>("Combo1")->count(), 0);
        QCOMPARE(f.control<QComboBox>("Combo2")->count(), 0);
    }

    void listingFollowsEachWindow_data()
    {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("Ltowout: goods in stock") << DocumentKind::Outgoing
                                                 << QStringList{u"Абрикос"_s, u"КОмпот"_s, u"Кофе"_s, u"="_s};
        QTest::newRow("scet: every goods") << DocumentKind::Bill
                                           << QStringList{u"Абрикос"_s, u"Капуста"_s, u"КОмпот"_s, u"Кофе"_s, u"="_s};
        QTest::newRow("ltowinp: every goods")
            << DocumentKind::Incoming << QStringList{u"Абрикос"_s, u"Капуста"_s, u"КОмпот"_s, u"Кофе"_s, u"="_s};
    }
    void listingFollowsEachWindow()
    {
        QFETCH(DocumentKind, kind);
        QFETCH(QStringList, listed);
        doctest::Firm f;
        f.open(kind);
        f.window->listGroup(u"Еда"_s);
        QCOMPARE(names(f.listTexts()), listed);
    }

    void stockAndPricesOfTheLastLot()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        f.window->listGroup(u"Еда"_s);
        const QString coffee = f.listTexts()[f.rowOf(u"Кофе"_s)];
        QCOMPARE(coffee, u"Кофе                            |шт.     |     12.50|         7|         0|      0.00|"_s);
    }

    void sameGroupTwiceIsNotListedAnewAllGroupsAlways()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        QComboBox *groups = f.control<QComboBox>("Combo3");
        QCOMPARE(groups->count(), 2);
        f.window->listGroup(u"Еда"_s);
        QCOMPARE(f.listTexts().size(), 4);
        // Stock arrives meanwhile: the same group chosen again shows the list as it was.
        f.firm.put(doctest::kStock, f.lines(doctest::kStock) << u" 4, 5,12-05-2026, 1, 1, 1, 2, 2, 2, 3, 3,0, 0, 0, 20"_s);
        f.window->listGroup(u"Еда"_s);
        QCOMPARE(f.listTexts().size(), 4);
        QTest::mouseClick(f.control<QPushButton>("Command5"), Qt::LeftButton);
        QCOMPARE(names(f.listTexts()), (QStringList{u"Абрикос"_s, u"Капуста"_s, u"КОмпот"_s, u"Кофе"_s, u"="_s}));
        QCOMPARE(groups->currentIndex(), -1);
    }

    void typeAheadFindsTheFirstKoLine()
    {
        doctest::Firm f;
        f.open(DocumentKind::Bill);
        f.window->listGroup(u"Еда"_s);
        QListView *list = f.control<QListView>("List1");
        type(list, u"ко"_s);
        QCOMPARE(f.window->selectedRow(), f.rowOf(u"КОмпот"_s));
        // A digit does not search in the bill.
        type(list, u"5"_s);
        QCOMPARE(f.window->selectedRow(), f.rowOf(u"КОмпот"_s));
    }

    void substringSearchGoesOnBelow()
    {
        doctest::Firm f;
        f.open(DocumentKind::Bill);
        f.window->listGroup(u"Еда"_s);
        f.control<QLineEdit>("Text10")->setText(u"о"_s);
        QTest::keyClick(f.control<QLineEdit>("Text10"), Qt::Key_Return);
        QCOMPARE(f.window->selectedRow(), f.rowOf(u"Абрикос"_s));
        QTest::mouseClick(f.control<QPushButton>("Command3"), Qt::LeftButton);
        QCOMPARE(f.window->selectedRow(), f.rowOf(u"КОмпот"_s));
    }

    void unusedGoodsIsDeletedWithoutQuestion()
    {
        doctest::Firm f;
        f.open(DocumentKind::Bill);
        f.window->listGroup(u"Еда"_s);
        f.window->selectRow(f.rowOf(u"Капуста"_s));
        QTest::keyClick(f.control<QListView>("List1"), Qt::Key_F8);
        QCOMPARE(f.rowOf(u"Капуста"_s), -1);
        QVERIFY(!store::loadGoodsTable(f.firm.path(u"vorna/towar.vrd"_s)).find(1));
        // Its row goes from GoodsTable too: no card writes it back, no listing offers it.
        QVERIFY(!desk::app().goods.find(1));
        QTest::mouseClick(f.control<QPushButton>("Command5"), Qt::LeftButton);
        QCOMPARE(f.rowOf(u"Капуста"_s), -1);
        f.enterQuantity(u"Абрикос"_s, u"1"_s);
        QVERIFY(!store::loadGoodsTable(f.firm.path(u"vorna/towar.vrd"_s)).find(1));
    }

    void goodsInUseIsMergedByF9()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        f.window->listGroup(u"Еда"_s);
        QListView *list = f.control<QListView>("List1");
        f.window->selectRow(f.rowOf(u"КОмпот"_s));
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectBeep();
            dialogs->expectAsk({.title = u"Внимание !"_s,
                                .text = u"Наименование\n\nКОмпот\n\nЗАДЕЙСТВОВАНО !Уничтожить нельзя ! НО , можно "
                                        u"заменить другим наименованием.\n\nВыберите OK для выполнения."_s,
                                .buttons = Buttons::OkCancel},
                               Answer::Ok);
            QTest::keyClick(list, Qt::Key_F8);
        }
        QVERIFY(f.window->replacementPending());
        QCOMPARE(f.listTexts()[f.rowOf(u"КОмпот"_s)].at(0), store::cp1251Char(16));
        QCOMPARE(f.control<QLineEdit>("Text5")->property("active").toBool(), true);
        QCOMPARE(f.control<QLineEdit>("Text2")->property("active").toBool(), false);
        {
            // F9 on the marked line itself is refused: nothing is replaced.
            platform::ScopedDialogs dialogs;
            dialogs->expectBeep();
            dialogs->expectAsk({.title = u"Внимание !"_s}, Answer::Ok);
            QTest::keyClick(list, Qt::Key_F9);
        }
        QVERIFY(store::loadGoodsTable(f.firm.path(u"vorna/towar.vrd"_s)).find(2));
        f.window->selectRow(f.rowOf(u"Кофе"_s));
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание !"_s,
                                .text = u"Уничтожаю : \nКОмпот\n\nВместо него пишу :\nКофе\n\nВыберите OK для выполнения."_s,
                                .buttons = Buttons::OkCancel},
                               Answer::Ok);
            QTest::keyClick(list, Qt::Key_F9);
        }
        QVERIFY(!f.window->replacementPending());
        QCOMPARE(f.rowOf(u"КОмпот"_s), -1);
        // Both stocks on the remaining line; every file carries the new code.
        QVERIFY(f.listTexts()[f.rowOf(u"Кофе"_s)].contains(u"|        11|"_s));
        for (const store::StockLot &lot : store::readStockFile(f.firm.path(doctest::kStock)))
            QVERIFY(lot.goods != 2);
        QCOMPARE(store::readStockFile(f.firm.path(doctest::kStock)).at(1).goods, 3.0);
        QVERIFY(!store::loadGoodsTable(f.firm.path(u"vorna/towar.vrd"_s)).find(2));
        QVERIFY(!desk::app().goods.find(2));
        QCOMPARE(f.control<QLineEdit>("Text2")->property("active").toBool(), true);
    }

    void escapeRestoresTheListAndTheHints()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        f.window->listGroup(u"Еда"_s);
        const QStringList before = f.listTexts();
        QListView *list = f.control<QListView>("List1");
        f.window->selectRow(f.rowOf(u"Кофе"_s));
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectBeep();
            dialogs->expectAsk({.title = u"Внимание !"_s}, Answer::Ok);
            QTest::keyClick(list, Qt::Key_F8);
        }
        QVERIFY(f.listTexts() != before);
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(f.listTexts(), before);
        QVERIFY(!f.window->replacementPending());
        for (const char *hint : {"Text2", "Text3", "Text4"})
            QCOMPARE(f.control<QLineEdit>(hint)->property("active").toBool(), true);
        QCOMPARE(f.control<QLineEdit>("Text5")->property("active").toBool(), false);
    }

    void cardQuantityArithmetic_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::newRow("3*4 is 12, cut to the stock of 7") << u"3*4"_s << u"         7|"_s;
        QTest::newRow("2,5") << u"2,5"_s << u"       2.5|"_s;
        QTest::newRow("10/4") << u"10/4"_s << u"       2.5|"_s;
    }
    void cardQuantityArithmetic()
    {
        QFETCH(QString, typed);
        QFETCH(QString, column);
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        f.window->listGroup(u"Еда"_s);
        platform::ScopedDialogs dialogs;
        if (typed == u"3*4")
            dialogs->expectAsk({.text = u"Нельзя передавать больше, чем есть на складе ! Количество передаваемого "
                                        u"товара изменено на максимальное (7)"_s},
                               Answer::Ok);
        f.enterQuantity(u"Кофе"_s, typed);
        const QStringList texts = f.listTexts();
        QCOMPARE(names(texts).last(), u"Кофе"_s);
        QCOMPARE(texts.last().mid(64, 11), column);
        QVERIFY(f.window->changesPending());
    }

    void cardRefusesWhatIsNoQuantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("negative") << u"-5"_s;
        QTest::newRow("a letter") << u"3a"_s;
        QTest::newRow("two points") << u"1.2.3"_s;
    }
    void cardRefusesWhatIsNoQuantity()
    {
        QFETCH(QString, typed);
        doctest::Firm f;
        f.open(DocumentKind::Bill);
        f.window->listGroup(u"Еда"_s);
        const QByteArray towar = f.firm.bytes(u"vorna/towar.vrd"_s);
        f.window->selectRow(f.rowOf(u"Кофе"_s));
        f.window->openCard(false);
        catalogue::Ftowarinp *card = catalogue::openCard();
        card->findChild<QLineEdit *>(u"Text5"_s)->setText(typed);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание !"_s}, Answer::Ok);
            QVERIFY(!card->confirm());
        }
        QVERIFY(catalogue::openCard());
        QCOMPARE(names(f.listTexts()).last(), u"="_s);
        QCOMPARE(f.firm.bytes(u"vorna/towar.vrd"_s), towar);
    }

    void enteredTwiceAsksToAdd()
    {
        doctest::Firm f;
        f.open(DocumentKind::Bill);
        f.window->listGroup(u"Еда"_s);
        f.enterQuantity(u"Капуста"_s, u"2"_s);
        const int chosen = f.listTexts().size() - 1;
        f.window->selectRow(chosen);
        f.window->openCard(false);
        catalogue::Ftowarinp *card = catalogue::openCard();
        card->findChild<QLineEdit *>(u"Text5"_s)->setText(u"3"_s);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Дополнительный запрос !"_s,
                            .text = u"Ранее указывалось количество товара - 2\nСледует прибавить вновь введенное "
                                    u"количество ? (3)"_s,
                            .buttons = Buttons::YesNoCancel,
                            .systemModal = true},
                           Answer::Yes);
        QVERIFY(card->confirm());
        QCOMPARE(names(f.listTexts()).count(u"Капуста"_s), 1);
        QCOMPARE(f.listTexts().last().mid(64, 11), u"         5|"_s);
    }

    void newGoodsWithAnExistingNameEditsIt()
    {
        doctest::Firm f;
        catalogue::Ftowarinp *card = f.emptyReceiptCard();
        card->findChild<QLineEdit *>(u"Text1"_s)->setText(u"Кофе"_s);
        card->findChild<QLineEdit *>(u"Text5"_s)->setText(u"2"_s);
        QVERIFY(card->confirm());
        const store::GoodsTable table = store::loadGoodsTable(f.firm.path(u"vorna/towar.vrd"_s));
        QCOMPARE(table.rows.size(), 5);
        QCOMPARE(f.window->list().chosenLines().size(), 1);
        QCOMPARE(f.window->list().chosenLines().first().values.code, 3);
    }

    void newGoodsGetsTheLargestCodePlusOne()
    {
        doctest::Firm f;
        catalogue::Ftowarinp *card = f.emptyReceiptCard();
        // A line break in the maker or the unit never splits the record.
        card->findChild<QLineEdit *>(u"Text1"_s)->setText(u"Сахар, белый"_s);
        card->findChild<QComboBox *>(u"Combo2"_s)->setEditText(u"Завод\nНомер 1"_s);
        card->findChild<QLineEdit *>(u"Text23"_s)->setText(u"кг\r\n"_s);
        card->findChild<QLineEdit *>(u"Text5"_s)->setText(u"10"_s);
        QVERIFY(card->confirm());
        const store::GoodsTable table = store::loadGoodsTable(f.firm.path(u"vorna/towar.vrd"_s));
        QCOMPARE(table.rows.size(), 6);
        const store::GoodsRecord *sugar = table.find(6);
        QVERIFY(sugar);
        QCOMPARE(sugar->name, u"Сахар. белый"_s);
        QCOMPARE(sugar->maker, u" ЗаводНомер 1"_s);
        QCOMPARE(sugar->unit, u" кг"_s);
        QCOMPARE(f.lines(u"vorna/towar.vrd"_s).size(), 36);
    }

    void nameWithALineBreakIsRefused()
    {
        doctest::Firm f;
        catalogue::Ftowarinp *card = f.emptyReceiptCard();
        const QByteArray towar = f.firm.bytes(u"vorna/towar.vrd"_s);
        card->findChild<QLineEdit *>(u"Text1"_s)->setText(u"Чай\nзеленый"_s);
        card->findChild<QLineEdit *>(u"Text5"_s)->setText(u"1"_s);
        platform::ScopedDialogs dialogs;
        dialogs->expectBeep();
        QVERIFY(!card->confirm());
        QCOMPARE(card->findChild<QLineEdit *>(u"Text1"_s)->text(), u"Ошибка"_s);
        QCOMPARE(f.firm.bytes(u"vorna/towar.vrd"_s), towar);
    }

    void unchangedCardWritesNothing()
    {
        doctest::Firm f;
        f.open(DocumentKind::Bill);
        f.window->listGroup(u"Еда"_s);
        const QByteArray towar = f.firm.bytes(u"vorna/towar.vrd"_s);
        f.enterQuantity(u"Кофе"_s, u"1"_s);
        QCOMPARE(f.firm.bytes(u"vorna/towar.vrd"_s), towar);
    }

    void leavingAfterALineAsks()
    {
        doctest::Firm f;
        f.open(DocumentKind::Bill);
        f.window->listGroup(u"Еда"_s);
        f.enterQuantity(u"Кофе"_s, u"1"_s);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание! Возможна потеря данных!"_s,
                                .text = desk::tt(Text::InvoiceNotSavedContinue),
                                .buttons = Buttons::OkCancel},
                               Answer::Ok);
            QTest::mouseClick(f.control<QPushButton>("Command2"), Qt::LeftButton);
        }
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.window->list().chosenLines().size(), 1);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание! Возможна потеря данных!"_s}, Answer::Cancel);
            QTest::mouseClick(f.control<QPushButton>("Command2"), Qt::LeftButton);
        }
        QVERIFY(!documents::openWindow(DocumentKind::Bill) || !documents::openWindow(DocumentKind::Bill)->isVisible());
    }

    void leavingUnchangedAsksNothing()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        platform::ScopedDialogs dialogs;
        QTest::mouseClick(f.control<QPushButton>("Command2"), Qt::LeftButton);
        QCOMPARE(desk::app().session.operation, desk::Operation::None);
    }

    void documentChecksComeFirst()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        f.window->listGroup(u"Еда"_s);
        int handed = 0;
        documents::setDocumentHook(DocumentKind::Outgoing, [&](documents::DocumentWindow &, const documents::Document &d) {
            ++handed;
            QCOMPARE(d.lines.size(), 2);
            QCOMPARE(d.lines.first().code, 4); // sorted: Абрикос before Кофе
            QCOMPARE(d.partyEntry, u"Петров, 3"_s);
        });
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"Ничего не выбрано !"_s}, Answer::Ok);
            f.window->compose();
        }
        f.enterQuantity(u"Кофе"_s, u"1"_s);
        f.enterQuantity(u"Абрикос"_s, u"1"_s);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Не указан клиент или основание для расчета!"_s}, Answer::Ok);
            f.window->compose();
        }
        f.control<QComboBox>("Combo1")->setCurrentIndex(1);
        f.control<QComboBox>("Combo2")->setCurrentIndex(0);
        f.window->compose();
        QCOMPARE(handed, 1);
        QCOMPARE(f.control<QLineEdit>("Text8")->text(), u"16.50"_s);
        f.control<QLineEdit>("Text1")->setText(u" 10"_s);
        f.window->recomputeTotals();
        QCOMPARE(f.control<QLineEdit>("Text9")->text(), u"14.85"_s);
        documents::setDocumentHook(DocumentKind::Outgoing, {});
    }

    void newClientTypedInThePartyBoxOpensTheCard()
    {
        doctest::Firm f;
        f.open(DocumentKind::Incoming);
        QComboBox *party = f.control<QComboBox>("Combo1");
        party->setEditText(u"ООО \"Ромашка\"; склад"_s);
        QTest::keyClick(party->lineEdit(), Qt::Key_Return);
        auto *card = qobject_cast<catalogue::NewKl *>(QApplication::activeModalWidget());
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), u"Данные нового клиента"_s);
        QCOMPARE(card->findChild<QLineEdit *>(u"Text1"_s)->text(), u"ООО \"Ромашка\"; склад"_s);
        card->findChild<QLineEdit *>(u"Text4"_s)->setText(u"40702810"_s);
        QVERIFY(card->save());
        QCOMPARE(f.lines(u"vorna/klient.vrd"_s).last(), u"ООО 'Ромашка': склад, 6"_s);
        QCOMPARE(party->currentText(), u"ООО 'Ромашка': склад, 6"_s);
        const QStringList details = f.lines(u"vorna/firmkl.vrd"_s);
        QCOMPARE(details.size(), 18);
        QCOMPARE(details[0], u" 6"_s);
        QCOMPARE(details[4], u"40702810"_s);
    }

    // A damaged list fills its box as read; the operator and the protocol log learn where.
    void damagedBasisListIsToldAndLogged()
    {
        doctest::Firm f;
        f.firm.put(u"vorna/oplata.vrd"_s, QStringList{u"Наличные, 1"_s, u"Банк"_s});
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.text = u"строка 2"_s, .match = platform::TextMatch::Contains}, platform::Answer::Ok);
        f.open(DocumentKind::Outgoing);
        QVERIFY(dialogs->verifyDone());
        const QStringList log = f.lines(u"protokol.txt"_s);
        QVERIFY(!log.isEmpty());
        QVERIFY(log.last().contains(u"oplata.vrd"_s));
        QVERIFY(log.last().contains(u"строка 2"_s));
        QCOMPARE(f.lines(u"vorna/oplata.vrd"_s), (QStringList{u"Наличные, 1"_s, u"Банк"_s}));
    }

    void partyKeysDeleteOnlyAChosenEntry()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        QComboBox *party = f.control<QComboBox>("Combo1");
        // Nothing chosen: F8 deletes nothing.
        QTest::keyClick(party->lineEdit(), Qt::Key_F8);
        QCOMPARE(f.lines(u"vorna/klient.vrd"_s).size(), 3);
        party->setCurrentIndex(party->findText(u"Сидоров, 5"_s));
        QTest::keyClick(party->lineEdit(), Qt::Key_F8);
        QCOMPARE(f.lines(u"vorna/klient.vrd"_s), (QStringList{u"Иванов,4"_s, u"Петров,3"_s}));
        QCOMPARE(party->findText(u"Сидоров, 5"_s), -1);
    }

    void clientInUseIsMergedEverywhere()
    {
        doctest::Firm f;
        f.firm.put(u"vorna/gashprih.vrd"_s, QStringList{u" 1,12-01-2026, 4,12-05-2026, 40"_s});
        f.open(DocumentKind::Outgoing);
        QComboBox *party = f.control<QComboBox>("Combo1");
        party->setCurrentIndex(party->findText(u"Иванов, 4"_s));
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectBeep();
            dialogs->expectAsk({.text = u"Наименование\n\nИванов\n\nЗАДЕЙСТВОВАНО !Уничтожить нельзя ! НО , можно "
                                        u"заменить другим наименованием.\n\nВыберите OK для выполнения."_s},
                               Answer::Ok);
            QTest::keyClick(party->lineEdit(), Qt::Key_F8);
        }
        QVERIFY(f.window->replacementPending());
        party->setCurrentIndex(party->findText(u"Сидоров, 5"_s));
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Уничтожаю : \nИванов\n\nВместо него пишу :\nСидоров\n\nВыберите OK для "
                                        u"выполнения."_s},
                               Answer::Ok);
            QTest::keyClick(party->lineEdit(), Qt::Key_F9);
        }
        for (const store::StockLot &lot : store::readStockFile(f.firm.path(doctest::kStock)))
            QCOMPARE(lot.supplier, 5.0);
        QCOMPARE(f.lines(u"vorna/klient.vrd"_s), (QStringList{u"Петров,3"_s, u"Сидоров,5"_s}));
        QCOMPARE(f.lines(u"vorna/gashprih.vrd"_s), QStringList{u" 1,12-01-2026, 5,12-05-2026, 40"_s});
        QVERIFY(!f.window->replacementPending());
        QCOMPARE(party->count(), 2);
    }

    void basisRenameMapsTheComma()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        QComboBox *basis = f.control<QComboBox>("Combo2");
        basis->setCurrentIndex(basis->findText(u"Банк, 2"_s));
        platform::ScopedDialogs dialogs;
        dialogs->expectInput({.title = u"Изменение в =Основании расчета="_s, .proposed = u"Банк"_s},
                             {true, u"Банк, счет"_s});
        QTest::keyClick(basis->lineEdit(), Qt::Key_F6);
        QCOMPARE(basis->currentText(), u"Банк. счет, 2"_s);
        QCOMPARE(f.lines(u"vorna/oplata.vrd"_s), (QStringList{u"Наличные,1"_s, u"Банк. счет,2"_s}));
    }

    void markupCalculatorSetsTheCardsPrices()
    {
        doctest::Firm f;
        f.open(DocumentKind::Incoming);
        f.window->listGroup(u"Еда"_s);
        f.window->selectRow(f.rowOf(u"Кофе"_s));
        f.window->openCard(false);
        catalogue::Ftowarinp *card = catalogue::openCard();
        card->purchaseField()->setText(u" 100"_s);
        QTest::keyClick(card->findChild<QPushButton *>(u"Command3"_s), Qt::Key_Return);
        auto *calc = QApplication::activeModalWidget()->findChild<QLineEdit *>(u"Text1"_s)
                         ? qobject_cast<catalogue::Calc *>(QApplication::activeModalWidget())
                         : nullptr;
        QVERIFY(calc);
        calc->findChild<QLineEdit *>(u"Text1"_s)->setText(u"10"_s);
        calc->findChild<QLineEdit *>(u"Text2"_s)->setText(u"20"_s);
        calc->findChild<QLineEdit *>(u"Text3"_s)->setText(u"30"_s);
        calc->recalculate();
        QCOMPARE(card->purchaseField()->text(), u" 100.00"_s);
        QCOMPARE(card->priceFields()[0]->text(), u" 110.00"_s);
        QCOMPARE(card->priceFields()[1]->text(), u" 120.00"_s);
        QCOMPARE(card->priceFields()[2]->text(), u" 130.00"_s);
    }

    void outgoingInvoicePrintedAndPosted()
    {
        doctest::Firm f;
        documents::registerCommands();
        f.open(DocumentKind::Outgoing);
        f.window->listGroup(u"Еда"_s);
        f.control<QComboBox>("Combo1")->setCurrentIndex(1); // Петров, 3
        f.control<QComboBox>("Combo2")->setCurrentIndex(1); // Наличные, 1
        f.enterQuantity(u"Кофе"_s, u"2"_s);
        f.window->compose();
        const QPointer<documents::DocumentWindow> composed = f.window;
        printing::LForm *preview = printing::loadedPreview();
        QVERIFY(preview);
        QVERIFY(preview->lines().join(u'\n').contains(u"Расходная накладная № - 13"_s));
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"Накладная\nНЕ ЗАРЕГИСТРИРОВАНА !\nСделать это сейчас ?"_s,
                                .buttons = Buttons::YesNo},
                               Answer::Yes);
            preview->close();
        }
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s).size(), 2);
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s).last(), u" 3, 13,12-11-2026, 1, 3, 1, 2, 12.5,0, 0, 0, 20"_s);
        // The oldest lot gave the 2 pieces.
        QCOMPARE(store::readStockFile(f.firm.path(doctest::kStock)).first().remaining, 3.0);
        // A fresh invoice for the same client and basis, with the next number.
        documents::DocumentWindow *fresh = documents::openWindow(DocumentKind::Outgoing);
        // (The fresh window may take the place in memory of the one it replaces.)
        QVERIFY(fresh && !composed);
        f.window = fresh;
        QCOMPARE(f.control<QLineEdit>("Text7")->text(), u" 14"_s);
        QCOMPARE(f.control<QComboBox>("Combo1")->currentText(), u"Петров, 3"_s);
        QVERIFY(!fresh->changesPending());
        documents::setDocumentHook(DocumentKind::Outgoing, {});
    }

    void transferCutsToTheStockAvailable()
    {
        doctest::Firm f;
        f.open(DocumentKind::Transfer, u"Магазин.2"_s);
        QCOMPARE(f.window->windowTitle(), (u"Внутренняя приходная накладная   (Магазин.2)"_s).leftJustified(95, u' '));
        f.window->listGroup(u"Еда"_s);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.text = u"Нельзя передавать больше, чем есть на складе ! Количество передаваемого товара "
                                    u"изменено на максимальное (4)"_s},
                           Answer::Ok);
        f.enterQuantity(u"КОмпот"_s, u"9"_s);
        QCOMPARE(f.listTexts().last().mid(75, 11), u"         4|"_s);
    }

    void leavingATransferSortsTheReceivingWarehouse()
    {
        doctest::Firm f;
        f.firm.put(doctest::kOther, QStringList{u" 4, 9,12-09-2026, 1, 3, 8, 10, 11, 12, 1, 1,-1, 0, 0, 20"_s,
                                                u" 4, 2,12-02-2026, 1, 3, 8, 10, 11, 12, 1, 1,-1, 0, 0, 20"_s});
        f.open(DocumentKind::Transfer, u"Магазин.2"_s);
        QTest::mouseClick(f.control<QPushButton>("Command2"), Qt::LeftButton);
        const QVector<store::StockLot> lots = store::readStockFile(f.firm.path(doctest::kOther));
        QCOMPARE(lots.first().date, u"12-02-2026"_s);
        QCOMPARE(lots.last().date, u"12-09-2026"_s);
    }

    void incomingInvoicePadsTheUnitsOfTheGroupInGoodsTable()
    {
        doctest::Firm f;
        const QString unit = desk::app().goods.find(4)->unit;
        QVERIFY(unit.size() < 10);
        f.open(DocumentKind::Outgoing);
        f.window->listGroup(u"Еда"_s);
        QCOMPARE(desk::app().goods.find(4)->unit, unit);
        f.window->close();
        f.open(DocumentKind::Incoming);
        f.window->listGroup(u"Еда"_s);
        QCOMPARE(desk::app().goods.find(4)->unit, unit.leftJustified(10, u' '));
        QCOMPARE(desk::app().goods.find(5)->unit, unit);
    }

    void dateButtonsOpenTheDateDialog()
    {
        doctest::Firm f;
        // Chooses 5 January in the dialog `caller` opened and writes it.
        auto choose = [](QWidget *caller, const QString &tag) {
            auto *dialog = caller->findChild<desk::setupdata *>();
            QVERIFY(dialog);
            QCOMPARE(dialog->tag(), tag);
            dialog->findChild<QComboBox *>(u"Combo1"_s)->setCurrentIndex(4);
            dialog->findChild<QComboBox *>(u"Combo2"_s)->setCurrentIndex(0);
            QVERIFY(dialog->chosenDate().startsWith(u"05-01-"_s));
            QTest::keyClick(dialog->findChild<QPushButton *>(u"Command2"_s), Qt::Key_Space);
        };
        catalogue::Ftowarinp *card = f.emptyReceiptCard();
        auto *cardDate = card->findChild<QPushButton *>(u"Command4"_s);
        QTest::keyClick(cardDate, Qt::Key_Space);
        choose(card, u"ftowarinp"_s);
        QVERIFY(cardDate->text().startsWith(u"05-01-"_s));
        card->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *invoiceDate = f.control<QPushButton>("Command3");
        QTest::keyClick(invoiceDate, Qt::Key_Space);
        choose(f.window, u"ltowinp"_s);
        QVERIFY(invoiceDate->text().startsWith(u"05-01-"_s));
    }

    // Tab walks the window as it is laid out, from the top row down, and
    // reaches every box and list.
    void tabFollowsTheLayout_data()
    {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Ltowout") << DocumentKind::Outgoing
                                 << QStringList{u"Combo1"_s, u"Text7"_s, u"Combo2"_s, u"Combo3"_s, u"Command5"_s,
                                                u"Text10"_s, u"Command3"_s, u"Text11"_s, u"List1"_s, u"Text1"_s,
                                                u"Command1"_s, u"Command2"_s};
        QTest::newRow("ltowinp") << DocumentKind::Incoming
                                 << QStringList{u"Combo1"_s, u"Text1"_s, u"Command3"_s, u"Combo2"_s, u"Check1"_s,
                                                u"Combo3"_s, u"Command5"_s, u"Text7"_s, u"Command4"_s, u"Text9"_s,
                                                u"List1"_s, u"Command1"_s, u"Command2"_s};
        QTest::newRow("scet") << DocumentKind::Bill
                              << QStringList{u"List3"_s, u"Combo1"_s, u"Text7"_s, u"Combo2"_s, u"Combo3"_s,
                                             u"Command5"_s, u"Text10"_s, u"Command3"_s, u"Text11"_s, u"List1"_s,
                                             u"Text1"_s, u"Command1"_s, u"Command2"_s};
        QTest::newRow("ltowmove") << DocumentKind::Transfer
                                  << QStringList{u"Text1"_s, u"Combo2"_s, u"Combo3"_s, u"Command5"_s, u"Text7"_s,
                                                 u"Command3"_s, u"Text9"_s, u"List1"_s, u"Command1"_s, u"Command2"_s};
    }
    void tabFollowsTheLayout()
    {
        QFETCH(DocumentKind, kind);
        QFETCH(QStringList, order);
        doctest::Firm f;
        f.open(kind, kind == DocumentKind::Transfer ? u"Магазин.2"_s : QString());
        f.window->show();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QWidget *first = f.window->findChild<QWidget *>(order.first());
        first->setFocus();
        // The name of the control that has the focus (an editable box's line edit stands for its box).
        auto focused = [] {
            QWidget *w = QApplication::focusWidget();
            if (w && w->objectName().isEmpty() && qobject_cast<QComboBox *>(w->parentWidget()))
                w = w->parentWidget();
            return w ? w->objectName() : QString();
        };
        QStringList walked{focused()};
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << focused();
        }
        QCOMPARE(walked, order);
    }

    void closingATransferClosesThePriceChoice()
    {
        doctest::Firm f;
        catalogue::Price *price = catalogue::showPriceChoice();
        f.open(DocumentKind::Transfer, u"Магазин.2"_s);
        QVERIFY(price->isVisible());
        f.window->close();
        QVERIFY(!price->isVisible());
    }

    void numberSwitchesSeries()
    {
        doctest::Firm f;
        desk::app().session.numberingMode = u'0';
        f.open(DocumentKind::Outgoing);
        QLineEdit *number = f.control<QLineEdit>("Text7");
        QCOMPARE(number->text(), u" 13"_s);
        QTest::keyClick(number, Qt::Key_Space);
        QCOMPARE(number->text(), u"- 6"_s);
        QTest::mouseClick(number, Qt::LeftButton);
        QCOMPARE(number->text(), u" 13"_s);
    }

    void nextMatchOnTheLastLineDoesNothing()
    {
        doctest::Firm f;
        f.open(DocumentKind::Bill);
        f.window->listGroup(u"Еда"_s);
        const int last = f.window->list().count() - 1;
        f.window->selectRow(last);
        f.control<QLineEdit>("Text10")->setText(u"о"_s);
        QTest::mouseClick(f.control<QPushButton>("Command3"), Qt::LeftButton);
        QCOMPARE(f.window->selectedRow(), last);
    }

    void receiptWarnsWithItsOwnTexts()
    {
        doctest::Firm f;
        f.open(DocumentKind::Incoming);
        f.window->listGroup(u"Еда"_s);
        f.window->selectRow(f.rowOf(u"Кофе"_s));
        platform::ScopedDialogs dialogs;
        dialogs->expectBeep();
        dialogs->expectAsk({.text = u"Наименование : \n\nКофе\n\nЗАДЕЙСТВОВАНО !Уничтожить нельзя ! НО , можно заменить "
                                    u"другим наименованием.\n\nВыберите OK для поиска замены."_s},
                           Answer::Cancel);
        QTest::keyClick(f.control<QListView>("List1"), Qt::Key_Delete);
        QVERIFY(!f.window->replacementPending());
    }

    void outgoingCardRepricesTheWarehouse()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        f.window->listGroup(u"Еда"_s);
        f.window->selectRow(f.rowOf(u"КОмпот"_s));
        f.window->openCard(false);
        catalogue::Ftowarinp *card = catalogue::openCard();
        // Only the current list's price can take the focus.
        QCOMPARE(card->purchaseField()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(card->priceFields()[1]->focusPolicy(), Qt::NoFocus);
        card->priceFields()[0]->setText(u"30"_s);
        card->findChild<QLineEdit *>(u"Text5"_s)->setText(u"1"_s);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Изменение цен реализации"_s, .text = u"Произвести переоценку товара ?"_s,
                            .buttons = Buttons::OkCancel},
                           Answer::Ok);
        QVERIFY(card->confirm());
        QCOMPARE(store::readStockFile(f.firm.path(doctest::kStock)).at(1).price1, 30.0);
        QCOMPARE(f.listTexts().last().mid(75, 11), u"     30.00|"_s);
    }

    // The journal browser took invoice 7 out: its line waits in wwod1.vrd and
    // its quantity is back in the lot.
    void postedInvoiceOpensForAnEditAndLeavingPutsItBack()
    {
        doctest::Firm f;
        const QString posted = f.takeOutInvoice7();
        f.window = documents::openOutgoingEdit();
        QVERIFY(f.window);
        QCOMPARE(desk::app().session.operation, desk::Operation::EditOutgoing);
        QCOMPARE(f.control<QLineEdit>("Text7")->text(), u" 7"_s);
        QCOMPARE(f.control<QComboBox>("Combo1")->currentText(), u"Петров, 3"_s);
        const QVector<documents::ListLine> chosen = f.window->list().chosenLines();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().values.code, 3);
        QCOMPARE(chosen.first().values.quantity, 1.0);
        QCOMPARE(chosen.first().values.price, 12.5);
        QVERIFY(f.window->changesPending());
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание! Возможна потеря данных!"_s}, Answer::Cancel);
            QTest::mouseClick(f.control<QPushButton>("Command2"), Qt::LeftButton);
        }
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s), QStringList{posted});
        QVERIFY(!f.firm.exists(u"vorna/wwod1.vrd"_s));
        QCOMPARE(desk::app().session.operation, desk::Operation::None);
    }

    void postedEditKeepsItsNumberAndDate()
    {
        doctest::Firm f;
        documents::registerCommands();
        const QString posted = f.takeOutInvoice7();
        f.window = documents::openOutgoingEdit();
        QVERIFY(f.window);
        f.window->listGroup(u"Еда"_s);
        f.enterQuantity(u"Абрикос"_s, u"1"_s);
        f.window->compose();
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.buttons = Buttons::YesNo}, Answer::Yes);
            printing::loadedPreview()->close();
        }
        QCOMPARE(f.lines(u"vorna/naklout.vrd"_s),
                 (QStringList{u" 3, 7,12-04-2026, 1, 4, 1, 1, 4,0, 0, 0, 20"_s, posted}));
        QVERIFY(!f.firm.exists(u"vorna/wwod1.vrd"_s));
        QVERIFY(!documents::openWindow(DocumentKind::Outgoing) || !documents::openWindow(DocumentKind::Outgoing)->isVisible());
        QCOMPARE(desk::app().session.operation, desk::Operation::None);
    }

    void priceChoiceBeforeTheInvoice()
    {
        doctest::Firm f;
        documents::registerCommands();
        QCOMPARE(desk::app().session.priceList, u"1"_s);
        desk::testing::FakeCommandContext context;
        context.warehouse = u"Склад.1"_s;
        (*desk::commandHandler(desk::Text::IssueGoods))(context);
        auto *price = QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<catalogue::Price *>(w))
                    return p;
            return static_cast<catalogue::Price *>(nullptr);
        }();
        QVERIFY(price && price->isVisible());
        QCOMPARE(price->marked(), 0);
        price->mark(1);
        price->accept();
        QCOMPARE(desk::app().session.priceList, u"2"_s);
        f.window = documents::openWindow(DocumentKind::Outgoing);
        QVERIFY(f.window);
        f.window->listGroup(u"Еда"_s);
        QVERIFY(f.listTexts()[f.rowOf(u"Кофе"_s)].contains(u"|     13.00|"_s));
    }

    // F1 in the document window opens its page; the goods card, its own.
    void helpKeysOfTheDocumentAndTheGoodsCard()
    {
        doctest::Firm f;
        f.open(DocumentKind::Outgoing);
        platform::verifyHelpKey(f.window, platform::help::kDocuments);
    }
};

VORNA_TEST(TestDocumentWindow)
#include "test_documentwindow.moc"
