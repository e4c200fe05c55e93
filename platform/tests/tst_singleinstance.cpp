#include "platform/singleinstance.h"
#include "platform/testing.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace platform;

class SingleInstanceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondCopyInTheSameFolderIsDetected()
    {
        QTemporaryDir dir;
        SingleInstance first(dir.path(), QStringLiteral("vornadesk"));
        QCOMPARE(first.acquire(), InstanceState::Only);
        QVERIFY(first.held());
        QVERIFY(QFile::exists(first.lockPath()));
        QVERIFY(QFileInfo(first.lockPath()).fileName().startsWith(QLatin1Char('.')));

        SingleInstance second(dir.path(), QStringLiteral("vornadesk"));
        QCOMPARE(second.acquire(), InstanceState::Another);
        QVERIFY(!second.held());
        QVERIFY(!second.message().isEmpty());
        QCOMPARE(first.acquire(), InstanceState::Only); // asking again keeps it
    }

    void otherProgramsAndFoldersAreIndependent()
    {
        QTemporaryDir dir, otherDir;
        SingleInstance desk(dir.path(), QStringLiteral("vornadesk"));
        QCOMPARE(desk.acquire(), InstanceState::Only);
        SingleInstance tool(dir.path(), QStringLiteral("zeltest"));
        QCOMPARE(tool.acquire(), InstanceState::Only);
        SingleInstance otherFirm(otherDir.path(), QStringLiteral("vornadesk"));
        QCOMPARE(otherFirm.acquire(), InstanceState::Only);
    }

    void lockIsFreeAfterTheCopyEnds()
    {
        QTemporaryDir dir;
        auto first = std::make_unique<SingleInstance>(dir.path(), QStringLiteral("vornadesk"));
        QCOMPARE(first->acquire(), InstanceState::Only);
        first.reset();
        SingleInstance second(dir.path(), QStringLiteral("vornadesk"));
        QCOMPARE(second.acquire(), InstanceState::Only);
    }

    void lockOfADeadProcessIsTakenOver()
    {
        QTemporaryDir dir;
        QByteArray contents;
        QString path;
        {
            SingleInstance owner(dir.path(), QStringLiteral("vornadesk"));
            QCOMPARE(owner.acquire(), InstanceState::Only);
            path = owner.lockPath();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            contents = file.readAll();
        }
        // The same lock as left by a process that has ended.
        QProcess ended;
        ended.start(QStringLiteral("true"));
        QVERIFY(ended.waitForStarted());
        const qint64 deadPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        QList<QByteArray> lines = contents.split('\n');
        lines[0] = QByteArray::number(deadPid);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n'));
        file.close();

        SingleInstance next(dir.path(), QStringLiteral("vornadesk"));
        QCOMPARE(next.acquire(), InstanceState::Only);
        QVERIFY(next.held());
        // What the program logs about it names the process that is gone.
        QVERIFY2(next.takenOver().contains(QString::number(deadPid)), qPrintable(next.takenOver()));
    }

    // A lock left by a copy on another computer is never taken for stale:
    // it is told, and taken over only when asked to.
    void lockOfAnotherComputerIsToldAndTakenOverOnRequest()
    {
        QTemporaryDir dir;
        SingleInstance copy(dir.path(), QStringLiteral("vornadesk"));
        QFile file(copy.lockPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("4242\nvornadesk\nother-computer.example\n");
        file.close();

        QCOMPARE(copy.acquire(), InstanceState::ForeignLock);
        QVERIFY(!copy.held());
        QVERIFY2(copy.message().contains(QStringLiteral("other-computer.example")), qPrintable(copy.message()));
        QCOMPARE(copy.takeOverForeignLock(), InstanceState::Only);
        QVERIFY(copy.held());
        QVERIFY2(copy.takenOver().contains(QStringLiteral("other-computer.example")), qPrintable(copy.takenOver()));
    }

    // A lock that names no copy (a copy killed between creating the file and
    // writing its process id, or one whose file is damaged) is stale: taken
    // over, and what the program logs says so.
    void lockThatNamesNobodyIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray("12");
        QTest::newRow("no process id") << QByteArray("0\nvornadesk\n");
    }
    void lockThatNamesNobodyIsTakenOver()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        SingleInstance copy(dir.path(), QStringLiteral("vornadesk"));
        QFile file(copy.lockPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        QCOMPARE(copy.acquire(), InstanceState::Only);
        QVERIFY(copy.held());
        QVERIFY2(copy.takenOver().contains(copy.lockPath()), qPrintable(copy.takenOver()));
    }

    void freshLockTakesNothingOver()
    {
        QTemporaryDir dir;
        SingleInstance copy(dir.path(), QStringLiteral("vornadesk"));
        QCOMPARE(copy.acquire(), InstanceState::Only);
        QVERIFY(copy.takenOver().isEmpty());
    }

    void unwritableFolderFails()
    {
        SingleInstance copy(QStringLiteral("/no/such/firm"), QStringLiteral("vornadesk"));
        QCOMPARE(copy.acquire(), InstanceState::Failed);
        QVERIFY(!copy.message().isEmpty());
    }
};

VORNA_TEST(SingleInstanceTest)
#include "tst_singleinstance.moc"
