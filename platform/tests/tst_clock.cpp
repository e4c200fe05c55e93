#include "platform/clock.h"
#include "platform/testing.h"

class ClockTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { platform::fixClock(QDateTime()); }

    void fixedClockGivesTheFixedMoment()
    {
        const QDateTime moment(QDate(2001, 12, 31), QTime(18, 5, 11));
        platform::fixClock(moment);
        QCOMPARE(platform::now(), moment);
        QCOMPARE(platform::today(), QDate(2001, 12, 31));
        QCOMPARE(platform::timeOfDay(), QTime(18, 5, 11));
    }

    void invalidMomentGivesTheRealClockBack()
    {
        platform::fixClock(QDateTime(QDate(2001, 12, 31), QTime(18, 5, 11)));
        platform::fixClock(QDateTime());
        QVERIFY(platform::now().isValid());
        QVERIFY(platform::today() > QDate(2020, 1, 1));
    }

    void settingNamesAMoment_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDateTime>("moment");
        QTest::newRow("day, at noon") << "2028-02-29" << QDateTime(QDate(2028, 2, 29), QTime(12, 0));
        QTest::newRow("day and time") << "2026-12-31T23:59:30" << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30));
        QTest::newRow("blanks around") << " 2027-01-04 " << QDateTime(QDate(2027, 1, 4), QTime(12, 0));
        QTest::newRow("no such day") << "2027-02-29" << QDateTime();
        QTest::newRow("window form") << "04-01-2027" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("text") << "today" << QDateTime();
    }
    void settingNamesAMoment()
    {
        QFETCH(QString, value);
        QFETCH(QDateTime, moment);
        QCOMPARE(platform::momentOfSetting(value), moment);
    }
};

VORNA_TEST(ClockTest)
#include "tst_clock.moc"
