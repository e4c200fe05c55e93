// The start-up over files with a malformed record: each such file is left
// byte for byte as it was, the others are copied as always, the protocol
// log names the file and the line, and the operator is told to run the
// database test.
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "shell/startup.h"
#include "startupfixture.h"
#include "store/device.h"
#include "store/error.h"
#include "store/journal.h"
#include "store/stock.h"

using namespace shell;
using namespace desk;
using namespace startuptest;

namespace {

const QString kLot = QStringLiteral(" 1, 7,02-03-2025, 1, 1, 100, 120, 0, 0, 10,-2,0, 0, 0, 0");
const QString kLine = QStringLiteral(" 1, 5,02-03-2025, 1, 1, 1, 2, 10,0, 0, 0, 0");

QStringList shortened(const QString &record) { return {record.section(u',', 0, -2)}; }

} // namespace

class TestDamagedStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void damagedFileIsLeftAndTold_data()
    {
        QTest::addColumn<QString>("file"); // relative to the firm directory
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");
        QTest::newRow("journal: one item missing on line 1")
            << QStringLiteral("vorna/naklout.vrd") << (shortened(kLine) + QStringList{kLine, kLine, kLine}) << 1;
        QTest::newRow("journal: a text where a number belongs")
            << QStringLiteral("vorna/naklout.vrd") << QStringList{kLine, QString(kLine).replace(QStringLiteral(" 2,"), QStringLiteral(" два,"))} << 2;
        QTest::newRow("stock file: extra items")
            << QStringLiteral("vorna/vorna/Склад.2") << QStringList{kLot, kLot + QStringLiteral(", 9"), kLot} << 2;
        QTest::newRow("catalogue: a code that is no number")
            << QStringLiteral("vorna/towar.vrd")
            << QStringList{"Болт", "один,00-00-0000", "Завод", " 0, 20, 0,Группа, 1", "", "шт."} << 2;
    }
    void damagedFileIsLeftAndTold()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        Firm firm;
        firm.configure();
        putLines(firm.data(u"naklout.vrd"), {kLine});
        putLines(firm.stock(u"Склад.1"), {kLot});
        putLines(firm.stock(u"Склад.2"), {kLot});
        putLines(firm.work(file), lines);
        const QByteArray damaged = readBytes(firm.work(file));

        const QString told = QStringLiteral("Файл %1 поврежден: строка %2 - запись не того вида. "
                                            "Файл оставлен как есть; запустите тест базы данных.")
                                 .arg(QDir::toNativeSeparators(file))
                                 .arg(line);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"),
                            .text = told,
                            .buttons = platform::Buttons::Ok,
                            .icon = platform::Icon::Warning},
                           platform::Answer::Ok);
        QCOMPARE(runStartupSteps(app(), [&] { return std::optional(store::warehouseFiles(firm.paths)); }),
                 StartupResult::DoneLeavingDamage);
        QCOMPARE(readBytes(firm.work(file)), damaged);
        QVERIFY(protocolMessages(firm.paths).contains(u' ' + told));
        // A stock file that is well formed is copied as always (its negative
        // remainder becomes 0), unless the journal's damage stops the copies.
        const bool copied = file != u"vorna/naklout.vrd";
        QCOMPARE(store::readStockFile(firm.stock(u"Склад.1")).first().remaining, copied ? 0.0 : -2.0);
        QCOMPARE(store::testing::entriesBelow(firm.paths.dataDir()).filter(QStringLiteral("~")), QStringList());
    }

    // A set-up whose configuration does not reach the disk is no set-up.
    void firstRunThatCannotWriteTheConfigurationFails()
    {
        Firm firm;
        FirstRunAnswers answers;
        answers.firmName = QStringLiteral("Фирма");
        answers.warehouse = QStringLiteral("Склад");
        const store::device::FailingDevice disk(
            {{.call = store::device::Call::SyncFile, .error = ENOSPC, .pathPart = QStringLiteral("vorna.cnf")}});
        QVERIFY_THROWS_EXCEPTION(store::StoreError, installFirm(firm.paths, answers));
        QVERIFY(!QFile::exists(firm.work(u"vorna.cnf")));
    }
};

VORNA_TEST(TestDamagedStartup)
#include "test_damagedstartup.moc"
