#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/common/windowtesting.h"
#include "tools/zelmaker/spsfirm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace zelmaker;
using store::testing::Firm;
using tools::testing::realisticFirm;
using tools::testing::doubleClickRow;
using tools::testing::namedButton;


namespace {

QStringList comboTexts(const QComboBox *combo)
{
    QStringList lines;
    for (int i = 0; i < combo->count(); ++i)
        lines << combo->itemText(i);
    return lines;
}

} // namespace

class TestSpsfirm : public QObject
{
    Q_OBJECT
    // Every test of the class runs on this day.
    const platform::testing::FixedClock m_clock{tools::testing::runMoment()};

private Q_SLOTS:

    void showsBothLists()
    {
        Firm firm(realisticFirm());
        spsfirm window(firm.paths);
        QCOMPARE(window.windowTitle(), "Список стран или фирм производителей товара");
        QCOMPARE(tools::testing::listTexts(window.makers()), (QStringList{"Германия", "Китай", "Россия", "Финляндия"}));
        QCOMPARE(tools::testing::listTexts(window.clients()), (QStringList{"Торговый дом Север, 1", "ИП Иванов А.П., 2", "Магазин Весна,3",
                                                       "Оптторг, 4", "Основной.1, 5", "Филиал.2, 6"}));
        QCOMPARE(window.findChild<QLabel *>("hint")->text(), "Del - удалить из списка");
        QCOMPARE(namedButton(&window, "makeReport")->text(), "Составить отчет");
        QCOMPARE(namedButton(&window, "exit")->text(), "Выход");
    }

    void deleteTakesEntriesOut_data()
    {
        QTest::addColumn<bool>("makersList");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("manufacturer") << true << 1 << QStringList{"Германия", "Россия", "Финляндия"};
        QTest::newRow("client") << false << 0
                                << QStringList{"ИП Иванов А.П., 2", "Магазин Весна,3", "Оптторг, 4", "Основной.1, 5",
                                               "Филиал.2, 6"};
    }
    void deleteTakesEntriesOut()
    {
        QFETCH(bool, makersList);
        QFETCH(int, row);
        QFETCH(QStringList, left);
        Firm firm(realisticFirm());
        spsfirm window(firm.paths);
        QAbstractItemView *list = makersList ? static_cast<QAbstractItemView *>(window.makers()) : window.clients();
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(tools::testing::listTexts(list), left);
    }

    void clientDoubleClickLeavesItAlone()
    {
        Firm firm(realisticFirm());
        spsfirm window(firm.paths);
        window.show();
        doubleClickRow(window.clients(), 2);
        QCOMPARE(tools::testing::listTexts(window.clients()), QStringList{"Магазин Весна,3"});
        QCOMPARE(window.clients()->list().keyAt(0), qint64(3)); // the line keeps its client's code
        QVERIFY(!window.dateWindow());
    }

    void dateWindowStartsAtTheYearsBeginning()
    {
        Firm firm(realisticFirm());
        spsfirm window(firm.paths);
        window.show();
        QTest::mouseClick(namedButton(&window, "makeReport"), Qt::LeftButton);
        spsfirmTov *dates = window.dateWindow();
        QVERIFY(dates);
        QVERIFY(dates->isVisible());
        QCOMPARE(dates->windowTitle(), "Укажите диапазон дат для составления отчета");
        QFont titleFont = QApplication::font("QWorkspaceTitleBar");
        titleFont.setBold(true);
        QVERIFY(dates->width() >= QFontMetrics(titleFont).horizontalAdvance(dates->windowTitle()) + 100);
        QCOMPARE(comboTexts(dates->findChild<QComboBox *>("startYear")), (QStringList{" 2025", " 2026"}));
        QCOMPARE(comboTexts(dates->findChild<QComboBox *>("startMonth")).value(11), "Декабрь");
        QCOMPARE(dates->findChild<QComboBox *>("endDay")->count(), 31);
        QCOMPARE(dates->findChild<QComboBox *>("startDay")->currentText(), " 1");
        QCOMPARE(dates->findChild<QComboBox *>("startMonth")->currentText(), "Январь");
        QCOMPARE(dates->findChild<QComboBox *>("startYear")->currentText(), " 2026");
        QCOMPARE(dates->findChild<QComboBox *>("endDay")->currentText(), " 15");
        QCOMPARE(dates->findChild<QComboBox *>("endMonth")->currentText(), "Март");
        QCOMPARE(dates->findChild<QComboBox *>("endYear")->currentText(), " 2026");
        QVERIFY(namedButton(dates, "makeReport")->isDefault());
        QTest::mouseClick(namedButton(dates, "exit"), Qt::LeftButton);
        QTRY_VERIFY(!window.dateWindow());
        QVERIFY(!firm.exists("report.doc"));
    }

