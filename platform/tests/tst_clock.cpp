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
};

VORNA_TEST(ClockTest)
#include "tst_clock.moc"
