#include "platform/launcher.h"
#include "platform/testing.h"
#include "tools/common/tooltesting.h"
#include "tools/zeltest/Form1.h"
#include "tools/zeltest/batch.h"
#include "tools/zeltest/tests/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zeltest;
using zeltest::testing::oneFixedFamily;
using store::testing::Firm;

namespace {

const QString kBasic = QStringLiteral(ZELTEST_FIXTURES_DIR "/basic");

tools::testing::BatchOutcome runBatch(const QStringList &arguments)
{
    return tools::testing::runBatch(zeltestTool(oneFixedFamily), arguments);
}

} // namespace

class TestZeltestWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controls()
    {
        Firm firm(kBasic);
        Form1 form(firm.paths, oneFixedFamily);
        QCOMPARE(form.windowTitle(), QStringLiteral("Тест базы данных (20140326)"));
        auto *text1 = form.findChild<QLineEdit *>("Text1");
        QVERIFY(text1);
        QCOMPARE(text1->text(), QStringLiteral("20140326"));
        QVERIFY(text1->isReadOnly());
        auto *label1 = form.findChild<QLabel *>("Label1");
        QVERIFY(label1);
        QCOMPARE(label1->text(),
                 QStringLiteral(" Тестирование базы данных начинается с поиска ФИЗИЧЕСКИХ ошибок. Если таковые есть, то "
                                "программа закончит работу сообщением об ошибке. Где произошла ошибка можно будет "
                                "посмотреть в файле ...\\vorna2000test.dat"));
        auto *command1 = form.findChild<QPushButton *>("Command1");
        QVERIFY(command1);
        QCOMPARE(command1->text(), QStringLiteral("Тестировать"));
    }

    void caption()
    {
        QCOMPARE(progressCaption(5, 27), QStringLiteral("Тест базы данных (Выполнено  5 из  27 )"));
    }

    // "Тестировать": the run under the busy pointer with its progress in the
    // caption, then the log shown maximized and the window closed.
    void runShowsTheLog()
    {
        Firm firm(kBasic);
        platform::ScopedRecordingLauncher launcher;
        QList<Qt::CursorShape> pointers;
        Form1 form(firm.paths, [&](const QString &name) {
            pointers << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
            return oneFixedFamily(name);
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QCOMPARE(pointers.size(), 6);
        QVERIFY(std::all_of(pointers.begin(), pointers.end(), [](Qt::CursorShape s) { return s == Qt::WaitCursor; }));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(form.windowTitle(), progressCaption(29, 29));
        QCOMPARE(launcher->shownFiles.size(), 1);
        QCOMPARE(launcher->shownFiles[0].path, logPath(firm.paths));
        QVERIFY(launcher->shownFiles[0].maximized);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.lastOutcome(), Outcome::Finished);
    }

    void batch_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("damage"); // a line appended to the journal
        QTest::addColumn<int>("code");
        QTest::newRow("sound firm") << QStringList{} << QString() << 0;
        QTest::newRow("firm and flag of the main program") << QStringList{"/ООО Ромашка/1"} << QString() << 0;
        QTest::newRow("logical error") << QStringList{} << " 2, 1,03-10-2026, 1, 2, 1, 5, 12,0, 50, 0, 2O" << 1;
        QTest::newRow("damaged journal") << QStringList{} << " 2, 1,03-10-2026, 1, 2, 1, 5, 12,0, 50, 0" << 2;
    }
    // --batch: the log on standard output, the outcome as the exit code.
    void batch()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, damage);
        QFETCH(int, code);
        Firm firm(kBasic);
        if (!damage.isEmpty())
            store::appendLine(firm.paths.inData(u"naklout.vrd"), damage);
        const auto b = runBatch(extra + QStringList{"--batch", "--dir", firm.work()});
        QCOMPARE(b.code, code);
        const QStringList log = store::testing::readCrlfLines(logPath(firm.paths));
        QCOMPARE(b.out, log.join(u'\n') + u'\n');
        QVERIFY(b.err.isEmpty());
    }

    void help()
    {
        const auto b = runBatch({"--help"});
        QCOMPARE(b.code, 0);
        QVERIFY(b.out.contains(u"--batch"));
        QVERIFY(b.out.contains(u"--dir"));
        QVERIFY(b.out.contains(u"2 - файл поврежден"));
    }
};

VORNA_TEST(TestZeltestWindow)
#include "test_form1.moc"
