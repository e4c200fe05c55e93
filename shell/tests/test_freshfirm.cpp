// A firm just made by the first-run set-up and its first start-up passes
// the database test of zeltest without a single error line: what the set-up
// writes by default is sound on a machine that has only the fonts this
// system installs.
#include "platform/testing.h"
#include "shell/Form1Pusk.h"
#include "shell/startup.h"
#include "shell/tests/startupfixture.h"
#include "store/stock.h"

#include <QProcess>

using namespace shell;
using namespace startuptest;

class TestFreshFirm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void passesTheDatabaseTest()
    {
        Firm firm;
        {
            Form1Pusk dialog;
            dialog.fillAndShow(); // the answers the dialog offers by itself
            installFirm(firm.paths, dialog.answers());
            dialog.hide();
        }
        QVERIFY(normaliseConfig(firm.paths, desk::app().session));
        openStartupLog(firm.paths);
        QCOMPARE(runStartupSteps(desk::app(), [&] { return std::optional(store::warehouseFiles(firm.paths)); }),
                 StartupResult::Done);

        QProcess zeltest;
        zeltest.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        zeltest.start(QStringLiteral(ZELTEST_PROGRAM), {QStringLiteral("--batch"), QStringLiteral("--dir"), firm.paths.work});
        QVERIFY2(zeltest.waitForFinished(60000), qPrintable(zeltest.errorString()));
        QCOMPARE(zeltest.exitCode(), 0);

        const QStringList log = readLines(firm.work(u"vorna2000test.dat"));
        QVERIFY(log.contains(QStringLiteral("vorna\\setprn.vrd OK!")));
        QCOMPARE(log.last(), QStringLiteral("Ну, вот и все. Больше ничего <<наковырять>> не удалось."));
        for (const QString &line : log)
            QVERIFY2(!line.contains(u"Ошибка"), qPrintable(line));
    }
};

VORNA_TEST(TestFreshFirm)
#include "test_freshfirm.moc"
