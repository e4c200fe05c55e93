#include "reports/reportcommands.h"
#include "reports/spstow.h"
#include "reportsfixture.h"

#include "catalogue/Ftowarinp.h"
#include "catalogue/NewKl.h"
#include "catalogue/cennik.h"
#include "desk/app.h"
#include "desk/commands.h"
#include "documents/documentcommands.h"
#include "documents/documentwindow.h"
#include "printing/LForm.h"
#include "printing/previewhooks.h"
#include "printing/Printor.h"
#include "platform/clock.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "store/stock.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using desk::Text;

using namespace Qt::StringLiterals;
using platform::Answer;
using reports::testing::FixtureFirm;

namespace {

const QString kMainFile = u"vorna/vorna/Основной.1"_s;

struct Context : desk::CommandContext {
    QString warehouse = u"Основной.1"_s;
    QString selectedWarehouse() const override { return warehouse; }
    void refreshWarehouses() override {}
    void selectWarehouse(const QString &file) override { warehouse = file; }
    QString workingDate() const override { return u"25-05-2026"_s; }
    std::optional<desk::Command> selectedCommand() const override { return std::nullopt; }
};

const QString kCountTitle = u"Ввод фактического количества"_s;
const QString kFinishTitle = u"Результат инвентаризации"_s;

} // namespace

// The warehouse goods list as the operator uses it: typing to find a line,
// the stock count from the first count to the posting, the repricing
// through the goods card.
class TestGoodsListWindow : public QObject
{
    Q_OBJECT
private:
    FixtureFirm *firm = nullptr;
    std::optional<platform::testing::FixedClock> clock;

    reports::spstow *open(desk::Command command)
    {
        Context context;
        const desk::CommandHandler *handler = desk::commandHandler(command);
        if (!handler)
            return nullptr;
        (*handler)(context);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<reports::spstow *>(w); l && l->isVisible())
                return l;
        return nullptr;
    }
    using LineView = platform::KeyedListView<qint64>;
    static LineView *lines(reports::spstow *list) { return static_cast<LineView *>(list->findChild<QListView *>(u"List1"_s)); }
    static QString text(reports::spstow *list, int row) { return lines(list)->list().textAt(row); }
    static QString current(reports::spstow *list) { return text(list, lines(list)->currentRow()); }
    static QListWidget *groups(reports::spstow *list) { return list->findChild<QListWidget *>(u"List2"_s); }
    static catalogue::cennik *openPriceTag()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *tag = qobject_cast<catalogue::cennik *>(w); tag && tag->isVisible())
                return tag;
        return nullptr;
    }
    // Keys of Cyrillic letters, as the keyboard sends them.
    static void type(QWidget *widget, const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }
    static void enter(reports::spstow *list) { QTest::keyClick(lines(list), Qt::Key_Return); }
    static QString row(const QString &name, const QString &books, const QString &counted, const QString &code)
    {
        return reports::cell(name, 45) + u'|' + reports::cell(books, 10) + u'|' + reports::cell(counted, 10) + u'|'
               + u' ' + code;
    }
    bool exists(const QString &name) const { return QFile::exists(firm->path(name)); }

