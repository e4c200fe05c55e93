#include "platform/testing.h"
#include "store/dorvik.h"
#include "store/files.h"
#include "store/records.h"
#include "tools/common/tooltesting.h"

#include <QFile>

using store::testing::Firm;

namespace {

QByteArray bytesOf(const QString &path)
{
    return QFile::exists(path) ? store::testing::readBytes(path) : QByteArray("<missing>");
}

} // namespace

class TestDorvik : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<double>("reward");
        QTest::addColumn<int>("malformedLine"); // 0: a sound file
        QTest::newRow("whole") << QByteArray(" 10\r\n") << 10.0 << 0;
        QTest::newRow("fraction") << QByteArray(" 2.5\r\n") << 2.5 << 0;
        QTest::newRow("as first created") << QByteArray("0\r\n") << 0.0 << 0;
        QTest::newRow("empty file") << QByteArray() << 0.0 << 0;
        QTest::newRow("no line end") << QByteArray(" 7") << 7.0 << 0;
        QTest::newRow("blank lines after") << QByteArray(" 7\r\n\r\n") << 7.0 << 0;
        QTest::newRow("text") << QByteArray("abc\r\n") << 0.0 << 1;
        QTest::newRow("two values") << QByteArray(" 10, 5\r\n") << 0.0 << 1;
        QTest::newRow("a second line") << QByteArray(" 10\r\n 5\r\n") << 0.0 << 2;
    }
    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(double, reward);
        QFETCH(int, malformedLine);
        Firm firm;
        store::testing::writeBytes(store::forwarderRewardPath(firm.paths), content);
        try {
            QCOMPARE(store::readForwarderReward(firm.paths), reward);
            QCOMPARE(malformedLine, 0);
        } catch (const store::MalformedFile &damage) {
            QCOMPARE(damage.where().line, qint64(malformedLine));
            QCOMPARE(bytesOf(store::forwarderRewardPath(firm.paths)), content);
        }
    }

    void missingFileReadsZeroAndStaysMissing()
    {
        Firm firm;
        QCOMPARE(store::readForwarderReward(firm.paths), 0.0);
        QVERIFY(!QFile::exists(store::forwarderRewardPath(firm.paths)));
    }

    void ensureCreatesZero_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("missing") << QByteArray("<missing>") << QByteArray("0\r\n");
        QTest::newRow("empty") << QByteArray() << QByteArray("0\r\n");
        QTest::newRow("a stored value stays") << QByteArray(" 12\r\n") << QByteArray(" 12\r\n");
    }
    void ensureCreatesZero()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        Firm firm;
        const QString path = store::forwarderRewardPath(firm.paths);
        if (before != "<missing>")
            store::testing::writeBytes(path, before);
        store::ensureForwarderReward(firm.paths);
        QCOMPARE(bytesOf(path), after);
    }

    void writeIsANumberItem_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("whole") << 10.0 << QByteArray(" 10\r\n");
        QTest::newRow("fraction") << 7.5 << QByteArray(" 7.5\r\n");
        QTest::newRow("zero") << 0.0 << QByteArray(" 0\r\n");
        QTest::newRow("negative") << -1.0 << QByteArray("-1\r\n");
    }
    void writeIsANumberItem()
    {
        QFETCH(double, percent);
        QFETCH(QByteArray, content);
        Firm firm;
        store::writeLines(store::forwarderRewardPath(firm.paths), {QStringLiteral(" 99")});
        store::writeForwarderReward(firm.paths, percent);
        QCOMPARE(bytesOf(store::forwarderRewardPath(firm.paths)), content);
        QCOMPARE(store::readForwarderReward(firm.paths), percent);
    }
};

VORNA_TEST(TestDorvik)
#include "test_dorvik.moc"
