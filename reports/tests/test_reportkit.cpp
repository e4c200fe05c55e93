#include "reports/reportkit.h"

#include "platform/testing.h"
#include "desk/texttable.h"
#include "store/error.h"
#include "store/goods.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class TestReportKit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    void checkedAnswers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        QTest::newRow("count") << u"count"_s << u"12"_s << true << 12.0;
        QTest::newRow("count with a decimal comma") << u"count"_s << u"2,5"_s << true << 2.5;
        QTest::newRow("count zero") << u"count"_s << u"0"_s << true << 0.0;
        QTest::newRow("count that is no number") << u"count"_s << u"abc"_s << false << 0.0;
        QTest::newRow("negative count") << u"count"_s << u"-3"_s << false << 0.0;
        QTest::newRow("count with a tail") << u"count"_s << u"5шт"_s << false << 0.0;
        QTest::newRow("empty count") << u"count"_s << u""_s << false << 0.0;
        QTest::newRow("discount") << u"discount"_s << u"10"_s << true << 10.0;
        QTest::newRow("empty discount") << u"discount"_s << u""_s << true << 0.0;
        QTest::newRow("discount that is no number") << u"discount"_s << u"десять"_s << false << 0.0;
        QTest::newRow("days") << u"days"_s << u"30"_s << true << 30.0;
        QTest::newRow("zero days plan for one") << u"days"_s << u"0"_s << true << 1.0;
        QTest::newRow("no days plan for one") << u"days"_s << u""_s << true << 1.0;
        QTest::newRow("days that are no number") << u"days"_s << u"x7"_s << false << 0.0;
        QTest::newRow("negative days") << u"days"_s << u"-7"_s << false << 0.0;
    }
    void checkedAnswers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        const std::optional<double> got = kind == u"count"  ? reports::parseCount(typed)
                                          : kind == u"days" ? reports::parseDays(typed)
                                                            : reports::parseDiscount(typed);
        QCOMPARE(got.has_value(), accepted);
        if (accepted)
            QCOMPARE(*got, value);
    }

    void periodOrder()
    {
        reports::ReportSession s;
        QVERIFY(!reports::makePeriod(2, 5, 2026, 1, 5, 2026, s));
        QVERIFY(!reports::makePeriod(1, 1, 2027, 31, 12, 2026, s));
        const std::optional<reports::Period> p = reports::makePeriod(1, 5, 2026, 31, 5, 2026, s);
        QVERIFY(p);
        QVERIFY(p->contains(u"05-01-2026"));
        QVERIFY(p->contains(u"05-31-2026"));
        QVERIFY(!p->contains(u"06-01-2026"));
        QVERIFY(!p->contains(u"04-30-2026"));
        QVERIFY(!p->contains(u"0"));
        QCOMPARE(p->shown(), u" 1 мая 2026 -/-  31 мая 2026"_s);
        QCOMPARE(p->shownSpaced(), u" 1 мая  2026 -/-  31 мая  2026"_s);
    }

    void moneyOfTheLanguage()
    {
        QCOMPARE(reports::lineAmount(3, 0.335, 0), store::Money::fromKopecks(101));
        QCOMPARE(reports::lineAmount(1, 134.5, 2), store::Money::fromKopecks(13500));
        QCOMPARE(reports::lineAmount(-1, 134.5, 2), store::Money::fromKopecks(-13500));
        QCOMPARE(reports::moneyText(store::Money::fromKopecks(13500), 2), u"135"_s);
        QCOMPARE(reports::moneyText(store::Money::fromKopecks(13500), 0), u"135.00"_s);
    }

    void priceListNeverUnset()
    {
        QCOMPARE(reports::priceListNumber(u""), 1);
        QCOMPARE(reports::priceListNumber(u"7"), 1);
        QCOMPARE(reports::priceListNumber(u"3"), 3);
        QCOMPARE(reports::salePrice(10, 12, 13, reports::priceListNumber(u"")), 10.0);
    }

    void cells()
    {
        QCOMPARE(reports::cell(u"Болт", 6), u"Болт  "_s);
        QCOMPARE(reports::cell(u"Болты", 3), u"Бол"_s);
        QCOMPARE(reports::rightAligned(u"12", 5), u"   12"_s);
        QCOMPARE(reports::rightAligned(u"123456", 5), u"123456"_s);
        QCOMPARE(reports::plainNumber(-2.5), u"-2.5"_s);
        QCOMPARE(reports::numberForm(12), u" 12"_s);
        QString line = u"|"_s;
        reports::appendCell(line, u"Болты", 3);
        reports::appendCell(line, u"Болт", 6);
        reports::appendNumberCell(line, -2.5, 6);
        reports::appendNumberCell(line, 12, 3);
        // A figure longer than its cell stays whole; a text is cut.
        reports::appendNumberCell(line, 123456, 3);
        QCOMPARE(line, u"|БолБолт  -2.5  12 123456"_s);
        QCOMPARE(reports::padded(u"12", 5), u"12   "_s);
        QCOMPARE(reports::padded(u"12345678.00", 10), u"12345678.00"_s);
    }

    // A code and a quantity read straight from their decimal are what the
    // reports got through the item's double: store::codeOf and
    // Quantity::fromValue of Record::number, whatever the item holds.
    void codesAndQuantitiesAsTheirDoubles()
    {
        QStringList items{u"5"_s, u" 12 "_s, u"-3"_s, u"0"_s, u"-0"_s, u"0.0"_s, u"1.5"_s, u"2.50"_s, u"0.001"_s,
                          u"-0.001"_s, u"1.0005"_s, u"0.0004"_s, u"0.0005"_s, u"12."_s, u".5"_s, u"-.5"_s,
                          u"999999999999"_s, u"1000000000000"_s, u"-1000000000000"_s, u"999999999.999"_s,
                          u"999999999999.999"_s, u"999999999999999"_s, u"1000000000000000"_s,
                          u"-1000000000000000"_s, u"123456789012345678"_s, u"1234567890123456789"_s,
                          u"1.23456789012345678"_s, u"1e3"_s, u"1E-2"_s, u"+7"_s, u"- 4"_s, u"2.5.1"_s, u""_s,
                          u"пять"_s, u"5шт"_s, u"100000000000000000000"_s};
        // And numbers as the firm's files hold them: up to 13 digits, up to four decimals.
        QRandomGenerator random(23);
        for (int i = 0; i < 3000; ++i) {
            const int decimals = int(random.bounded(5));
            const qint64 units = qint64(random.bounded(quint64(10'000'000'000'000))) >> random.bounded(40);
            QString text = QString::number(units).rightJustified(decimals + 1, u'0');
            if (decimals > 0)
                text.insert(text.size() - decimals, u'.');
            items << (random.bounded(2) ? u"-"_s + text : text);
        }
        QTemporaryDir dir;
        QFile file(dir.filePath(u"items"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QString &item : std::as_const(items))
            file.write(item.toUtf8() + ",x\r\n");
        file.close();
        qsizetype at = 0;
        try {
            reports::scanRecords(file.fileName(), 2, [&](reports::Record &r) {
                const QString item = items[at++];
                QVERIFY2(r.code(0) == store::codeOf(r.number(0)), qPrintable(item));
                QVERIFY2(r.quantity(0) == store::Quantity::fromValue(r.number(0)), qPrintable(item));
            });
        } catch (const store::StoreError &) {
            // The words for numbers are damage, told after the last record.
        }
        QCOMPARE(at, items.size());
    }
};

VORNA_TEST(TestReportKit)
#include "test_reportkit.moc"
