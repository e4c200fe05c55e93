#include "catalogue/cardvalues.h"

#include "platform/testing.h"

using namespace Qt::StringLiterals;

class TestCardValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldArithmetic_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        QTest::newRow("product") << u"3*4"_s << true << 12.0;
        QTest::newRow("quotient") << u"10/4"_s << true << 2.5;
        QTest::newRow("decimal comma") << u"2,5"_s << true << 2.5;
        QTest::newRow("negative") << u"-5"_s << true << -5.0;
        QTest::newRow("sum with blanks") << u" 2 + 3"_s << true << 5.0;
        QTest::newRow("difference") << u"7-2,5"_s << true << 4.5;
        QTest::newRow("plain") << u" 17"_s << true << 17.0;
        QTest::newRow("division by zero") << u"5/0"_s << true << 0.0;
        QTest::newRow("a letter") << u"3a"_s << false << 0.0;
        QTest::newRow("two points") << u"1.2.3"_s << false << 0.0;
        QTest::newRow("empty") << u""_s << false << 0.0;
        QTest::newRow("missing right side") << u"4*"_s << false << 0.0;
    }
    void fieldArithmetic()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        const std::optional<double> result = catalogue::evaluateField(typed);
        QCOMPARE(result.has_value(), accepted);
        if (accepted)
            QCOMPARE(*result, value);
    }

    void shownForms()
    {
        QCOMPARE(catalogue::quantityField(12), u" 12"_s);
        QCOMPARE(catalogue::quantityField(2.5), u" 2.5"_s);
        QCOMPARE(catalogue::moneyField(100, 0), u" 100.00"_s);
        QCOMPARE(catalogue::moneyField(99.995, 0), u" 100.00"_s);
        QCOMPARE(catalogue::moneyField(12.5, 2), u" 13"_s);
        QCOMPARE(catalogue::weightField(1.5), u" 1.500"_s);
        QCOMPARE(catalogue::percentField(12.5), u" 12.500"_s);
    }

    void catalogueTexts()
    {
        QCOMPARE(catalogue::catalogueItemText(u"Молоко, сыр\r\n"_s), u"Молоко. сыр"_s);
        QCOMPARE(catalogue::withoutLineBreaks(u"ГТД\n123,4"_s), u"ГТД123,4"_s);
        QVERIFY(catalogue::nameHasLineBreak(u"Чай\nзеленый"_s));
        QVERIFY(catalogue::nameHasLineBreak(u"Чай\r"_s));
        QVERIFY(!catalogue::nameHasLineBreak(u"Чай, зеленый"_s));
        QCOMPARE(catalogue::catalogueName(u"Чай, зеленый"_s), u"Чай. зеленый"_s);
    }

    void markups_data()
    {
        QTest::addColumn<double>("purchase");
        QTest::addColumn<QString>("purchaseMarkup");
        QTest::addColumn<QStringList>("markups");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("0/10/20/30") << 100.0 << u" 0"_s << QStringList{u"10"_s, u"20"_s, u"30"_s} << false
                                    << QStringList{u" 100.00"_s, u" 110.00"_s, u" 120.00"_s, u" 130.00"_s};
        QTest::newRow("decimal comma read first")
            << 100.0 << u"0"_s << QStringList{u"12,5"_s, u"0"_s, u"0"_s} << false
            << QStringList{u" 100.00"_s, u" 112.50"_s, u" 100.00"_s, u" 100.00"_s};
        QTest::newRow("purchase markup raises the sale prices")
            << 100.0 << u"10"_s << QStringList{u"10"_s, u"0"_s, u"0"_s} << false
            << QStringList{u" 110.00"_s, u" 121.00"_s, u" 110.00"_s, u" 110.00"_s};
        // Rounded first: 10.4 -> 10, and the sale prices come from 10.
        QTest::newRow("whole units") << 10.4 << u"0"_s << QStringList{u"15"_s, u"0"_s, u"0"_s} << true
                                     << QStringList{u" 10"_s, u" 12"_s, u" 10"_s, u" 10"_s};
    }
    void markups()
    {
        QFETCH(double, purchase);
        QFETCH(QString, purchaseMarkup);
        QFETCH(QStringList, markups);
        QFETCH(bool, whole);
        QFETCH(QStringList, fields);
        const std::array<double, 3> percents{catalogue::readPercent(markups[0]), catalogue::readPercent(markups[1]),
                                             catalogue::readPercent(markups[2])};
        const auto result = catalogue::applyMarkups(purchase, catalogue::readPercent(purchaseMarkup), percents, whole, 0);
        auto field = [whole](double v) {
            return whole ? catalogue::shown(QString::number(qint64(v))) : catalogue::moneyField(v, 0);
        };
        QCOMPARE((QStringList{field(result.purchase), field(result.prices[0]), field(result.prices[1]),
                              field(result.prices[2])}),
                 fields);
    }

    void markupsNow()
    {
        QVERIFY(!catalogue::currentMarkups(0, {10, 20, 30}));
        const auto now = catalogue::currentMarkups(100, {110, 90, 125});
        QVERIFY(now);
        QCOMPARE((*now)[0], 10.0);
        QCOMPARE((*now)[1], 0.0);
        QCOMPARE((*now)[2], 25.0);
    }
};

VORNA_TEST(TestCardValues)
#include "test_cardvalues.moc"
