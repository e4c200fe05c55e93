// The start-up as the operator meets it: the start-up window with its timer,
// the login that follows, the busy-marker question, the window closed by the
// operator, and a start-up step that fails.
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "shell/Form1Pusk.h"
#include "shell/parol.h"
#include "shell/pusk.h"
#include "shell/startupflow.h"
#include "startupfixture.h"
#include "store/changeset.h"
#include "store/device.h"
#include "store/error.h"
#include "store/stock.h"

#include <QTimer>

using namespace shell;
using namespace desk;
using namespace startuptest;

namespace {

// The stock copy takes the warehouses straight from the directory here.
void copyFromDirectory(const StartupFlow &flow, const store::Paths &paths)
{
    flow.startupWindow()->setWarehouseList([paths]() -> std::optional<QStringList> { return store::warehouseFiles(paths); });
}

} // namespace

class TestStartupFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void configuredFirmReachesTheLogin()
    {
        Firm firm;
        StartupFlow flow(app());
        firm.configure();
        putLines(firm.stock(u"Склад.1"), {});
        platform::ScopedDialogs dialogs;
        QVERIFY(flow.start());
        QVERIFY(!flow.firstRunDialog());
        pusk *startup = flow.startupWindow();
        QVERIFY(startup);
        QVERIFY(startup->isVisible());
        QCOMPARE(startup->windowTitle(), QStringLiteral("Vorna 2000 v5.0 (20180222)"));
        QVERIFY(startup->timer()->isActive());
        QCOMPARE(readLines(firm.work(u"pusk")), QStringList{"111111"});
        QCOMPARE(protocolMessages(firm.paths), QStringList{" Старт"});

        copyFromDirectory(flow, firm.paths);
        startup->timerFired();
        QVERIFY(!startup->timer()->isActive());
        QVERIFY(flow.loginWindow());
        QVERIFY(flow.loginWindow()->isVisible());
        QVERIFY(startup->isVisible()); // behind the login until it closes
        QCOMPARE(app().session.firmName, QStringLiteral("Фирма"));
        QCOMPARE(readLines(firm.work(u"vorna.cnf"))[2], QStringLiteral("03-14-2025"));
        QVERIFY(QFile::exists(firm.data(u"setprn.vrd")));
    }

    // A change of several files that a killed program left is finished
    // before the start-up reads vorna.cnf; one that cannot be read stops the
    // start-up with its name, and nothing is read.
    void interruptedChangeIsFinishedBeforeAnythingIsRead()
    {
        Firm firm;
        StartupFlow flow(app());
        firm.configure();
        {
            // The disk keeps failing after the commit record: the change is
            // made, and left for the next program to finish.
            const store::device::FailingDevice disk(
                {{.call = store::device::Call::Rename, .pathPart = firm.work(u"vorna.cnf"), .lasting = true}});
            store::ChangeSet change(firm.paths);
            store::NewVersion &config = change.rewrite(firm.work(u"vorna.cnf"));
            for (const char *line : {"AAAAAAAAAA", "Новая фирма", "03-01-2025", "0", " 0"})
                config.writeLine(QString::fromUtf8(line));
            QVERIFY(change.commit().has_value());
        }
        platform::ScopedDialogs dialogs;
        QVERIFY(flow.start());
        QCOMPARE(readLines(firm.work(u"vorna.cnf"))[1], QStringLiteral("Новая фирма"));
        const QStringList messages = protocolMessages(firm.paths);
        QCOMPARE(messages.size(), 3);
        QVERIFY2(messages[0].startsWith(u" Изменение файлов сделано, но не доведено до конца"), qPrintable(messages[0]));
        QCOMPARE(messages.mid(1), (QStringList{" Завершено прерванное изменение файлов: vorna.cnf", " Старт"}));
        flow.startupWindow()->close();
    }

    void unreadableCommitRecordStopsTheStart()
    {
        Firm firm;
        StartupFlow flow(app());
        firm.configure();
        store::testing::writeBytes(firm.work(u"vorna.commit"), "VORNA CHANGE 1\nrename\n");
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("vorna.commit повреждена, строка 2"),
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        QVERIFY(!flow.start());
        QVERIFY(!flow.startupWindow());
        QVERIFY(QFile::exists(firm.work(u"vorna.commit")));
    }

    void busyMarkerAnsweredNoEndsAtOnce()
    {
        Firm firm;
        StartupFlow flow(app());
        firm.configure();
        putLines(firm.work(u"pusk"), {"111111"});
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("База данных занята!"),
                            .match = platform::TextMatch::Contains},
                           platform::Answer::No);
        QVERIFY(!flow.start());
        QVERIFY(!flow.startupWindow());
        QVERIFY(!QFile::exists(firm.work(u"protokol.txt")));
    }

    void operatorClosingTheStartupWindow()
    {
        Firm firm;
        StartupFlow flow(app());
        firm.configure();
        putLines(firm.stock(u"Склад.1"), {});
        QVERIFY(flow.start());
        copyFromDirectory(flow, firm.paths);
        flow.startupWindow()->timerFired();
        QVERIFY(flow.loginWindow());
        flow.startupWindow()->close();
        QVERIFY(!flow.loginWindow() || !flow.loginWindow()->isVisible());
        QVERIFY(!QFile::exists(firm.work(u"pusk")));
        QCOMPARE(protocolMessages(firm.paths),
                 (QStringList{" Старт", " Форма PUSK (где логотип) завершает работу некорректно"}));
        QCOMPARE(app().session.access, desk::Access::Limited);
    }

    void closedBeforeTheTimerRunsNothing()
    {
        Firm firm;
        StartupFlow flow(app());
        firm.configure();
        QVERIFY(flow.start());
        QVERIFY(flow.startupWindow()->timer()->isActive());
        flow.startupWindow()->close();
        QVERIFY(!flow.startupWindow()->timer()->isActive());
        QVERIFY(!QFile::exists(firm.data(u"setprn.vrd")));
        QVERIFY(!QFile::exists(firm.work(u"pusk")));
    }

    void failingStepStopsWithAMessage()
    {
        Firm firm;
        StartupFlow flow(app());
        firm.configure();
        putLines(firm.stock(u"Склад.1"), {});
        QDir().mkpath(firm.data(u"adjustment.vrd")); // a directory where the file should be
        QVERIFY(flow.start());
        copyFromDirectory(flow, firm.paths);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("adjustment.vrd"),
                                .match = platform::TextMatch::Contains},
                               platform::Answer::Ok);
            flow.startupWindow()->timerFired();
        }
        QVERIFY(!flow.loginWindow());
        QVERIFY(!QFile::exists(firm.work(u"pusk")));
    }
};

VORNA_TEST(TestStartupFlow)
#include "test_startupflow.moc"
