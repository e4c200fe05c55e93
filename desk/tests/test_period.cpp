// The period question of the journal listings: its text, the answers it
// refuses, and the date test of the period an answer gives.
#include "desk/period.h"
#include "platform/testing.h"

using namespace desk;

class TestPeriod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refusedAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("told");
        QTest::newRow("cancel") << "" << false;
        QTest::newRow("month 13") << "13" << true;
        QTest::newRow("a letter") << "x" << true;
        QTest::newRow("31 February") << "31-02-2026" << true;
        QTest::newRow("no date at all") << "abcdef" << true;
    }
    void refusedAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, told);
        const PeriodAnswer a = readPeriodAnswer(answer, u"05-25-2026", 0);
        QVERIFY(!a.period);
        QCOMPARE(!a.error.isEmpty(), told);
    }

    void promptText()
    {
        const QString text = periodPromptText(0);
        QVERIFY(text.startsWith(QStringLiteral("Укажите месяц или дату :\n\n1 -  Январь\n2 -  Февраль\n")));
        QVERIFY(text.endsWith(QStringLiteral("12 -  Декабрь\n\n0 -  За весь период")));
        QCOMPARE(periodPromptTitle(0), QStringLiteral("Дополнительный запрос !"));
    }

    // A record's date read as text and as the bytes of the file: both tests
    // agree.
    void periodContains_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("fileDate");
        QTest::addColumn<bool>("inside");
        QTest::newRow("May in May") << "5" << "05-11-2026" << true;
        QTest::newRow("May of another year") << "5" << "05-11-2025" << false;
        QTest::newRow("May, June's date") << "05" << "06-11-2026" << false;
        QTest::newRow("whole period, any year") << "0" << "01-03-2019" << true;
        QTest::newRow("the day itself") << " 20-05-2026 " << "05-20-2026" << true;
        QTest::newRow("the next day") << "20-05-2026" << "05-21-2026" << false;
        QTest::newRow("a month, a cut date") << "5" << "05-11" << false;
    }
    void periodContains()
    {
        QFETCH(QString, answer);
        QFETCH(QString, fileDate);
        QFETCH(bool, inside);
        const PeriodAnswer a = readPeriodAnswer(answer, u"05-25-2026", 0);
        QVERIFY(a.period);
        QCOMPARE(a.period->contains(QStringView(fileDate)), inside);
        const QByteArray bytes = fileDate.toLatin1();
        QCOMPARE(a.period->contains(QByteArrayView(bytes)), inside);
    }
};

VORNA_TEST(TestPeriod)
#include "test_period.moc"
