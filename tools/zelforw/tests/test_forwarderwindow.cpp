#include "platform/clock.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "store/dorvik.h"
#include "tools/common/tooltesting.h"
#include "tools/common/toolwindow.h"
#include "tools/common/windowtesting.h"
#include "tools/zelforw/forwarderwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

using namespace zelforw;
using namespace tools::testing;

namespace {

const QString kLine102 = " 102   |14-02-2026|Оптторг                 |Наличный расчет    |@ 4, 1, 1";

// The question a double click on a warehouse asks, answered with `answer`.
void expectQuestion(platform::ScriptedDialogs &dialogs, const platform::InputAnswer &answer)
{
    dialogs.expectInput({.title = selectionTitle(), .text = selectionPrompt(), .proposed = QStringLiteral("15-03-2026")},
                        answer);
}

} // namespace

class TestForwarderWindow : public QObject
{
    Q_OBJECT
    // Every test of the class runs on this day.
    const platform::testing::FixedClock m_clock{tools::testing::runMoment()};

private Q_SLOTS:

    void showsItsParts()
    {
        Firm firm(realisticFirm());
        ForwarderWindow window(firm.paths);
        QCOMPARE(window.windowTitle(), "zelforw за доставленный товар (v4.8)");
        QCOMPARE(listTexts(window.warehouses()), (QStringList{"Основной.1", "Филиал.2"}));
        QCOMPARE(window.findChild<QLabel *>("warehouseLabel")->text(),
                 "Двойным щелчком мыши укажите склад, куда поступил товар по интересующей Вас накладной");
        QCOMPARE(window.findChild<QLabel *>("invoiceLabel")->text(), "Двойным щелчком мыши укажите накладную");
        QCOMPARE(window.findChild<QLabel *>("invoiceHeader")->text(), invoiceHeader());
        QCOMPARE(window.findChild<QLabel *>("priceListLabel")->text(), "Прайс-лист");
        QCOMPARE(window.findChild<QLabel *>("rewardLabel")->text(), "%%% вознаграждения");
        QCOMPARE(window.priceList()->text(), "1");
        QCOMPARE(window.reward()->text(), "5");
        QVERIFY(window.invoices()->font().fixedPitch() || QFontInfo(window.invoices()->font()).fixedPitch());
    }

    void missingRewardFileStartsAtZero()
    {
        Firm firm(realisticFirm());
        QFile::remove(store::forwarderRewardPath(firm.paths));
        ForwarderWindow window(firm.paths);
        QCOMPARE(window.reward()->text(), "0");
        QCOMPARE(store::readAllLines(store::forwarderRewardPath(firm.paths)), QStringList{"0"});
    }

    // A damaged percentage is neither shown as 0 nor written over on close.
    void damagedRewardFileKeepsTheWindowShut()
    {
        Firm firm(realisticFirm());
        const QString path = store::forwarderRewardPath(firm.paths);
        store::testing::writeBytes(path, " 1O\r\n");
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("dorvik.vrd поврежден: строка 1"),
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        const std::unique_ptr<QWidget> window(
            tools::openToolWindow([](const store::Paths &paths) { return new ForwarderWindow(paths); }, firm.paths));
        QVERIFY(!window);
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(store::testing::readBytes(path), QByteArray(" 1O\r\n"));
    }