    // A double click on a manufacturer reports on it alone.
    void manufacturerDoubleClickMakesItsReport()
    {
        Firm firm(realisticFirm());
        platform::ScopedRecordingLauncher launcher;
        spsfirm window(firm.paths);
        window.show();
        doubleClickRow(window.makers(), 1);
        QCOMPARE(tools::testing::listTexts(window.makers()), QStringList{"Китай"});
        spsfirmTov *dates = window.dateWindow();
        QVERIFY(dates);
        dates->setStartDate({1, 3, 2026});
        dates->setEndDate({3, 3, 2026});
        QTest::mouseClick(namedButton(dates, "makeReport"), Qt::LeftButton);
        QTRY_VERIFY(!window.dateWindow());
        const QStringList lines = firm.outputLines("report.doc");
        QCOMPARE(lines.value(3), "Прибыль, полученная от реализации товаров фирмы (Страны производителя):Китай");
        QCOMPARE(lines.value(4), "Период с  1 марта 2026 по  3 марта 2026");
        QCOMPARE(lines.size(), 8 + 2 + 4);
        QCOMPARE(launcher->shownFiles.size(), 1);
        QCOMPARE(launcher->shownFiles[0].path, firm.paths.inWork(u"report.doc"));
        QVERIFY(launcher->shownFiles[0].maximized);
        QVERIFY(window.isVisible());
    }

    void enterOnAManufacturerOpensTheDates()
    {
        Firm firm(realisticFirm());
        spsfirm window(firm.paths);
        window.show();
        window.makers()->setCurrentRow(2);
        QTest::keyClick(window.makers(), Qt::Key_Return);
        QCOMPARE(tools::testing::listTexts(window.makers()), QStringList{"Россия"});
        QVERIFY(window.dateWindow());
    }

    void endBeforeStartDoesNothing()
    {
        Firm firm(realisticFirm());
        platform::ScopedRecordingLauncher launcher;
        platform::ScopedDialogs dialogs; // no question may be asked
        spsfirm window(firm.paths);
        window.show();
        QTest::mouseClick(namedButton(&window, "makeReport"), Qt::LeftButton);
        spsfirmTov *dates = window.dateWindow();
        dates->setStartDate({10, 3, 2026});
        dates->setEndDate({9, 3, 2026});
        QTest::mouseClick(namedButton(dates, "makeReport"), Qt::LeftButton);
        QVERIFY(window.dateWindow());
        QVERIFY(dates->isVisible());
        QVERIFY(!firm.exists("report.doc"));
        QVERIFY(launcher->shownFiles.isEmpty());
    }

    void escapeEndsTheProgram()
    {
        Firm firm(realisticFirm());
        spsfirm window(firm.paths);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(window.makers(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        // The program leaves the firm directory as it found it.
        QVERIFY(!firm.exists("1"));
    }

    void writeFailureIsShown()
    {
        Firm firm(realisticFirm());
        QDir().mkpath(firm.paths.inWork(u"report.doc")); // a folder where the report goes
        platform::ScopedRecordingLauncher launcher;
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("report.doc"),
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        spsfirm window(firm.paths);
        window.show();
        QTest::mouseClick(namedButton(&window, "makeReport"), Qt::LeftButton);
        QTest::mouseClick(namedButton(window.dateWindow(), "makeReport"), Qt::LeftButton);
        QVERIFY(dialogs->verifyDone());
        QVERIFY(launcher->shownFiles.isEmpty());
        QVERIFY(window.dateWindow());
    }
};

VORNA_TEST(TestSpsfirm)
#include "test_spsfirm.moc"
