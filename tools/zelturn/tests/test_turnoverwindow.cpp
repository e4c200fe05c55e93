#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/common/windowtesting.h"
#include "tools/zelturn/turnoverwindow.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

using namespace zelturn;
using namespace tools::testing;

class TestTurnoverWindow : public QObject
{
    Q_OBJECT
    // Every test of the class runs on this day.
    const platform::testing::FixedClock m_clock{tools::testing::runMoment()};

private Q_SLOTS:

    void showsBothSortedLists()
    {
        Firm firm(realisticFirm());
        TurnoverWindow window(firm.paths);
        QCOMPARE(window.windowTitle(), "zelturn");
        QCOMPARE(window.findChild<QLabel *>("clientsHeader")->text(), "Клиент");
        QCOMPARE(window.findChild<QLabel *>("goodsHeader")->text(), "Товар");
        QCOMPARE(namedButton(&window, "makeReport")->text(), "Составить отчет");
        const QString blanks(40, u' ');
        QCOMPARE(listTexts(window.clients()),
                 (QStringList{"ИП Иванов А.П." + blanks + "@ 2", "Магазин Весна" + blanks + "@ 3",
                              "Оптторг" + blanks + "@ 4", "Основной.1" + blanks + "@ 5",
                              "Торговый дом Север" + blanks + "@ 1", "Филиал.2" + blanks + "@ 6"}));
        QCOMPARE(window.goods()->count(), 8);
        QCOMPARE(listTexts(window.goods()).at(0), "Гвозди строительные 100 мм" + QString(50, u' ') + "@ 1");
        // Each line carries the code of its client or goods.
        QCOMPARE(window.clients()->list().keyAt(4), qint64(1));
        QCOMPARE(window.goods()->list().keyAt(0), qint64(1));
        // Their columns line up by blanks: a fixed-pitch face.
        QVERIFY(QFontInfo(window.clients()->font()).fixedPitch());
        QVERIFY(QFontInfo(window.goods()->font()).fixedPitch());
    }

    void headerClickFocusesItsList()
    {
        Firm firm(realisticFirm());
        TurnoverWindow window(firm.paths);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(window.findChild<QLabel *>("goodsHeader"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), window.goods());
        QTest::mouseClick(window.findChild<QLabel *>("clientsHeader"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), window.clients());
    }

    void reportOfTheSelectedPair()
    {
        Firm firm(realisticFirm());
        platform::ScopedRecordingLauncher launcher;
        TurnoverWindow window(firm.paths);
        window.show();
        window.clients()->setCurrentRow(4); // Торговый дом Север
        window.goods()->setCurrentRow(4);   // Молоток слесарный 500 г
        QTest::mouseClick(namedButton(&window, "makeReport"), Qt::LeftButton);
        const QString diff =
            lineDifference(firm.outputLines("kruvo.doc"), readCrlfLines(ZELTURN_GOLDEN_DIR "/kruvo.doc"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(launcher->shownFiles.size(), 1);
        QCOMPARE(launcher->shownFiles[0].path, firm.paths.inWork(u"kruvo.doc"));
        QVERIFY(launcher->shownFiles[0].maximized);
    }

    void nothingSelectedAsksForTheChoice_data()
    {
        QTest::addColumn<int>("client");
        QTest::addColumn<int>("goods");
        QTest::newRow("neither") << -1 << -1;
        QTest::newRow("no goods") << 0 << -1;
        QTest::newRow("no client") << -1 << 0;
    }
    void nothingSelectedAsksForTheChoice()
    {
        QFETCH(int, client);
        QFETCH(int, goods);
        Firm firm(realisticFirm());
        platform::ScopedRecordingLauncher launcher;
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("Выберите клиента и товар.")},
                           platform::Answer::Ok);
        TurnoverWindow window(firm.paths);
        window.clients()->setCurrentRow(client);
        window.goods()->setCurrentRow(goods);
        window.makeReport();
        QVERIFY(dialogs->verifyDone());
        QVERIFY(!firm.exists("kruvo.doc"));
        QVERIFY(launcher->shownFiles.isEmpty());
    }
};

VORNA_TEST(TestTurnoverWindow)
#include "test_turnoverwindow.moc"
