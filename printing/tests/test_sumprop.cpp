#include "desk/texttable.h"
#include "platform/testing.h"
#include "printing/Sumprop.h"

using printing::Sumprop;

class TestSumprop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    void phrases_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("kopecks");
        QTest::newRow("1234.56 ru") << "1234.56" << 0 << "Одна тысяча двести тридцать четыре рубля " << "56 копеек";
        QTest::newRow("21,01 ru") << "21,01" << 0 << "Двадцать один рубль " << "01 копейка";
        QTest::newRow("21,01 uk") << "21,01" << 1 << "Двадцять одна гривня " << "01 копiйка";
        QTest::newRow("2000000 ru") << "2000000" << 0 << "Два миллиона рублей " << "00 копеек";
        QTest::newRow("11 ru") << "11" << 0 << "Одиннадцать рублей " << "00 копеек";
        QTest::newRow("112 ru") << "112" << 0 << "Сто двенадцать рублей " << "00 копеек";
        QTest::newRow("22000 ru") << "22000" << 0 << "Двадцать две тысячи рублей " << "00 копеек";
        QTest::newRow("1000000 ru") << "1000000" << 0 << "Один миллион рублей " << "00 копеек";
        QTest::newRow("0 ru") << "0" << 0 << "рублей " << "00 копеек";
        QTest::newRow("3 be") << "3" << 2 << "Тры рублi " << "00 капеек";
        QTest::newRow("1000 be") << "1000" << 2 << "Адна тысяча рублёў " << "00 капеек";
        QTest::newRow("kopeck 02") << "5.02" << 0 << "Пять рублей " << "02 копейки";
        QTest::newRow("kopeck 05") << "1.05" << 0 << "Один рубль " << "05 копеек";
        QTest::newRow("kopeck 11") << "2.11" << 0 << "Два рубля " << "11 копеек";
        QTest::newRow("kopeck 21") << "3.21" << 0 << "Три рубля " << "21 копейка";
        QTest::newRow("kopeck 02 uk") << "5.02" << 1 << "П'ять гривень " << "02 копiйки";
        QTest::newRow("kopeck 11 uk") << "2.11" << 1 << "Двi гривнi " << "11 копiйок";
        QTest::newRow("rounded to kopecks") << "2.675" << 0 << "Два рубля " << "68 копеек";
        QTest::newRow("milliard one") << "1000000000" << 0 << "Один миллиард рублей " << "00 копеек";
        QTest::newRow("thousand one uk") << "1001" << 1 << "Одна тисяча одна гривня " << "00 копiйок";
        // Ukrainian and Belarusian grammar: the gender of each scale word and
        // the forms after two to four.
        QTest::newRow("uk one million") << "1000000" << 1 << "Один мiльйон гривень " << "00 копiйок";
        QTest::newRow("uk two millions") << "2000000" << 1 << "Два мiльйони гривень " << "00 копiйок";
        QTest::newRow("uk twenty-one milliards") << "21000000000" << 1 << "Двадцять один мiльярд гривень "
                                                 << "00 копiйок";
        QTest::newRow("uk two milliards") << "2000000000" << 1 << "Два мiльярди гривень " << "00 копiйок";
        QTest::newRow("uk two thousand") << "2000" << 1 << "Двi тисячi гривень " << "00 копiйок";
        QTest::newRow("uk one hryvnia") << "1" << 1 << "Одна гривня " << "00 копiйок";
        QTest::newRow("uk two hryvnias") << "2" << 1 << "Двi гривнi " << "00 копiйок";
        QTest::newRow("uk four hryvnias") << "4" << 1 << "Чотири гривнi " << "00 копiйок";
        QTest::newRow("uk one kopeck") << "5.01" << 1 << "П'ять гривень " << "01 копiйка";
        QTest::newRow("be one rouble") << "1" << 2 << "Адзiн рубель " << "00 капеек";
        QTest::newRow("be two roubles") << "2" << 2 << "Два рублi " << "00 капеек";
        QTest::newRow("be two millions") << "2000000" << 2 << "Два мiльёны рублёў " << "00 капеек";
        QTest::newRow("be one million") << "1000000" << 2 << "Адзiн мiльён рублёў " << "00 капеек";
        QTest::newRow("be two milliards") << "2000000000" << 2 << "Два мiльярды рублёў " << "00 капеек";
        QTest::newRow("be two thousand") << "2000" << 2 << "Дзве тысячы рублёў " << "00 капеек";
        QTest::newRow("be kopecks 01") << "3.01" << 2 << "Тры рублi " << "01 капейка";
        QTest::newRow("be kopecks 22") << "3.22" << 2 << "Тры рублi " << "22 капейкi";
        QTest::newRow("be kopecks 15") << "3.15" << 2 << "Тры рублi " << "15 капеек";
        QTest::newRow("ru unchanged: two millions") << "2000000" << 0 << "Два миллиона рублей " << "00 копеек";
        QTest::newRow("ru unchanged: two thousand two") << "2002" << 0 << "Две тысячи два рубля " << "00 копеек";
        QTest::newRow("teens thousands") << "15000" << 0 << "Пятнадцать тысяч рублей " << "00 копеек";
    }
    void phrases()
    {
        QFETCH(QString, amount);
        QFETCH(int, language);
        QFETCH(QString, phrase);
        QFETCH(QString, kopecks);
        const auto words = Sumprop(amount, language);
        QVERIFY2(words.ok(), qPrintable(words.error));
        QCOMPARE(words.line1, phrase);
        QCOMPARE(words.line2, QString());
        QCOMPARE(words.kopecks, kopecks);
    }

    void largestAmountIsSplitAt65()
    {
        const auto words = Sumprop(QStringLiteral("999999999999.99"), 0);
        QVERIFY(words.ok());
        const QString whole = words.line1 + u' ' + words.line2;
        QCOMPARE(whole, QStringLiteral("Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов "
                                       "девятьсот девяносто девять тысяч девятьсот девяносто девять рублей "));
        QVERIFY(words.line1.size() <= 65);
        QVERIFY(!words.line1.endsWith(u' '));
        // The split takes the last blank at or before position 65.
        QVERIFY(whole.indexOf(u' ', words.line1.size() + 1) > 64);
        QCOMPARE(words.kopecks, QStringLiteral("99 копеек"));
    }

    void splitOfAPhraseJustOver65()
    {
        // 777 777 777: "Семьсот семьдесят семь миллионов семьсот семьдесят семь тысяч семьсот ..."
        const auto words = Sumprop(QStringLiteral("777777777"), 0);
        const QString phrase = QStringLiteral("Семьсот семьдесят семь миллионов семьсот семьдесят семь тысяч "
                                              "семьсот семьдесят семь рублей ");
        QVERIFY(phrase.size() > 65);
        const qsizetype blank = phrase.lastIndexOf(u' ', 64);
        QCOMPARE(words.line1, phrase.left(blank));
        QCOMPARE(words.line2, phrase.mid(blank + 1));
    }

    void refusedAmounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("negative") << "-5";
        QTest::newRow("a trillion") << "1000000000000";
        QTest::newRow("rounds over the range") << "999999999999.999";
        QTest::newRow("not a number") << "abc";
    }
    void refusedAmounts()
    {
        QFETCH(QString, amount);
        const auto words = Sumprop(amount, 0);
        QVERIFY(!words.ok());
        QVERIFY(words.line1.isEmpty() && words.kopecks.isEmpty());
    }
};

VORNA_TEST(TestSumprop)
#include "test_sumprop.moc"
