#include "platform/testing.h"
#include "store/money.h"
#include "store/numbers.h"
#include "store/rawrecords.h"
#include "store/testing/firm.h"

using namespace store;

class TestRawRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every item reads as parseNumber reads it, exactly.
    void decimals_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::newRow("number item") << QByteArray(" 12.5");
        QTest::newRow("negative") << QByteArray("-3");
        QTest::newRow("minus blank") << QByteArray("- 5");
        QTest::newRow("point first") << QByteArray(" .5");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("text") << QByteArray("abc");
        QTest::newRow("exponent") << QByteArray(" 1E+15");
        QTest::newRow("stops at a letter") << QByteArray(" 12x3");
        QTest::newRow("many digits") << QByteArray(" 123456789012345678901");
        QTest::newRow("a date") << QByteArray("12-11-2026");
        QTest::newRow("plus") << QByteArray("+7.25");
        QTest::newRow("point last") << QByteArray("5.");
        QTest::newRow("minus alone") << QByteArray("-");
        QTest::newRow("point alone") << QByteArray(".");
        QTest::newRow("trailing zeros") << QByteArray("12.50");
        QTest::newRow("eighteen digits") << QByteArray("123456789012345678");
        QTest::newRow("nineteen digits") << QByteArray("1234567890123456789");
        QTest::newRow("two points") << QByteArray("1.2.3");
        QTest::newRow("blank inside") << QByteArray("1 250.5");
    }
    void decimals()
    {
        QFETCH(QByteArray, item);
        QCOMPARE(decimalOfItem(item).value(), parseNumber(QString::fromLatin1(item)));
        qint64 whole = 0;
        if (wholeOfItem(item, &whole))
            QCOMPARE(double(whole), parseNumber(QString::fromLatin1(item)));
    }

    void lines()
    {
        store::testing::Firm firm;
        firm.put("f", QByteArray(" 1, a ,2\r\n\r\n 3,4\n 5\r 6,7,8"));
        RawRecords raw(firm.path("f"));
        QVERIFY(raw.next());
        QCOMPARE(raw.item(1), QByteArrayView("a"));
        QVERIFY(raw.hasItems(3));
        QVERIFY(raw.next());
        QCOMPARE(raw.lineNumber(), 3);
        QVERIFY(!raw.hasItems(3));
        QCOMPARE(raw.firstMalformed()->line, 3);
        QVERIFY(raw.next());
        QCOMPARE(raw.line(), QByteArrayView(" 5"));
        QVERIFY(raw.next());
        QCOMPARE(raw.itemCount(), 3);
        QCOMPARE(raw.item(2), QByteArrayView("8"));
        QCOMPARE(raw.item(3), QByteArrayView());
        QVERIFY(!raw.next());
        QVERIFY(!RawRecords(firm.path("missing")).next());
    }

    // A NUL byte inside an item: the line is malformed, whatever its items.
    void nulByteIsMalformed()
    {
        store::testing::Firm firm;
        firm.put("f", QByteArray(" 1,a,2\r\n 3,b\0c,4\r\n", 18));
        RawRecords raw(firm.path("f"));
        QVERIFY(raw.next());
        QVERIFY(raw.hasItems(3));
        QVERIFY(raw.next());
        QVERIFY(!raw.hasItems(3));
        QCOMPARE(raw.firstMalformed()->line, 2);
        QCOMPARE(raw.firstMalformed()->what, QStringLiteral("a NUL byte"));
    }

    // Lines long enough for the word-at-a-time search: items of every length
    // 0..17 with blanks around some and a sign in front of others, so that
    // commas fall at every place of a word; split item by item or at once.
    void longLines_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("item by item") << false;
        QTest::newRow("whole line at once") << true;
    }
    void longLines()
    {
        QFETCH(bool, atOnce);
        QByteArray line;
        QList<QByteArray> items;
        for (int i = 0; i < 18; ++i) {
            const QByteArray item = (i % 4 == 1 ? "-" : "") + QByteArray(i, char('a' + i));
            items << item;
            line += (i % 3 == 0 ? " " + item + " \t" : item) + (i < 17 ? "," : "");
        }
        store::testing::Firm firm;
        firm.put("f", line + "\r\n" + line + ",\xc0,\r\n");
        RawRecords raw(firm.path("f"));
        const auto split = [&](int count) { return atOnce ? raw.splitItems(count) : raw.hasItems(count); };
        QVERIFY(raw.next());
        QVERIFY(split(18));
        for (int i = 0; i < 18; ++i)
            QCOMPARE(raw.item(i), QByteArrayView(items[i]));
        QVERIFY(raw.next());
        QVERIFY(!split(18));
        QCOMPARE(raw.firstMalformed()->line, 2);
        QVERIFY(raw.firstMalformed()->what.startsWith(u"20 items"));
        QCOMPARE(raw.itemCount(), 20);
        QCOMPARE(raw.item(18), QByteArrayView("\xc0"));
        QCOMPARE(raw.item(19), QByteArrayView(""));
    }

    // Lines over the cuts between the pieces the file is read in: a CR LF
    // whose LF opens the next piece, a line with commas on both sides of a
    // cut, line ends of every kind; each line and item as the bytes hold them.
    void acrossPieces()
    {
        constexpr qsizetype piece = 1 << 18;
        auto text = [](qsizetype n) {
            QByteArray t;
            for (qsizetype i = 0; i < n; ++i)
                t += i % 7 == 3 ? ',' : i % 11 == 5 ? ' ' : char('a' + i % 26);
            return t;
        };
        const char *ends[] = {"\r\n", "\n", "\r", "\r\n \r\n"};
        QByteArray content;
        for (int i = 0; content.size() < piece - 200; ++i)
            content += text(i % 97) + ends[i % 4];
        content += text(piece - 1 - content.size()) + "\r\n";
        for (int i = 0; content.size() < 2 * piece - 50; ++i)
            content += text(40 + i % 3) + ends[i % 4];
        content += text(100) + "\r\n" + text(30);
        store::testing::Firm firm;
        firm.put("f", content);

        RawRecords raw(firm.path("f"));
        qint64 number = 0;
        for (qsizetype at = 0; at < content.size();) {
            qsizetype end = at;
            while (end < content.size() && content[end] != '\r' && content[end] != '\n')
                ++end;
            const QByteArray line = content.mid(at, end - at);
            at = end + (content.mid(end, 2) == "\r\n" ? 2 : 1);
            ++number;
            if (line.trimmed().isEmpty())
                continue;
            QVERIFY(raw.next());
            QCOMPARE(raw.line(), QByteArrayView(line));
            QCOMPARE(raw.lineNumber(), number);
            const QList<QByteArray> items = line.split(',');
            QCOMPARE(raw.itemCount(), items.size());
            for (int i = 0; i < items.size(); ++i)
                QCOMPARE(raw.item(i), QByteArrayView(items[i].trimmed()));
        }
        QVERIFY(!raw.next());
    }

    // Ranges cut anywhere give every line once, in order, whatever the line ends.
    void ranges_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("CR LF") << QByteArray("a1,1\r\nbb2,2\r\nccc3,3\r\ndddd4,4\r\ne5,5");
        QTest::newRow("LF and lone CR") << QByteArray("a1,1\nbb2,2\rccc3,3\r\n\r\ndddd4,4\n");
    }
    void ranges()
    {
        QFETCH(QByteArray, content);
        store::testing::Firm firm;
        firm.put("f", content);
        QList<QByteArray> whole;
        RawRecords all(firm.path("f"));
        while (all.next())
            whole << all.line().toByteArray();
        for (qint64 cut = 0; cut <= content.size(); ++cut) {
            for (qint64 cut2 = cut; cut2 <= content.size(); ++cut2) {
                QList<QByteArray> seen;
                for (auto [b, e] : {std::pair<qint64, qint64>{0, cut}, {cut, cut2}, {cut2, content.size() + 1}}) {
                    RawRecords part(firm.path("f"), b, e);
                    while (part.next())
                        seen << part.line().toByteArray();
                }
                QCOMPARE(seen, whole);
            }
        }
        QCOMPARE(fileRanges(firm.path("f"), 8).size(), 1);
    }

    // The integer money format writes what the pattern writes.
    void moneyFormat_data()
    {
        QTest::addColumn<qint64>("kopecks");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("kopecks") << qint64(5);
        QTest::newRow("negative") << qint64(-1250);
        QTest::newRow("half rouble") << qint64(150);
        QTest::newRow("minus half") << qint64(-49);
        QTest::newRow("large") << qint64(123456789012);
    }
    void moneyFormat()
    {
        QFETCH(qint64, kopecks);
        for (int language : {0, 2})
            QCOMPARE(formatMoney(Money::fromKopecks(kopecks), language), formatMoney(double(kopecks) / 100, language));
        QCOMPARE(amountOf(decimalOfItem(" 3"), decimalOfItem(" 0.335")), Money::fromKopecks(101));
    }
};

VORNA_TEST(TestRawRecords)
#include "test_rawrecords.moc"
