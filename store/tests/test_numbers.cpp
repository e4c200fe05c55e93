#include "platform/testing.h"
#include "store/codec.h"
#include "store/dates.h"
#include "store/money.h"
#include "store/numbers.h"

#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

using namespace store;

class TestNumbers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numberItemForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("zero") << 0.0 << " 0";
        QTest::newRow("negative zero") << -0.0 << " 0";
        QTest::newRow("minus 2.5") << -2.5 << "-2.5";
        QTest::newRow("1234.5") << 1234.5 << " 1234.5";
        QTest::newRow("whole") << 20.0 << " 20";
        QTest::newRow("half") << 0.5 << " 0.5";
        QTest::newRow("binary noise") << 0.1 + 0.2 << " 0.3";
        QTest::newRow("price") << 8.99 << " 8.99";
        QTest::newRow("big") << 123456789012.5 << " 123456789012.5";
        QTest::newRow("minus small") << -0.001 << "-0.001";
    }
    void numberItemForm()
    {
        QFETCH(double, value);
        QFETCH(QString, written);
        QCOMPARE(numberItem(value), written);
        QCOMPARE(parseNumber(written), value == 0 ? 0.0 : value);
    }

    // The items a copy keeps as they stand are exactly numberItem of what
    // they read as; the rest is written anew.
    void numberItemBytes_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<bool>("stands");
        QTest::newRow("zero") << QByteArray(" 0") << true;
        QTest::newRow("whole") << QByteArray(" 1234") << true;
        QTest::newRow("negative") << QByteArray("-17") << true;
        QTest::newRow("price") << QByteArray(" 8.99") << true;
        QTest::newRow("fraction") << QByteArray("-0.5") << true;
        QTest::newRow("fifteen digits") << QByteArray(" 99999999999999.9") << true;
        QTest::newRow("no blank") << QByteArray("12") << false;
        QTest::newRow("two blanks") << QByteArray("  12") << false;
        QTest::newRow("trailing blank") << QByteArray(" 12 ") << false;
        QTest::newRow("trailing zero") << QByteArray(" 1.50") << false;
        QTest::newRow("leading zero") << QByteArray(" 012") << false;
        QTest::newRow("minus zero") << QByteArray("-0") << false;
        QTest::newRow("bare point") << QByteArray(" 5.") << false;
        QTest::newRow("no leading digit") << QByteArray(" .5") << false;
        QTest::newRow("sixteen digits") << QByteArray(" 1234567890123456") << false;
        QTest::newRow("eleven decimals") << QByteArray(" 0.00000000001") << false;
        QTest::newRow("text") << QByteArray(" abc") << false;
        QTest::newRow("blank") << QByteArray(" ") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void numberItemBytes()
    {
        QFETCH(QByteArray, item);
        QFETCH(bool, stands);
        QCOMPARE(isNumberItem(item.constData(), item.size()), stands);
        if (stands)
            QCOMPARE(numberItem(parseNumber(QString::fromLatin1(item))).toLatin1(), item);
    }
    // Over many values: the form numberItem gives is recognised, and what is
    // recognised is that form.
    void numberItemBytesAgree()
    {
        QRandomGenerator random(23);
        for (int i = 0; i < 200000; ++i) {
            const int decimals = random.bounded(12);
            const double scale = std::pow(10.0, random.bounded(16) - decimals);
            const double value = std::round(random.generateDouble() * scale * std::pow(10.0, decimals)) /
                                 std::pow(10.0, decimals) * (random.bounded(2) ? -1 : 1);
            const QByteArray written = numberItem(value).toLatin1();
            if (isNumberItem(written.constData(), written.size()))
                QCOMPARE(numberItem(parseNumber(QString::fromLatin1(written))).toLatin1(), written);
            char digits[40];
            const int length = std::snprintf(digits, sizeof digits, " %.*f", decimals, std::fabs(value));
            if (isNumberItem(digits, length))
                QCOMPARE(numberItem(parseNumber(QString::fromLatin1(digits, length))).toLatin1(),
                         QByteArray(digits, length));
        }
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("wellFormed");
        QTest::newRow("blank 12") << " 12" << 12.0 << true;
        QTest::newRow("minus blank 5") << "- 5" << -5.0 << true;
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("old short form") << " .5" << 0.5 << true;
        QTest::newRow("new short form") << " 0.5" << 0.5 << true;
        QTest::newRow("text") << "abc" << 0.0 << false;
        QTest::newRow("number then text") << "12abc" << 12.0 << false;
        QTest::newRow("blanks inside") << "1 2" << 12.0 << true;
        QTest::newRow("exponent") << "1.5E+3" << 1500.0 << true;
        QTest::newRow("exponent without digits") << "2e" << 2.0 << false;
        QTest::newRow("overflow") << "1e999" << 0.0 << false;
        QTest::newRow("date") << "12-11-2026" << 12.0 << false;
        QTest::newRow("plus") << "+7" << 7.0 << true;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, wellFormed);
        bool ok = !wellFormed;
        QCOMPARE(parseNumber(text, &ok), value);
        QCOMPARE(ok, wellFormed);
    }

    void patterns_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.675 up") << 2.675 << "#0.00" << "2.68";
        QTest::newRow("1.005 up") << 1.005 << "#0.00" << "1.01";
        QTest::newRow("negative half") << -2.5 << "#0" << "-3";
        QTest::newRow("belarusian") << 8.991 << "#0" << "9";
        QTest::newRow("zero money") << 0.0 << "#0.00" << "0.00";
        QTest::newRow("small") << 0.5 << "#0.00" << "0.50";
        QTest::newRow("qty fraction") << 2.5 << "#0.###" << "2.5";
        QTest::newRow("qty whole keeps point") << 5.0 << "#0.###" << "5.";
        QTest::newRow("qty 4 wide") << 0.1234 << "###0.###" << "0.123";
        QTest::newRow("rate") << 27.5 << "#0.0####" << "27.5";
        QTest::newRow("rate whole") << 1.0 << "#0.0####" << "1.0";
        QTest::newRow("three places") << 1.9995 << "#0.000" << "2.000";
        QTest::newRow("carry") << 9.995 << "#0.00" << "10.00";
        QTest::newRow("negative rounds to zero") << -0.001 << "#0.00" << "0.00";
        QTest::newRow("discount") << 8.991 << "#0.00" << "8.99";
    }
    void patterns()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QCOMPARE(formatPattern(value, pattern), shown);
    }

    void money()
    {
        QCOMPARE(formatMoney(9.99 * 0.9, 0), QStringLiteral("8.99"));
        QCOMPARE(formatMoney(9.99 * 0.9, 2), QStringLiteral("9"));
        QCOMPARE(roundMoney(9.99 * 0.9, 1), 8.99);
        QCOMPARE(roundMoney(9.99 * 0.9, 2), 9.0);
        QCOMPARE(roundDecimal(2.675, 2), 2.68);
        QCOMPARE(roundDecimal(-2.675, 2), -2.68);
        QCOMPARE(trimTrailingPoint(QStringLiteral("5.")), QStringLiteral("5"));
    }

    void typedText()
    {
        QCOMPARE(mapTypedText(u"Рога, \"Копыта\"; ООО\r\n"), QStringLiteral("Рога. 'Копыта': ООО"));
    }

    void codePage()
    {
        const QString text = QStringLiteral("Ёжик ўЎєЄї Iі №");
        const QByteArray bytes = toCp1251(text);
        QCOMPARE(uchar(bytes[0]), uchar(168));
        QCOMPARE(uchar(bytes[5]), uchar(162));
        QCOMPARE(uchar(bytes[6]), uchar(161));
        QCOMPARE(uchar(bytes[7]), uchar(186));
        QCOMPARE(uchar(bytes[8]), uchar(170));
        QCOMPARE(uchar(bytes[9]), uchar(191));
        QCOMPARE(fromCp1251(bytes), text);
        QCOMPARE(toCp1251(u"\u4e00"), QByteArray("?"));
        QCOMPARE(cp1251Code(cp1251Char(16)), 16);
        QCOMPARE(cp1251Code(QChar(u'я')), 255);
        QCOMPARE(encodeLine(u"Я"), QByteArray("\xdf\r\n"));
    }

    void dates()
    {
        QCOMPARE(fileDate(QDate(2026, 12, 11)), QStringLiteral("12-11-2026"));
        QCOMPARE(windowDate(QDate(2026, 12, 11)), QStringLiteral("11-12-2026"));
        QCOMPARE(fileToWindow(u"12-11-2026"), QStringLiteral("11-12-2026"));
        QCOMPARE(windowToFile(u"01-02-2025"), QStringLiteral("02-01-2025"));
        QCOMPARE(dateKey(u"12-11-2026"), 20261211);
        QCOMPARE(dateKey(u"0"), 0);
        QCOMPARE(dateKey(kEmptyDate), 0);
        QCOMPARE(yearOf(u"12-11-2026"), QStringLiteral("2026"));
        QCOMPARE(fileToWindow(u"-1"), QStringLiteral("-1"));
    }

    // Amounts: each row is one way a binary sum or product would go wrong.
    void exactAmounts_data()
    {
        QTest::addColumn<qint64>("kopecks");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("2.675 rounds up on its decimal text") << Money::fromValue(2.675).kopecks << qint64(268);
        QTest::newRow("1.005 rounds up") << Money::fromValue(1.005).kopecks << qint64(101);
        QTest::newRow("minus half away from zero") << Money::fromValue(-2.675).kopecks << qint64(-268);
        QTest::newRow("3 x 0.335 rounded once") << amountOf(3, 0.335).kopecks << qint64(101);
        QTest::newRow("10 x 8.99") << amountOf(10, 8.99).kopecks << qint64(8990);
        QTest::newRow("0.001 kg x 10.50") << amountOf(0.001, 10.5).kopecks << qint64(1);
        QTest::newRow("2.5 x 1.23") << amountOf(2.5, 1.23).kopecks << qint64(308);
        QTest::newRow("big quantity x price") << amountOf(123456.789, 98765.4321).kopecks << qint64(1219326311126);
        QTest::newRow("10 % of 99.90") << percentOf(Money::fromKopecks(9990), 10).kopecks << qint64(999);
        QTest::newRow("12.5 % of 0.04") << percentOf(Money::fromKopecks(4), 12.5).kopecks << qint64(1);
        QTest::newRow("Russian keeps kopecks") << inMoneyFormat(Money::fromKopecks(899), 0).kopecks << qint64(899);
        QTest::newRow("Belarusian 8.99 is 9") << inMoneyFormat(Money::fromKopecks(899), 2).kopecks << qint64(900);
        QTest::newRow("Belarusian 2.50 is 3") << inMoneyFormat(Money::fromKopecks(250), 2).kopecks << qint64(300);
        QTest::newRow("Belarusian -2.50 is -3") << inMoneyFormat(Money::fromKopecks(-250), 2).kopecks << qint64(-300);
        QTest::newRow("Belarusian 2.49 is 2") << inMoneyFormat(Money::fromKopecks(249), 2).kopecks << qint64(200);
        // Numbers of a damaged file: held at the bound, never overflowing.
        QTest::newRow("a product past any money is held") << amountOf(1e30, 1e30).kopecks << kLargestKopecks;
        QTest::newRow("a negative one too") << amountOf(-1e300, 3).kopecks << -kLargestKopecks;
        QTest::newRow("rounded down, held") << amountRoundedDown(1e20, 1e20).kopecks << kLargestKopecks;
        QTest::newRow("a sum past it is held")
            << (Money::fromValue(1e16) + Money::fromValue(1e16) + Money::fromValue(1e16)).kopecks << kLargestKopecks;
        QTest::newRow("a tiny quantity") << amountOf(1e-300, 5).kopecks << qint64(0);
        QTest::newRow("100 - 9.54 - 90.46 is zero")
            << (Money::fromValue(100) - Money::fromValue(9.54) - Money::fromValue(90.46)).kopecks << qint64(0);
    }
    void exactAmounts()
    {
        QFETCH(qint64, kopecks);
        QFETCH(qint64, expected);
        QCOMPARE(kopecks, expected);
    }
    // Quantities: sums and differences in exact thousandths, each row a
    // place where doubles would leave a tail.
    void exactQuantities_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("item");
        QTest::newRow("11.8 - 11.5") << quantityDifference(11.8, 11.5) << " 0.3";
        QTest::newRow("0.1 + 0.2") << quantitySum(0.1, 0.2) << " 0.3";
        QTest::newRow("ten times 0.1")
            << [] {
                   Quantity q;
                   for (int i = 0; i < 10; ++i)
                       q += Quantity::fromValue(0.1);
                   return q.value();
               }()
            << " 1";
        QTest::newRow("thousandths kept") << quantitySum(1.001, 2.002) << " 3.003";
        QTest::newRow("a fourth place rounds half away from zero") << Quantity::fromValue(2.0005).value() << " 2.001";
        QTest::newRow("negative") << quantityDifference(0.7, 1.2) << "-0.5";
        QTest::newRow("large") << quantitySum(123456789.5, 0.25) << " 123456789.75";
        // A damaged file's quantity far past any stock: held at the bound, never overflowing on the way.
        QTest::newRow("held at the bound") << Quantity::fromValue(5.5e35).value() << numberItem(Quantity::fromValue(1e20).value());
    }
    void exactQuantities()
    {
        QFETCH(double, quantity);
        QFETCH(QString, item);
        QCOMPARE(numberItem(quantity), item);
    }

    void moneyTexts()
    {
        Money sum;
        for (int i = 0; i < 10; ++i)
            sum += Money::fromValue(0.1);
        QCOMPARE(sum, Money::fromKopecks(100));
        QCOMPARE(formatMoney(Money::fromValue(54884108.31), 0), QStringLiteral("54884108.31"));
        QCOMPARE(formatMoney(Money::fromKopecks(13550), 2), QStringLiteral("136"));
        QCOMPARE(numberItem(Money::fromKopecks(8990)), QStringLiteral(" 89.9"));
        QCOMPARE(numberItem(-Money::fromKopecks(50)), QStringLiteral("-0.5"));
    }
};

VORNA_TEST(TestNumbers)
#include "test_numbers.moc"
