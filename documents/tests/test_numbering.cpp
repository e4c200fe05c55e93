#include "documents/numbering.h"
#include "platform/testing.h"

using namespace documents;

class TestNumbering : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The proposal at opening, and the counter after posting that number.
    void proposalAndPosting_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("after");
        QTest::newRow("12/5 main") << " 12. 5" << " " << " 13" << " 13. 5";
        QTest::newRow("12/10 second") << " 12. 10" << "-" << "- 11" << " 12. 11";
        QTest::newRow("12/0 main") << " 12. 0" << " " << " 13" << " 13. 0";
        QTest::newRow("12/10 main in mode 0") << " 12. 10" << "0" << " 13" << " 13. 10";
        QTest::newRow("first of the year") << "0" << " " << " 1" << " 1. 0";
        QTest::newRow("first second of the year") << "0" << "-" << "- 1" << " 0. 1";
    }
    void proposalAndPosting()
    {
        QFETCH(QString, counter);
        QFETCH(QString, mode);
        const store::SeriesCounter c = store::parseSeriesCounter(counter);
        const double number = proposedNumber(c, mode.at(0));
        QTEST(numberBoxText(number), "proposed");
        QTEST(store::seriesCounterText(store::afterPosting(c, numberOfBox(numberBoxText(number)))), "after");
    }

    // After main invoice 13 from 12/10 the second series still goes on at - 11,
    // and after one from 12/0 it starts at - 1.
    void secondSeriesAfterMainPosting_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("nextSecond");
        QTest::newRow("12/0") << " 12. 0" << "- 1";
        QTest::newRow("12/10") << " 12. 10" << "- 11";
    }
    void secondSeriesAfterMainPosting()
    {
        QFETCH(QString, counter);
        const store::SeriesCounter posted = store::afterPosting(store::parseSeriesCounter(counter), 13);
        QCOMPARE(posted.main, 13.0);
        QTEST(numberBoxText(switchedNumber(13, posted)), "nextSecond");
    }

    void seriesSwitch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("switches");
        QTest::newRow("main series only") << int(DocumentKind::Outgoing) << " " << false << false;
        QTest::newRow("both series") << int(DocumentKind::Outgoing) << "0" << false << true;
        QTest::newRow("second series") << int(DocumentKind::Outgoing) << "-" << false << true;
        QTest::newRow("invoice under edit") << int(DocumentKind::Outgoing) << "0" << true << false;
        QTest::newRow("transfer under edit") << int(DocumentKind::Transfer) << "0" << true << true;
        QTest::newRow("incoming invoice") << int(DocumentKind::Incoming) << "0" << false << false;
    }
    void seriesSwitch()
    {
        QFETCH(int, kind);
        QFETCH(QString, mode);
        QFETCH(bool, editing);
        QTEST(switchesSeries(DocumentKind(kind), mode.at(0), editing), "switches");
    }

    void switchedNumbers()
    {
        const store::SeriesCounter c = store::parseSeriesCounter(u" 12. 10");
        QCOMPARE(numberBoxText(switchedNumber(13, c)), QStringLiteral("- 11"));
        QCOMPARE(numberBoxText(switchedNumber(-11, c)), QStringLiteral(" 13"));
        QCOMPARE(numberOfBox(u"- 11"), -11.0);
    }

    // A document's number is one value; its box and heading show it, a
    // bill's number as it was typed.
    void documentNumberShown()
    {
        QCOMPARE(DocumentNumber::of(13).shown(), QStringLiteral(" 13"));
        QCOMPARE(DocumentNumber::of(-6).shown(), QStringLiteral("- 6"));
        QCOMPARE(DocumentNumber::of(1211).value, 1211.0);
        QCOMPARE(DocumentNumber::asTyped(QStringLiteral("17/А")).shown(), QStringLiteral("17/А"));
        QCOMPARE(DocumentNumber::asTyped(QString()).shown(), QStringLiteral(""));
        QVERIFY(!DocumentNumber::asTyped(QString()).shown().isNull());
    }

    void incomingNumberOfTheDay_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("number");
        QTest::newRow("0 on 11 December") << 0.0 << QDate(2026, 12, 11) << 1211.0;
        QTest::newRow("0 on 5 January") << 0.0 << QDate(2026, 1, 5) << 105.0;
        QTest::newRow("typed number stays") << 57.0 << QDate(2026, 12, 11) << 57.0;
    }
    void incomingNumberOfTheDay()
    {
        QFETCH(double, typed);
        QFETCH(QDate, date);
        QTEST(incomingNumber(typed, date), "number");
    }
};

VORNA_TEST(TestNumbering)
#include "test_numbering.moc"