private Q_SLOTS:
    void init()
    {
        firm = new FixtureFirm;
        firm->pointDesk();
        clock.emplace(QDateTime(QDate(2026, 5, 25), QTime(12, 0)));
        QDir::setCurrent(firm->work());
        reports::registerCommands();
        documents::registerCommands();
    }
    void cleanup()
    {
        QList<QPointer<QWidget>> opened;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::spstow *>(w) || qobject_cast<documents::DocumentWindow *>(w)
                || qobject_cast<catalogue::Ftowarinp *>(w) || qobject_cast<catalogue::NewKl *>(w))
                opened << w;
        for (const QPointer<QWidget> &w : opened)
            delete w.data();
        clock.reset();
        delete firm;
    }

    void typingFindsALineInEitherCase()
    {
        reports::spstow *list = open(desk::Text::RepriceGoods);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), u"Список товаров для переоценки на складе (Основной.1)"_s);
        list->findChild<QPushButton *>(u"Command3"_s)->click();
        QCOMPARE(lines(list)->count(), 4);
        type(lines(list), u"кр"_s);
        QVERIFY(current(list).startsWith(u"Краска белая"));
        auto *typed = list->findChild<QLineEdit *>(u"Text7"_s);
        QCOMPARE(typed->text(), u"КР"_s);
        // Two seconds without keys: the typed text is forgotten.
        auto *timer = list->findChild<QTimer *>(u"Timer1"_s);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 2000);
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
        QVERIFY(typed->text().isEmpty());
        type(lines(list), u"Г"_s);
        QVERIFY(current(list).startsWith(u"Гайка М8"));
        platform::testing::saveScreenshot(list, u"spstow-reprice"_s);
        // ">" finds the next line containing the text, exactly.
        typed->setText(u"М8"_s);
        lines(list)->setCurrentRow(0);
        list->findChild<QPushButton *>(u"Command2"_s)->click();
        QVERIFY(current(list).startsWith(u"Гайка М8"));
    }

    // Keys only: Down and Space (or Enter) choose a group, the list of its
    // goods takes the focus; Enter in "Найти" only finds the line, Enter in
    // the list then opens the price tag of the line found.
    void keysChooseAGroupAndFindOnly_data()
    {
        QTest::addColumn<int>("chooseKey");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void keysChooseAGroupAndFindOnly()
    {
        QFETCH(int, chooseKey);
        reports::spstow *list = open(desk::Text::MakePriceTag);
        QVERIFY(list);
        QListWidget *groupList = groups(list);
        QCOMPARE(list->focusWidget(), groupList);
        for (int i = 0; i < groupList->count() && groupList->currentRow() != 1; ++i)
            QTest::keyClick(groupList, Qt::Key_Down);
        QCOMPARE(groupList->currentItem()->text(), u"Химия"_s);
        QTest::keyClick(groupList, Qt::Key(chooseKey));
        QCOMPARE(lines(list)->count(), 2);
        QVERIFY(!groupList->isVisible());
        QCOMPARE(list->focusWidget(), lines(list));
        QVERIFY(current(list).startsWith(u"Клей"));
        auto *find = list->findChild<QLineEdit *>(u"Text7"_s);
        find->setFocus();
        find->setText(u"Краска"_s);
        {
            platform::ScopedDialogs dialogs; // nothing may be asked
            QTest::keyClick(find, Qt::Key_Return);
        }
        QVERIFY(current(list).startsWith(u"Краска белая"));
        QVERIFY(!openPriceTag());
        QTest::keyClick(lines(list), Qt::Key_Return);
        catalogue::cennik *tag = openPriceTag();
        QVERIFY(tag);
        QCOMPARE(tag->findChild<QTextEdit *>(u"Text2"_s)->toPlainText(), u"Краска белая"_s);
        delete tag;
    }

    void countsThatAreNoNumberAreAskedAgain()
    {
        reports::spstow *list = open(desk::Text::TakeInventory);
        QVERIFY(list);
        list->chooseGroup(QString());
        QCOMPARE(lines(list)->count(), 3);
        QCOMPARE(text(list, 0), row(u"Болт М8"_s, u" 4"_s, u" 4"_s, u" 1"_s));
        lines(list)->setCurrentRow(0);
        {
            platform::ScopedDialogs dialogs;
            const QString prompt = reports::cell(u"Болт М8"_s, 45) + u"\n----------------------------\n\nВ памяти :  4"
                                   u"\n\nПодтвердите или исправьте :";
            dialogs->expectInput({.title = kCountTitle, .text = prompt}, {true, u"abc"_s});
            dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"не меньше 0"_s, .match = platform::TextMatch::Contains},
                               Answer::Ok);
            dialogs->expectInput({.title = kCountTitle}, {true, u"-3"_s});
            dialogs->expectAsk({.title = u"Внимание !"_s}, Answer::Ok);
            dialogs->expectInput({.title = kCountTitle}, {true, u"3,5"_s});
            enter(list);
        }
        QCOMPARE(text(list, 0), row(u"Болт М8"_s, u" 4"_s, u" 3.5"_s, u" 1"_s));
        QCOMPARE(lines(list)->currentRow(), 1);
        {
            platform::ScopedDialogs dialogs; // an empty answer keeps the line
            dialogs->expectInput({.title = kCountTitle}, {true, QString()});
            enter(list);
        }
        QCOMPARE(text(list, 1), row(u"Гайка М8"_s, u" 20"_s, u" 20"_s, u" 2"_s));
        // The last line counted, the choice goes back to the first.
        lines(list)->setCurrentRow(2);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.title = kCountTitle}, {true, u"1"_s});
            enter(list);
        }
        QVERIFY(text(list, 2).contains(u"| 1        |"_s));
        QCOMPARE(lines(list)->currentRow(), 0);
        platform::testing::saveScreenshot(list, u"spstow-inventory"_s);
        {
            platform::ScopedDialogs dialogs; // No: the counting goes on
            dialogs->expectAsk({.title = kFinishTitle, .text = u"Недостача : Присутствуют ! \nВыписать накладную ?"_s,
                                .match = platform::TextMatch::Contains, .buttons = platform::Buttons::YesNoCancel,
                                .systemModal = true},
                               Answer::No);
            QTest::keyClick(lines(list), Qt::Key_Escape);
        }
        QVERIFY(list->isVisible());
        const QByteArray stock = firm->bytes(kMainFile);
        {
            platform::ScopedDialogs dialogs; // Cancel: both texts stay, nothing is posted
            dialogs->expectAsk({.title = kFinishTitle}, Answer::Cancel);
            list->findChild<QPushButton *>(u"Command1"_s)->click();
        }
        QVERIFY(exists(u"izlish.doc"_s) && exists(u"report.doc"_s));
        QCOMPARE(firm->bytes(kMainFile), stock);
        QVERIFY(!documents::openWindow(documents::DocumentKind::Outgoing));
    }

    void countEqualToTheBooksPostsNothing()
    {
        QPointer<reports::spstow> list = open(desk::Text::TakeInventory);
        QVERIFY(list);
        list->chooseGroup(QString());
        const QByteArray stock = firm->bytes(kMainFile);
        const QByteArray clients = firm->bytes(u"vorna/klient.vrd"_s);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = kFinishTitle,
                                .text = u"Излишки : Не обнаружено.\n----------------------------\nНедостача : Не обнаружено."_s,
                                .match = platform::TextMatch::Contains},
                               Answer::Yes);
            QTest::keyClick(lines(list), Qt::Key_Escape);
        }
        QVERIFY(!exists(u"izlish.doc"_s));
        QVERIFY(!exists(u"report.doc"_s));
        QCOMPARE(firm->bytes(kMainFile), stock);
        QCOMPARE(firm->bytes(u"vorna/klient.vrd"_s), clients);
        QVERIFY(!documents::openWindow(documents::DocumentKind::Outgoing));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!list); // the window closed
    }

    void surplusIsReceivedAndShortageWrittenOff()
    {
        firm->put(kMainFile, {u" 1, 5,04-01-2026, 1, 1, 8, 9, 9, 9, 10, 2,0, 0, 0, 20"_s,
                              u" 1, 6,04-02-2026, 1, 1, 10, 12, 13, 14, 10, 3,0, 0, 5, 18"_s,
                              u" 1, 6,04-02-2026, 1, 2, 1, 2, 2, 2, 10, 10,0, 0, 0, 20"_s});
        reports::spstow *list = open(desk::Text::TakeInventory);
        QVERIFY(list);
        list->chooseGroup(u"Крепеж"_s);
        QCOMPARE(lines(list)->count(), 2);
        lines(list)->setCurrentRow(0);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.title = kCountTitle}, {true, u"8"_s}); // Болт: 3 over the books
            dialogs->expectInput({.title = kCountTitle}, {true, u"7"_s}); // Гайка: 3 short
            enter(list);
            enter(list);
        }
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = kFinishTitle}, Answer::Yes);
            dialogs->expectAsk({.text = u"Излишки успешно оприходованы"_s}, Answer::Ok);
            dialogs->expectAsk({.title = u"Дополнительный запрос !"_s, .text = u"Цену на товар указать закупочную ?"_s,
                                .buttons = platform::Buttons::YesNo},
                               Answer::No);
            QTest::keyClick(lines(list), Qt::Key_Escape);
        }
        QVERIFY(exists(u"izlish.doc"_s) && exists(u"report.doc"_s));
        const QVector<store::StockLot> lots = store::readStockFile(firm->path(kMainFile));
        QCOMPARE(lots.size(), 4);
        QCOMPARE(store::stockLotLine(lots.last()), u" 5, 525,05-25-2026, 3, 1, 10, 12, 13, 14, 3, 3,0, 0, 5, 18"_s);
        documents::DocumentWindow *writeOff = documents::openWindow(documents::DocumentKind::Outgoing);
        QVERIFY(writeOff && writeOff->isVisible());
        QCOMPARE(desk::app().session.operation, desk::Operation::Issue);
        // The shortage stands below the separator at the current price list's price.
        const QVector<documents::ListLine> chosen = writeOff->list().chosenLines();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0].values.code, qint64(2));
        QCOMPARE(chosen[0].values.quantity, 3.0);
        QCOMPARE(chosen[0].values.price, 2.0);
        QVERIFY(writeOff->changesPending());
    }

    // The write-off priced at the purchase price; a shortage that rounds to
    // 0 at three decimals gives no line, a fraction is kept to three.
    void writeOffAtPurchasePrice()
    {
        firm->put(kMainFile, {u" 1, 5,04-01-2026, 1, 1, 8, 9, 9, 9, 10, 2,0, 0, 0, 20"_s,
                              u" 1, 6,04-02-2026, 1, 2, 1.5, 2, 2, 2, 10, 10,0, 0, 0, 20"_s});
        QVector<reports::InventoryLine> count = reports::inventoryLines(reports::currentSession(), u"Основной.1"_s, QString());
        QCOMPARE(count.size(), 2);
        count[0].counted = count[0].books - 0.0004;
        count[1].counted = 6.6666;
        const QVector<reports::WriteOffLine> shortage = reports::shortageLines(count);
        QCOMPARE(shortage.size(), 1);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Цену на товар указать закупочную ?"_s}, Answer::Yes);
            reports::openWriteOff(u"Основной.1"_s, shortage);
        }
        documents::DocumentWindow *writeOff = documents::openWindow(documents::DocumentKind::Outgoing);
        QVERIFY(writeOff);
        const QVector<documents::ListLine> chosen = writeOff->list().chosenLines();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0].values.code, qint64(2));
        QCOMPARE(chosen[0].values.quantity, 3.333);
        QCOMPARE(chosen[0].values.price, 1.5);

        // Printed and posted, the write-off leaves with its preview.
        writeOff->findChild<QComboBox *>(u"Combo1"_s)->setCurrentIndex(1);
        writeOff->findChild<QComboBox *>(u"Combo2"_s)->setCurrentIndex(1);
        {
            platform::ScopedDialogs dialogs;
            writeOff->compose();
            QVERIFY(dialogs->verifyDone());
        }
        printing::LForm *preview = printing::loadedPreview();
        QVERIFY(preview);
        QVERIFY(writeOff->isVisible());
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Накладная\nНЕ ЗАРЕГИСТРИРОВАНА !\nСделать это сейчас ?"_s}, Answer::Yes);
            preview->close();
            QVERIFY(dialogs->verifyDone());
        }
        QCOMPARE(store::readStockFile(firm->path(kMainFile))[1].remaining, 6.667);
        const documents::DocumentWindow *open = documents::openWindow(documents::DocumentKind::Outgoing);
        QVERIFY(!open || !open->isVisible());
        // The write-off over, later previews leave the invoice windows be.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(printing::closingHooksOfEveryOperation().isEmpty());
    }

    void repricingThroughTheCardShowsTheListAnew()
    {
        reports::spstow *list = open(desk::Text::RepriceGoods);
        QVERIFY(list);
        QCOMPARE(list->findChild<QLabel *>(u"Text1"_s)->text(),
                 u"Наименование товара" + QString(38, u' ') + desk::tt(Text::ShelfLifeHeading));
        list->chooseGroup(u"Химия"_s);
        lines(list)->setCurrentRow(0);
        enter(list);
        catalogue::Ftowarinp *card = catalogue::openCard();
        QVERIFY(card);
        QCOMPARE(desk::app().session.operation, desk::Operation::Reprice);
        QCOMPARE(card->priceFields()[0]->text(), u" 150.00"_s);
        card->findChild<QLineEdit *>(u"Text1"_s)->setText(u"Клей столярный"_s);
        card->priceFields()[0]->setText(u"160"_s);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.buttons = platform::Buttons::OkCancel}, Answer::Ok);
            QVERIFY(card->confirm());
        }
        QCOMPARE(lines(list)->count(), 2);
        QVERIFY(text(list, 0).startsWith(u"Клей столярный "));
        const QVector<store::StockLot> lots = store::readStockFile(firm->path(kMainFile));
        QCOMPARE(lots[2].price1, 160.0);
    }

    // The client list: Enter or a double click opens the card of the line's
    // client; a save shows the list anew with the new name.
    void clientLineOpensItsCard()
    {
        reports::spstow *list = open(desk::Text::ChangeClientDetails);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), u"Список клиентов"_s);
        QCOMPARE(list->findChild<QLabel *>(u"Text1"_s)->text(), u"Наименование"_s);
        QCOMPARE(lines(list)->count(), 4);
        const auto card = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *c = qobject_cast<catalogue::NewKl *>(w); c && c->isVisible())
                    return c;
            return static_cast<catalogue::NewKl *>(nullptr);
        };
        const auto nameOnCard = [&] { return card()->findChild<QLineEdit *>(u"Text1"_s)->text(); };
        LineView *view = lines(list);
        const auto rowOf = [view](const QString &name) {
            const QStringList texts = view->texts();
            for (int i = 0; i < texts.size(); ++i)
                if (texts[i].startsWith(name))
                    return i;
            return -1;
        };
        const int beta = rowOf(u"Покупатель Бета"_s);
        QVERIFY(beta >= 0);
        // The view takes a double click on the item it was pressed on.
        const QPoint at = view->visualRect(view->list().index(beta)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(card());
        QCOMPARE(nameOnCard(), u"Покупатель Бета"_s);
        delete card();
        const int alpha = rowOf(u"Поставщик Альфа"_s);
        view->setCurrentRow(alpha);
        enter(list);
        QVERIFY(card());
        QCOMPARE(nameOnCard(), u"Поставщик Альфа"_s);
        card()->findChild<QLineEdit *>(u"Text1"_s)->setText(u"Абрикос"_s);
        QVERIFY(card()->save());
        QCOMPARE(view->count(), 4);
        QCOMPARE(current(list), reports::cell(u"Абрикос"_s, 66) + u"| 1"_s);
        QCOMPARE(view->currentRow(), 0);
    }

    void noWarehouseSelected_data()
    {
        QTest::addColumn<desk::Command>("command");
        QTest::newRow("inventory") << desk::Text::TakeInventory;
        QTest::newRow("repricing") << desk::Text::RepriceGoods;
    }
    void noWarehouseSelected()
    {
        QFETCH(desk::Command, command);
        Context context;
        context.warehouse.clear();
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"Выберите склад в списке складов."_s}, Answer::Ok);
        (*desk::commandHandler(command))(context);
    }
};

VORNA_TEST(TestGoodsListWindow)
#include "test_spstow.moc"
