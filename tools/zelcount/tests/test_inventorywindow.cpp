#include "platform/launcher.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/common/windowtesting.h"
#include "tools/zelcount/inventorywindow.h"

#include <QCheckBox>
#include <QListWidget>

using namespace zelcount;
using namespace tools::testing;

class TestInventoryWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsItsParts()
    {
        Firm firm(realisticFirm());
        InventoryWindow window(firm.paths);
        QCOMPARE(window.windowTitle(), "zelcount");
        QCOMPARE(listTexts(window.allWarehouses()), (QStringList{"Основной.1", "Филиал.2"}));
        QCOMPARE(window.chosenWarehouses()->count(), 0);
        QCOMPARE(namedButton(&window, "add")->text(), "Добавить");
        QCOMPARE(namedButton(&window, "remove")->text(), "Убрать");
        QCOMPARE(namedButton(&window, "makeSheet")->text(), "Выполнить в кратчайшие сроки.");
        const QList<std::tuple<const char *, const char *, bool>> boxes{
            {"purchasePrice", "Указать закупочную цену", false},
            {"price1", "Указать цену реализации согласно прайс-листа 1", true},
            {"price2", "Указать цену реализации согласно прайс-листа 2", false},
            {"price3", "Указать цену реализации согласно прайс-листа 3", false}};
        for (const auto &[name, text, checked] : boxes) {
            auto *box = window.findChild<QCheckBox *>(QLatin1String(name));
            QVERIFY2(box, name);
            QCOMPARE(box->text(), QString::fromUtf8(text));
            QCOMPARE(box->isChecked(), checked);
        }
    }

    void addingAndRemoving()
    {
        Firm firm(realisticFirm());
        platform::ScopedDialogs dialogs;
        dialogs->expectBeep();
        InventoryWindow window(firm.paths);
        window.allWarehouses()->setCurrentRow(-1);
        window.addWarehouse(); // none selected: the first
        QCOMPARE(listTexts(window.chosenWarehouses()), QStringList{"Основной.1"});
        window.allWarehouses()->setCurrentRow(1);
        QTest::mouseClick(namedButton(&window, "add"), Qt::LeftButton);
        QCOMPARE(listTexts(window.chosenWarehouses()), (QStringList{"Основной.1", "Филиал.2"}));
        window.addWarehouse(); // already chosen: a beep, no second entry
        QCOMPARE(window.chosenWarehouses()->count(), 2);
        QVERIFY(dialogs->verifyDone());

        window.chosenWarehouses()->setCurrentRow(-1);
        window.removeWarehouse(); // none selected: nothing
        QCOMPARE(window.chosenWarehouses()->count(), 2);
        window.chosenWarehouses()->setCurrentRow(0);
        QTest::mouseClick(namedButton(&window, "remove"), Qt::LeftButton);
        QCOMPARE(listTexts(window.chosenWarehouses()), QStringList{"Филиал.2"});
    }

    void makesAndShowsTheSheet()
    {
        Firm firm(realisticFirm());
        platform::ScopedRecordingLauncher launcher;
        InventoryWindow window(firm.paths);
        window.allWarehouses()->setCurrentRow(0);
        window.addWarehouse();
        window.allWarehouses()->setCurrentRow(1);
        window.addWarehouse();
        window.findChild<QCheckBox *>("purchasePrice")->setChecked(true);
        QTest::mouseClick(namedButton(&window, "makeSheet"), Qt::LeftButton);
        const QString diff =
            lineDifference(firm.outputLines("report.doc"), readCrlfLines(ZELCOUNT_GOLDEN_DIR "/report.doc"));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(launcher->shownFiles.size(), 1);
        QCOMPARE(launcher->shownFiles[0].path, firm.paths.inWork(u"report.doc"));
        QVERIFY(launcher->shownFiles[0].maximized);
    }

    void noWarehouseNoSheet()
    {
        Firm firm(realisticFirm());
        platform::ScopedRecordingLauncher launcher;
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("хотя бы один склад"),
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        InventoryWindow window(firm.paths);
        window.makeSheet();
        QVERIFY(dialogs->verifyDone());
        QVERIFY(!firm.exists("report.doc"));
        QVERIFY(launcher->shownFiles.isEmpty());
    }
};

VORNA_TEST(TestInventoryWindow)
#include "test_inventorywindow.moc"
