#include "platform/archive.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "store/stock.h"
#include "sheets/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/zeltune/Form1.h"
#include "tools/zeltune/batch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace zeltune;
using store::testing::Firm;

namespace {

const QString kFirm = QStringLiteral(ZELTUNE_FIXTURES_DIR "/firm");
const QDate kToday(2026, 1, 20);

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

tools::testing::BatchOutcome runBatch(const QStringList &arguments)
{
    return tools::testing::runBatch(zeltuneTool([] { return kToday; }), arguments);
}

} // namespace

class TestZeltuneWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controls()
    {
        Firm firm(kFirm);
        Form1 form(firm.paths, kToday);
        QCOMPARE(form.windowTitle(), QStringLiteral("Оптимизатор базы данных (v4.6-4.8)"));
        QCOMPARE(form.findChild<QCheckBox *>("Check1")->text(), QStringLiteral("\"Погасить\" все накладные включительно по"));
        QCOMPARE(form.findChild<QCheckBox *>("Check2")->text(),
                 QStringLiteral("Удалить все накладные и оформить товарные остатки накладной, указав :"));
        QCOMPARE(form.findChild<QCheckBox *>("Check3")->text(), QStringLiteral("Произвести переиндексацию"));
        for (const char *name : {"Check1", "Check2", "Check3"})
            QVERIFY(!form.findChild<QCheckBox *>(name)->isChecked());
        QCOMPARE(form.findChild<QPushButton *>("Command1")->text(), QStringLiteral("Выполнить все отмеченные операции"));
        QCOMPARE(form.findChild<QLabel *>("Label1")->text(), QStringLiteral("Поставщик"));
        QCOMPARE(form.findChild<QLabel *>("Label2")->text(), QStringLiteral("Основание для получения"));

        const auto *day = form.findChild<QComboBox *>("Combo1");
        QCOMPARE(day->count(), 31);
        QCOMPARE(day->currentText(), QStringLiteral("20"));
        const auto *month = form.findChild<QComboBox *>("Combo2");
        QCOMPARE(items(month).first(), QStringLiteral("Январь"));
        QCOMPARE(items(month).last(), QStringLiteral("Декабрь"));
        QCOMPARE(month->currentText(), QStringLiteral("Январь"));
        const auto *year = form.findChild<QComboBox *>("Combo3");
        QCOMPARE(items(year), (QStringList{" 2025", " 2026", " 2027"}));
        QCOMPARE(year->currentText(), QStringLiteral(" 2026"));
        // The directory lines unchanged, the first chosen.
        const auto *supplier = form.findChild<QComboBox *>("Combo4");
        QCOMPARE(items(supplier), (QStringList{"Поставщик Опт, 2", "Магазин Луч, 5", "Склад.1,9", "Склад.2, 11"}));
        QCOMPARE(supplier->currentIndex(), 0);
        const auto *basis = form.findChild<QComboBox *>("Combo5");
        QCOMPARE(items(basis), (QStringList{"Наличные, 1", "Безнал,4"}));
        QCOMPARE(basis->currentIndex(), 0);
    }

    void marked()
    {
        Firm firm(kFirm);
        Form1 form(firm.paths, kToday);
        QVERIFY(!form.markedOperations().any());
        form.findChild<QCheckBox *>("Check1")->setChecked(true);
        form.findChild<QComboBox *>("Combo1")->setCurrentIndex(30);
        form.findChild<QComboBox *>("Combo2")->setCurrentIndex(11);
        form.findChild<QComboBox *>("Combo3")->setCurrentIndex(0);
        form.findChild<QCheckBox *>("Check2")->setChecked(true);
        form.findChild<QComboBox *>("Combo4")->setCurrentIndex(3);
        form.findChild<QComboBox *>("Combo5")->setCurrentIndex(1);
        const Operations ops = form.markedOperations();
        QCOMPARE(ops.settleUntil, 20251231);
        QVERIFY(ops.balance);
        QCOMPARE(ops.balance->supplier, 11);
        QCOMPARE(ops.balance->basis, 4);
        QVERIFY(!ops.renumber);
        form.findChild<QCheckBox *>("Check3")->setChecked(true);
        QVERIFY(form.markedOperations().renumber);
    }

    // The button with nothing marked ends the program and changes nothing.
    void nothingMarkedCloses()
    {
        Firm firm(kFirm);
        const QByteArray before = firm.bytes(QStringLiteral("vorna/vorna/Склад.1"));
        Form1 form(firm.paths, kToday);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.lastResult().state, Result::State::NothingMarked);
        QCOMPARE(firm.bytes(QStringLiteral("vorna/vorna/Склад.1")), before);
        QVERIFY(!QFileInfo::exists(backupDir(firm.paths)));
    }

    void renumberFromTheWindow()
    {
        Firm firm(kFirm);
        Form1 form(firm.paths, kToday);
        form.show();
        form.findChild<QCheckBox *>("Check3")->setChecked(true);
        QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QCOMPARE(form.lastResult().state, Result::State::Done);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!form.isVisible());
        QCOMPARE(store::readStockFile(firm.paths.inWarehouses(u"Склад.1"))[5].supplier, 4.0);
    }

    // A refusal is shown in the box "Ошибка!" and the program ends.
    void refusalIsShown()
    {
        Firm firm(kFirm);
        QStringList twice = store::testing::readCrlfLines(firm.paths.inData(u"towar.vrd"));
        twice += twice.mid(0, 6);
        store::writeLines(firm.paths.inData(u"towar.vrd"), twice);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Ошибка!"),
                            .text = QStringLiteral("\nДва товара с одинаковым кодом ( 3)в файле towar.vrd")},
                           platform::Answer::Ok);
        Form1 form(firm.paths, kToday);
        form.show();
        form.findChild<QCheckBox *>("Check3")->setChecked(true);
        QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QVERIFY(dialogs->verifyDone());
        QVERIFY(!form.isVisible());
        QCOMPARE(form.lastResult().state, Result::State::Refused);
    }

    void batchWithNothingMarkedSaysSo()
    {
        Firm firm(kFirm);
        const auto b = runBatch(QStringList{"--batch", "--dir", firm.work()});
        QCOMPARE(b.code, 0);
        QCOMPARE(b.out, QStringLiteral("Ни одна операция не отмечена (--balance, --settle-until, --renumber): "
                                       "файлы не изменены.\n"));
        QCOMPARE(b.err, QString());
    }

    void batch_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("changes");
        QTest::newRow("nothing marked") << QStringList{} << 0 << false;
        QTest::newRow("firm and flag first") << QStringList{"/Фирма/1", "--renumber"} << 0 << true;
        QTest::newRow("settlement") << QStringList{"--settle-until", "31-12-2025"} << 0 << true;
        QTest::newRow("balance") << QStringList{"--balance", "2,1"} << 0 << true;
        QTest::newRow("all three") << QStringList{"--balance", "2,1", "--settle-until", "20-01-2026", "--renumber"} << 0
                                   << true;
        QTest::newRow("date in file form") << QStringList{"--settle-until", "12-31-2025"} << tools::kExitUsage << false;
        QTest::newRow("no such day") << QStringList{"--settle-until", "31-02-2025"} << tools::kExitUsage << false;
        QTest::newRow("one code") << QStringList{"--balance", "2"} << tools::kExitUsage << false;
        QTest::newRow("code not a number") << QStringList{"--balance", "2,x"} << tools::kExitUsage << false;
        QTest::newRow("unknown supplier") << QStringList{"--balance", "3,1"} << 1 << false;
    }
    void batch()
    {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(bool, changes);
        Firm firm(kFirm);
        const QByteArray before = firm.bytes(QStringLiteral("vorna/vorna/Склад.1"));
        const auto b = runBatch(QStringList{"--batch", "--dir", firm.work()} + options);
        QCOMPARE(b.code, code);
        QCOMPARE(firm.bytes(QStringLiteral("vorna/vorna/Склад.1")) != before, changes);
        QCOMPARE(b.out.contains(u"Копии файлов до изменения"), changes);
        QCOMPARE(b.err.isEmpty(), code == 0);
    }

    // With one thread in the global pool (a machine of one core, or a
    // process given one), every operation still ends: a file's check waits
    // for its parts, never for a thread it holds itself. A run that has not
    // ended within the budget stops the test executable with a message.
    void batchEndsWithOneThread()
    {
        Firm firm(kFirm);
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        auto ended = std::make_shared<std::atomic<bool>>(false);
        std::thread([ended] {
            for (int waited = 0; waited < 1200 && !*ended; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!*ended) {
                std::fputs("FAIL: zeltune still running after 120 s with one thread in the pool\n", stderr);
                std::_Exit(1);
            }
        }).detach();
        const auto b = runBatch(QStringList{"--batch", "--dir", firm.work(), "--balance", "2,1", "--settle-until",
                                            "20-01-2026", "--renumber"});
        *ended = true;
        pool->setMaxThreadCount(threads);
        QCOMPARE(b.code, 0);
        QVERIFY2(b.err.isEmpty(), qPrintable(b.err));
    }

    // --table: what the run printed, as rows read back from the file.
    void batchTable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("workbook") << "итоги.xlsx";
        QTest::newRow("csv") << "итоги.csv";
    }
    void batchTable()
    {
        QFETCH(QString, file);
        Firm firm(kFirm);
        const QString book = firm.path(file);
        const auto b = runBatch(QStringList{"--batch", "--dir", firm.work(), "--settle-until", "31-12-2025", "--renumber",
                                            "--table", book});
        QCOMPARE(b.code, 0);
        const sheets::ReadTable read = sheets::readTableFile(book);
        QVERIFY2(read.ok(), qPrintable(read.refusal.detail));
        QCOMPARE(read.rows.value(0).value(0), QStringLiteral("Оптимизация базы данных"));
        QCOMPARE(read.rows.value(3).value(2), QStringLiteral("Что"));
        const QStringList printed = b.out.split(u'\n', Qt::SkipEmptyParts);
        // The copies, a row per file settled, three of the renumbering.
        QCOMPARE(read.rows.size(), 4 + printed.size() + 2);
        QCOMPARE(read.rows.last().value(2), QStringLiteral("оснований"));
        const QString differ = sheets::testing::rowsPrinted(book, 4, printed);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // "Восстановить из архива...": the number asked, the main program
    // restores that archive, and what it said is shown.
    void restoreEntryRunsTheMainProgram()
    {
        Firm firm(kFirm);
        setMainProgram(QStringLiteral(VORNADESK_PROGRAM));
        const auto back = qScopeGuard([] { setMainProgram({}); });
        const QByteArray goods = firm.bytes(QStringLiteral("vorna/towar.vrd"));
        QDir().mkpath(firm.path(QStringLiteral("arhiw")));
        QVERIFY(platform::writeZipOfTree(firm.path(QStringLiteral("arhiw/~05.zip")), firm.path(QStringLiteral("vorna")),
                                         QStringLiteral("vorna"), {firm.path(QStringLiteral("vorna.cnf"))})
                    .ok);
        firm.put(QStringLiteral("vrlend.bat"), QStringList{QStringLiteral("RAR a -r arhiw\\~05 vorna\\*")});
        firm.put(QStringLiteral("vorna/towar.vrd"), QStringList{QStringLiteral("Болт")});
        Form1 form(firm.paths, kToday);
        platform::ScopedDialogs dialogs;
        dialogs->expectInput({.title = QStringLiteral("Восстановить из архива")}, {true, QStringLiteral("5")});
        dialogs->expectAsk({.title = QStringLiteral("Восстановить из архива"),
                            .text = QStringLiteral("Данные фирмы восстановлены из"),
                            .match = platform::TextMatch::Contains,
                            .icon = platform::Icon::Information},
                           platform::Answer::Ok);
        form.findChild<QPushButton *>(QStringLiteral("restoreArchive"))->click();
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(firm.bytes(QStringLiteral("vorna/towar.vrd")), goods);
        QVERIFY(firm.exists(QStringLiteral("arhiw/~06.zip"))); // the state before
    }
};

VORNA_TEST(TestZeltuneWindow)
#include "test_form1.moc"