    void answersListInvoices_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("invoices");
        QTest::newRow("all") << "0" << 5;
        QTest::newRow("March of this year") << "3" << 2;
        QTest::newRow("January") << "1" << 1;
        QTest::newRow("December: none this year") << "12" << 0;
        QTest::newRow("a date") << "14-02-2026" << 1;
    }
    void answersListInvoices()
    {
        QFETCH(QString, answer);
        QFETCH(int, invoices);
        Firm firm(realisticFirm());
        platform::ScopedDialogs dialogs;
        expectQuestion(*dialogs, {true, answer});
        ForwarderWindow window(firm.paths);
        window.show();
        doubleClickRow(window.warehouses(), 0);
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(window.invoices()->count(), invoices);
    }

    void emptyOrCancelledAnswerChangesNothing_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancel") << false << "15-03-2026";
        QTest::newRow("empty") << true << "";
    }
    void emptyOrCancelledAnswerChangesNothing()
    {
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        Firm firm(realisticFirm());
        platform::ScopedDialogs dialogs;
        expectQuestion(*dialogs, {true, "2"});
        expectQuestion(*dialogs, {accepted, text});
        ForwarderWindow window(firm.paths);
        window.chooseWarehouse(0);
        window.chooseWarehouse(1);
        QCOMPARE(listTexts(window.invoices()), QStringList{kLine102});
    }

    // A stock file that can no longer be read (here: a directory in its
    // place) is told in a warning box and lists nothing.
    void unreadableStockFileIsExplained()
    {
        Firm firm(realisticFirm());
        platform::ScopedDialogs dialogs;
        ForwarderWindow window(firm.paths);
        const QString stock = firm.paths.inWarehouses(u"Основной.1");
        QVERIFY(QFile::remove(stock));
        QVERIFY(QDir().mkpath(stock));
        expectQuestion(*dialogs, {true, "0"});
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("Не удалось открыть файл"),
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        window.chooseWarehouse(0);
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(window.invoices()->count(), 0);
    }

    void wrongAnswerIsExplained()
    {
        Firm firm(realisticFirm());
        platform::ScopedDialogs dialogs;
        expectQuestion(*dialogs, {true, "14.02.2026"});
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("от 1 до 12"),
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        ForwarderWindow window(firm.paths);
        window.chooseWarehouse(0);
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(window.invoices()->count(), 0);
    }

    void invoiceDoubleClickShowsTheResults()
    {
        Firm firm(realisticFirm());
        platform::ScopedDialogs dialogs;
        expectQuestion(*dialogs, {true, "2"});
        dialogs->expectAsk({.title = QStringLiteral("Результаты"),
                            .text = QStringList{"Расчет по накладной  102 от 14-02-2026",
                                                "Сумма доставленного товара .................23506.00",
                                                "Сумма реализации доставленного товара ......29580.00",
                                                "Ожидаемая прибыль от доставленного товара ..6074.00",
                                                "Вознаграждение экспедитора .............303.70"}
                                        .join(u'\n'),
                            .icon = platform::Icon::Information},
                           platform::Answer::Ok);
        ForwarderWindow window(firm.paths);
        window.show();
        doubleClickRow(window.warehouses(), 0);
        QCOMPARE(listTexts(window.invoices()), QStringList{kLine102});
        doubleClickRow(window.invoices(), 0);
        QVERIFY(dialogs->verifyDone());
    }

    // The reward typed in the box counts at once; the price list box chooses the prices.
    void boxesDecideTheSettlement()
    {
        Firm firm(realisticFirm());
        platform::ScopedDialogs dialogs;
        expectQuestion(*dialogs, {true, "14-02-2026"});
        dialogs->expectAsk({.title = QStringLiteral("Результаты"),
                            .text = QStringLiteral("Вознаграждение экспедитора .............509.40"),
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        ForwarderWindow window(firm.paths);
        window.chooseWarehouse(0);
        window.reward()->setText("10");
        window.priceList()->setText("2");
        window.invoices()->setCurrentRow(-1); // none selected: the first line
        window.chooseInvoice();
        QVERIFY(dialogs->verifyDone());
    }

    void priceListBoxStepsOnEachVisit()
    {
        Firm firm(realisticFirm());
        ForwarderWindow window(firm.paths);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.warehouses());
        for (const char *expected : {"2", "3", "1"}) {
            window.priceList()->setFocus(Qt::MouseFocusReason);
            QCOMPARE(window.priceList()->text(), QString::fromLatin1(expected));
            QCOMPARE(QApplication::focusWidget(), window.invoices());
        }
        QTest::mouseClick(window.priceList(), Qt::LeftButton);
        QCOMPARE(window.priceList()->text(), "2");
        QCOMPARE(QApplication::focusWidget(), window.invoices());
    }

    void closingStoresTheReward_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("warned");
        QTest::newRow("a new percentage") << "7.5" << " 7.5" << false;
        QTest::newRow("blanks around") << " 12 " << " 12" << false;
        QTest::newRow("not a number keeps the old one") << "семь" << " 5" << true;
        QTest::newRow("empty keeps the old one") << "" << " 5" << true;
    }
    void closingStoresTheReward()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, warned);
        Firm firm(realisticFirm());
        platform::ScopedDialogs dialogs;
        if (warned)
            dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("остается 5"),
                                .match = platform::TextMatch::Contains},
                               platform::Answer::Ok);
        ForwarderWindow window(firm.paths);
        window.show();
        window.reward()->setText(typed);
        window.close();
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(store::readAllLines(store::forwarderRewardPath(firm.paths)), QStringList{stored});
    }
};

VORNA_TEST(TestForwarderWindow)
#include "test_forwarderwindow.moc"
