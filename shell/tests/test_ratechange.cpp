#include "shell/ratechange.h"

#include "desk/app.h"
#include "deskfixture.h"
#include "store/device.h"
#include "store/error.h"
#include "store/smallfiles.h"

#include "platform/scripteddialogs.h"
#include "platform/testing.h"

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;
using shelltest::lotLine;

namespace {

const QString kStock = u"vorna/vorna/Склад 1.1"_s;

void expectRateQuestions(platform::ScriptedDialogs &dialogs, Answer reprice, std::optional<Answer> purchase)
{
    dialogs.expectAsk({.title = u"Дополнительный запрос !"_s,
                       .text = u"Переоценить весь товар согласно изменившемуся курсу ?"_s,
                       .buttons = Buttons::OkCancel,
                       .defaultButton = Answer::Ok,
                       .systemModal = true},
                      reprice);
    if (purchase)
        dialogs.expectAsk({.title = u"Дополнительный запрос !"_s,
                           .text = u"Изменить закупочные цены согласно изменившемуся курсу ?"_s,
                           .buttons = Buttons::OkCancel,
                           .defaultButton = Answer::Cancel,
                           .systemModal = true},
                          *purchase);
}

// Enter in the rate field, as the main window runs it.
void enterRate(const QString &text)
{
    desk::App &a = desk::app();
    const shell::RateDecision decision = shell::decideRateEntry(a.paths, a.session.languageIndex, text, nullptr);
    shell::runRepricing(a.paths, store::warehouseFiles(a.paths), decision, a.session.languageIndex);
}

} // namespace

class TestRateChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lotThroughPass_data()
    {
        QTest::addColumn<int>("pass");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QStringList>("out");
        const int purchase = int(shell::RepricingPass::Purchase);
        const int sale = int(shell::RepricingPass::Sale);
        QTest::newRow("purchase, partly issued: split")
            << purchase << 1.2 << 0 << lotLine(100, 150, 160, 170, 10, 4)
            << QStringList{lotLine(100, 150, 160, 170, 6, 0), lotLine(120, 150, 160, 170, 4, 4)};
        QTest::newRow("sale, partly issued: split")
            << sale << 1.2 << 0 << lotLine(100, 150, 160, 170, 10, 4)
            << QStringList{lotLine(100, 150, 160, 170, 6, 0), lotLine(100, 180, 192, 204, 4, 4)};
        QTest::newRow("whole lot repriced in place")
            << purchase << 1.2 << 0 << lotLine(100, 150, 160, 170, 10, 10) << QStringList{lotLine(120, 150, 160, 170, 10, 10)};
        QTest::newRow("nothing left: only rounded")
            << purchase << 1.2 << 0 << lotLine(100.456, 1.005, 2, 3, 10, 0) << QStringList{lotLine(100.46, 1.005, 2, 3, 10, 0)};
        QTest::newRow("sale prices rounded, the purchase price untouched")
            << sale << 1.0 << 0 << lotLine(100.456, 1.005, 2.675, 3, 10, 0) << QStringList{lotLine(100.456, 1.01, 2.68, 3, 10, 0)};
        QTest::newRow("no sale price: sale prices not repriced")
            << sale << 2.0 << 0 << lotLine(100, 0, 5, 6, 10, 10) << QStringList{lotLine(100, 0, 5, 6, 10, 10)};
        QTest::newRow("Belarusian: whole amounts")
            << purchase << 1.0 / 3 << 2 << lotLine(100, 150, 160, 170, 10, 10) << QStringList{lotLine(33, 150, 160, 170, 10, 10)};
        QTest::newRow("ratio 1 still splits a partly issued lot")
            << purchase << 1.0 << 0 << lotLine(100, 150, 160, 170, 10, 4)
            << QStringList{lotLine(100, 150, 160, 170, 6, 0), lotLine(100, 150, 160, 170, 4, 4)};
        QTest::newRow("the amount paid stays with the first line only")
            << purchase << 1.2 << 0 << lotLine(100, 150, 160, 170, 10, 4, 1000)
            << QStringList{lotLine(100, 150, 160, 170, 6, 0, 1000), lotLine(120, 150, 160, 170, 4, 4, 0)};
    }
    void lotThroughPass()
    {
        QFETCH(int, pass);
        QFETCH(double, ratio);
        QFETCH(int, language);
        QFETCH(QString, lot);
        QFETCH(QStringList, out);
        QStringList lines;
        for (const store::StockLot &l :
             shell::repriceLot(store::stockLotFromItems(lot.split(u',')), shell::RepricingPass(pass), ratio, language))
            lines << store::stockLotLine(l);
        QCOMPARE(lines, out);
    }

    // Rate 25 -> 30, a lot received 10, remaining 4, purchase price 100.
    void newRateRepricesEveryWarehouse_data()
    {
        QTest::addColumn<int>("reprice");
        QTest::addColumn<int>("purchase"); // -1: not asked
        QTest::addColumn<QStringList>("stock");
        QTest::newRow("OK to both")
            << int(Answer::Ok) << int(Answer::Ok)
            << QStringList{lotLine(100, 150, 160, 170, 6, 0), lotLine(120, 180, 192, 204, 4, 4)};
        QTest::newRow("Cancel on purchase prices")
            << int(Answer::Ok) << int(Answer::Cancel)
            << QStringList{lotLine(100, 150, 160, 170, 6, 0), lotLine(100, 180, 192, 204, 4, 4)};
        QTest::newRow("Cancel on repricing") << int(Answer::Cancel) << -1
                                             << QStringList{lotLine(100, 150, 160, 170, 10, 4)};
    }
    void newRateRepricesEveryWarehouse()
    {
        QFETCH(int, reprice);
        QFETCH(int, purchase);
        QFETCH(QStringList, stock);
        shelltest::Desk desk;
        desk.firm.put(u"vorna/kurs.vrd"_s, QStringList{u" 25"_s});
        desk.firm.put(kStock, QStringList{lotLine(100, 150, 160, 170, 10, 4)});
        desk.firm.put(u"vorna/vorna/Склад 2.2"_s, QStringList{lotLine(100, 150, 160, 170, 10, 4)});
        {
            platform::ScopedDialogs dialogs;
            expectRateQuestions(*dialogs, Answer(reprice),
                                purchase < 0 ? std::nullopt : std::optional<Answer>(Answer(purchase)));
            enterRate(u" 30"_s);
        }
        QCOMPARE(desk.lines(u"vorna/kurs.vrd"_s), QStringList{u" 30"_s});
        QCOMPARE(desk.lines(kStock), stock);
        QCOMPARE(desk.lines(u"vorna/vorna/Склад 2.2"_s), stock);
        QVERIFY(!desk.firm.exists(u"1"_s));
    }

    // A disk that fails while the second warehouse is repriced leaves the
    // first one unrepriced too, and the old rate stored: the stock files and
    // the rate change together or not at all.
    void failedRepricingChangesNoWarehouse()
    {
        shelltest::Desk desk;
        desk.firm.put(u"vorna/kurs.vrd"_s, QStringList{u" 25"_s});
        desk.firm.put(kStock, QStringList{lotLine(100, 150, 160, 170, 10, 4)});
        desk.firm.put(u"vorna/vorna/Склад 2.2"_s, QStringList{lotLine(100, 150, 160, 170, 10, 4)});
        {
            platform::ScopedDialogs dialogs;
            expectRateQuestions(*dialogs, Answer::Ok, Answer::Ok);
            const store::device::FailingDevice disk(
                {{.call = store::device::Call::Write, .pathPart = desk.firm.path(u"vorna/Склад 2.2."_s)}});
            QVERIFY_THROWS_EXCEPTION(store::StoreError, enterRate(u" 30"_s));
        }
        QCOMPARE(desk.lines(u"vorna/kurs.vrd"_s), QStringList{u" 25"_s});
        QCOMPARE(desk.lines(kStock), QStringList{lotLine(100, 150, 160, 170, 10, 4)});
        QCOMPARE(desk.lines(u"vorna/vorna/Склад 2.2"_s), QStringList{lotLine(100, 150, 160, 170, 10, 4)});
    }

    // The rate entered as it stands (typed again, or the field passed
    // through) asks nothing and writes nothing: no price is rounded, no
    // partly issued lot split.
    void unchangedRateWritesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as stored") << u" 25"_s;
        QTest::newRow("as shown") << u"25.0"_s;
        QTest::newRow("with a comma") << u"25,00"_s;
    }
    void unchangedRateWritesNothing()
    {
        QFETCH(QString, typed);
        shelltest::Desk desk;
        desk.firm.put(u"vorna/kurs.vrd"_s, QStringList{u" 25"_s});
        desk.firm.put(kStock, QStringList{lotLine(100.004, 150.126, 160, 170, 10, 4)});
        const QMap<QString, QByteArray> before = desk.firm.snapshot();
        {
            platform::ScopedDialogs dialogs; // no question at all
            enterRate(typed);
        }
        QCOMPARE(desk.firm.snapshot(), before);
    }

    void rateWithoutRatioIsOnlyStored_data()
    {
        QTest::addColumn<QString>("oldRate");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("new rate 0") << u" 25"_s << u" 0"_s << u" 0"_s;
        QTest::newRow("old rate 0") << u" 0"_s << u" 30"_s << u" 30"_s;
        QTest::newRow("both 0") << u" 0"_s << u" 0"_s << u" 0"_s;
    }
    void rateWithoutRatioIsOnlyStored()
    {
        QFETCH(QString, oldRate);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        shelltest::Desk desk;
        desk.firm.put(u"vorna/kurs.vrd"_s, QStringList{oldRate});
        const QByteArray lots = store::testing::crlf({lotLine(100.004, 150, 160, 170, 10, 4)});
        desk.firm.put(kStock, lots);
        {
            platform::ScopedDialogs dialogs;
            enterRate(typed);
        }
        QCOMPARE(desk.lines(u"vorna/kurs.vrd"_s), QStringList{stored});
        QCOMPARE(desk.firm.bytes(kStock), lots);
    }

    void commaIsAPoint()
    {
        shelltest::Desk desk;
        desk.firm.put(u"vorna/kurs.vrd"_s, QStringList{u" 25"_s});
        desk.firm.put(kStock, QStringList{lotLine(100, 150, 160, 170, 10, 10)});
        {
            platform::ScopedDialogs dialogs;
            expectRateQuestions(*dialogs, Answer::Ok, Answer::Ok);
            enterRate(u" 27,5"_s);
        }
        QCOMPARE(desk.lines(u"vorna/kurs.vrd"_s), QStringList{u" 27.5"_s});
        QCOMPARE(desk.lines(kStock), QStringList{lotLine(110, 165, 176, 187, 10, 10)});
    }

    void textThatIsNoRateChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << u" abc"_s;
        QTest::newRow("number and letters") << u" 30abc"_s;
        QTest::newRow("negative") << u"-30"_s;
        QTest::newRow("blank only") << u" "_s;
    }
    void textThatIsNoRateChangesNothing()
    {
        QFETCH(QString, typed);
        shelltest::Desk desk;
        desk.firm.put(u"vorna/kurs.vrd"_s, QStringList{u" 25"_s});
        const QByteArray lots = store::testing::crlf({lotLine(100.004, 150, 160, 170, 10, 4)});
        desk.firm.put(kStock, lots);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"Курс указан неверно"_s,
                                .match = platform::TextMatch::Contains, .buttons = Buttons::Ok},
                               Answer::Ok);
            const shell::RateDecision decision = shell::decideRateEntry(desk.firm.paths, 0, typed, nullptr);
            QVERIFY(!decision.valid);
            QVERIFY(!decision.anyPass());
        }
        QCOMPARE(desk.lines(u"vorna/kurs.vrd"_s), QStringList{u" 25"_s});
        QCOMPARE(desk.firm.bytes(kStock), lots);
    }
};

VORNA_TEST(TestRateChange)
#include "test_ratechange.moc"
