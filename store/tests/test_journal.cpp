#include "platform/testing.h"
#include "store/journal.h"
#include "store/numbers.h"
#include "store/rawrecords.h"
#include "store/testing/firm.h"

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

namespace {

const QString kJournal = QStringLiteral("vorna/naklout.vrd");

// A journal line of client 3, basis 1, goods 7 from warehouse 2, 5 pieces at 9.
QString line(double number, const QString &date, double goods = 7)
{
    return u" 3,"_s + numberItem(number) + u',' + date + u", 1," + numberItem(goods) + u", 2, 5, 9,0, 0, 0, 20";
}

JournalLine journalLine(double number, const QString &date, double goods)
{
    JournalLine l;
    l.client = 3;
    l.number = number;
    l.date = date;
    l.basis = 1;
    l.goods = goods;
    l.warehouse = 2;
    l.quantity = 5;
    l.price = 9;
    l.nds = 20;
    return l;
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The line of invoice 13 to client 3 (basis 1, warehouse 2): 5 pieces of
    // goods 7 at 10 less a discount of 10 %.
    void postedLine_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("10 less 10 %") << 10.0 << 10.0 << 0
                                        << QByteArray(" 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n");
        QTest::newRow("9.99 less 10 %") << 9.99 << 10.0 << 0
                                        << QByteArray(" 3, 13,12-11-2026, 1, 7, 2, 5, 8.99,0, 0, 0, 20\r\n");
        QTest::newRow("9.99 less 10 % in whole units") << 9.99 << 10.0 << 2
                                                       << QByteArray(" 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n");
        QTest::newRow("no discount keeps cents") << 2.675 << 0.0 << 1
                                                 << QByteArray(" 3, 13,12-11-2026, 1, 7, 2, 5, 2.68,0, 0, 0, 20\r\n");
    }
    void postedLine()
    {
        QFETCH(double, price);
        QFETCH(double, discount);
        QFETCH(int, language);
        QFETCH(QByteArray, written);
        JournalLine l = journalLine(13, u"12-11-2026"_s, 7);
        l.price = roundMoney(price * (100 - discount) / 100, language);
        Firm firm;
        appendJournalLines(firm.path(kJournal), {l});
        QCOMPARE(firm.bytes(kJournal), written);
        const QVector<JournalLine> read = readJournal(firm.path(kJournal));
        QCOMPARE(read.size(), 1);
        QCOMPARE(journalLineText(read[0]) + u"\r\n", QString::fromLatin1(written));
    }

    void readsEveryItem()
    {
        Firm firm;
        firm.put(kJournal, QByteArray("12,-4,01-15-2027, 2, 9, 3, 2.5, 1234.5,02-01-2027, 3086.25, 1.5, 20\r\n"
                                      " 5, 8,12-11-2026, 1, 7, 2, 1, 9,-1, 0, 0, 0\r\n"));
        std::optional<Malformed> malformed;
        const QVector<JournalLine> lines = readJournal(firm.path(kJournal), &malformed);
        QVERIFY(!malformed);
        QCOMPARE(lines.size(), 2);
        const JournalLine &l = lines[0];
        QCOMPARE(l.client, 12.0);
        QCOMPARE(l.number, -4.0);
        QCOMPARE(l.date, u"01-15-2027"_s);
        QCOMPARE(l.basis, 2.0);
        QCOMPARE(l.goods, 9.0);
        QCOMPARE(l.warehouse, 3.0);
        QCOMPARE(l.quantity, 2.5);
        QCOMPARE(l.price, 1234.5);
        QCOMPARE(l.settled, u"02-01-2027"_s);
        QCOMPARE(l.paid, 3086.25);
        QCOMPARE(l.ak, 1.5);
        QCOMPARE(l.nds, 20.0);
        QCOMPARE(lines[1].settled, u"-1"_s);
    }

    // The counter the start-up computes: the current year's lines only.
    void startUpCounter_data()
    {
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<double>("nextMain");
        QTest::addColumn<double>("nextSecond");
        QTest::addColumn<QString>("lastDate");
        QTest::newRow("3, 7, -2, -5") << QStringList{line(12, u"11-30-2025"_s), line(-20, u"12-31-2025"_s),
                                                     line(3, u"01-10-2026"_s), line(-2, u"02-10-2026"_s),
                                                     line(7, u"03-10-2026"_s), line(-5, u"04-10-2026"_s),
                                                     line(4, u"05-10-2026"_s)}
                                      << 8.0 << -6.0 << u"05-10-2026"_s;
        QTest::newRow("only other years") << QStringList{line(12, u"11-30-2025"_s), line(-3, u"01-02-2027"_s)} << 1.0
                                          << -1.0 << u"01-02-2027"_s;
        QTest::newRow("empty journal") << QStringList() << 1.0 << -1.0 << QString();
        QTest::newRow("main series only") << QStringList{line(2, u"06-01-2026"_s), line(1, u"06-02-2026"_s)} << 3.0
                                          << -1.0 << u"06-02-2026"_s;
    }
    void startUpCounter()
    {
        QFETCH(QStringList, journal);
        QFETCH(double, nextMain);
        QFETCH(double, nextSecond);
        QFETCH(QString, lastDate);
        Firm firm;
        firm.put(kJournal, journal);
        const JournalSummary s = summarizeJournal(firm.path(kJournal), u"2026");
        QCOMPARE(nextMainNumber(s.counter), nextMain);
        QCOMPARE(nextSecondNumber(s.counter), nextSecond);
        QCOMPARE(s.lastDate, lastDate);
        // Written and read back through value 4, the counter proposes the same.
        const SeriesCounter back = parseSeriesCounter(seriesCounterText(s.counter));
        QCOMPARE(nextMainNumber(back), nextMain);
        QCOMPARE(nextSecondNumber(back), nextSecond);
    }

    // The start-up's copy writes what a rewrite of every line writes, and
    // sums up what summarizeJournal does, whatever shape the lines are in.
    void startUpCopyAsRewrite_data()
    {
        QTest::addColumn<QByteArray>("journal");
        const QByteArray plain(" 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n"
                               " 4,-2,01-10-2026, 2, 8, 1, 2.5, 1234.5,02-01-2026, 3086.25, 1.5, 20\r\n");
        QTest::newRow("number form") << plain;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("numbers in other forms") << plain + "3,13.0,12-11-2026 ,1,07, 2,+5, 9.50,0,0 ,0.,  20\r\n" + plain;
        QTest::newRow("blank and empty lines") << "\r\n  \r\n" + plain + "\t\r\n\r\n" + plain + "  \r\n";
        QTest::newRow("line ends LF and CR") << QByteArray(" 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\n"
                                                          " 3, 14,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r"
                                                          " 3, 15,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20");
        QTest::newRow("empty number item") << plain + " 3, 16,12-11-2026, 1, 7, 2, 5,,0, 0, 0, 20\r\n" + plain;
        QTest::newRow("quoted date") << plain + " 3, 17,\"12-11-2026\", 1, 7, 2, 5, 9,0, 0, 0, 20\r\n" + plain;
        QTest::newRow("code page bytes") << plain + " 3, 18,12-11-2026, 1, 7, 2, 5, 9,\xc4\xe0, 0, 0, 20\r\n" + plain;
        QTest::newRow("long numbers") << plain + " 3, 19,12-11-2026, 1, 7, 2, 1.23456789012345678, 1E3,0, 0, 0, 20\r\n";
        QTest::newRow("other years") << QByteArray(" 3, 40,12-11-2025, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n"
                                                   " 3,-41,12-11-2027, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n"
                                                   " 3, 2,1-1-26, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n");
    }
    void startUpCopyAsRewrite()
    {
        QFETCH(QByteArray, journal);
        Firm firm;
        firm.put(kJournal, journal);
        firm.put(u"vorna/copy.vrd"_s, journal);
        const JournalSummary expected = summarizeJournal(firm.path(kJournal), u"2026");
        rewriteJournal(firm.path(kJournal), firm.path(u"vorna/1"_s), [](JournalLine &) { return true; });
        Rewrite copy(firm.path(u"vorna/copy.vrd"_s), firm.path(u"vorna/2"_s));
        const JournalSummary s = copyJournal(copy, firm.path(u"vorna/copy.vrd"_s), u"2026");
        copy.commit();
        QCOMPARE(firm.bytes(u"vorna/copy.vrd"_s), firm.bytes(kJournal));
        QCOMPARE(s.counter.main, expected.counter.main);
        QCOMPARE(s.counter.second, expected.counter.second);
        QCOMPARE(s.lastDate, expected.lastDate);

        // A change of some lines, the others passed over as bytes: the same
        // as the change made on every line read whole.
        const auto change = [](JournalLine &l) {
            if (l.number == 13)
                l.settled = u"12-11-2026"_s;
            return l.number != 14;
        };
        firm.put(kJournal, journal);
        firm.put(u"vorna/copy.vrd"_s, journal);
        rewriteJournal(firm.path(kJournal), firm.path(u"vorna/1"_s), change);
        Rewrite changed(firm.path(u"vorna/copy.vrd"_s), firm.path(u"vorna/2"_s));
        writeJournalLines(changed, firm.path(u"vorna/copy.vrd"_s), change, [](std::span<const QByteArrayView> items) {
            const double number = numberOfItem(items[kLineNumber]);
            return number != 13 && number != 14;
        });
        changed.commit();
        QCOMPARE(firm.bytes(u"vorna/copy.vrd"_s), firm.bytes(kJournal));

        // Items set on the bytes (a text and a number of every line, one
        // line given to be read whole): the same as the change made on every
        // line read whole, lines in other forms included.
        const auto setItems = [](JournalLine &l) {
            l.settled = l.date;
            l.goods = l.goods * 10 + 1;
            return l.number != 14;
        };
        firm.put(kJournal, journal);
        firm.put(u"vorna/copy.vrd"_s, journal);
        rewriteJournal(firm.path(kJournal), firm.path(u"vorna/1"_s), setItems);
        Rewrite edited(firm.path(u"vorna/copy.vrd"_s), firm.path(u"vorna/2"_s));
        QByteArray goods;
        writeJournalLines(edited, firm.path(u"vorna/copy.vrd"_s), setItems,
                          [&goods](std::span<const QByteArrayView> items, std::span<QByteArrayView> replaced) {
                              if (numberOfItem(items[kLineNumber]) == 14)
                                  return false;
                              replaced[kLineSettled] = items[kLineDate];
                              goods = numberItem(numberOfItem(items[kLineGoods]) * 10 + 1).toLatin1();
                              replaced[kLineGoods] = goods;
                              return true;
                          });
        edited.commit();
        QCOMPARE(firm.bytes(u"vorna/copy.vrd"_s), firm.bytes(kJournal));
    }

    // A journal large enough to be edited in parts: the parts' bytes, with a
    // line that is not plain (or damaged) in a later part, are what a
    // rewrite of every line read whole writes, and the count of lines
    // edited on their bytes leaves out those read whole.
    void editInPartsAsRewrite_data()
    {
        QTest::addColumn<QByteArray>("odd");
        QTest::addColumn<int>("at");
        QTest::addColumn<qint64>("damagedLine");
        const QByteArray text(" 3, x,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20");
        QTest::newRow("every line plain") << QByteArray() << 0 << 0LL;
        QTest::newRow("code page bytes") << QByteArray(" 3, 7,12-11-2026, 1, 7, 2, 5, 9,\xc4\xe0, 0, 0, 20") << 60000 << 0LL;
        QTest::newRow("numbers in other forms") << QByteArray("3,7.0,12-11-2026 ,1,07, 2,+5, 9.50,0,0 ,0.,  20") << 60000 << 0LL;
        QTest::newRow("text for a number, first part") << text << 60000 << 60001LL;
        QTest::newRow("text for a number, last part") << text << 190000 << 190001LL;
        QTest::newRow("short line") << QByteArray(" 3, 7,12-11-2026, 1") << 150000 << 150001LL;
    }
    void editInPartsAsRewrite()
    {
        QFETCH(QByteArray, odd);
        QFETCH(int, at);
        QFETCH(qint64, damagedLine);
        QByteArray journal;
        for (int i = 0; i < 200000; ++i) {
            if (i == at && !odd.isEmpty())
                journal += odd + "\r\n";
            journal += " 3, " + QByteArray::number(i % 900 + 1) + (i % 3 ? ",12-11-2025" : ",01-05-2027")
                       + ", 1, 7, 2, 2.5, 1234.5,0, 3086.25, 1.5, 20\r\n";
        }
        const auto settle = [](JournalLine &l) {
            if (l.date.endsWith(u"2025")) {
                l.settled = l.date;
                l.paid = 0;
            }
            return true;
        };
        Firm firm;
        firm.put(kJournal, journal);
        firm.put(u"vorna/copy.vrd"_s, journal);
        try {
            rewriteJournal(firm.path(kJournal), firm.path(u"vorna/1"_s), settle);
            QCOMPARE(damagedLine, 0LL);
        } catch (const MalformedFile &error) {
            QCOMPARE(error.where().line, damagedLine);
        }
        int converted = 0;
        try {
            Rewrite edited(firm.path(u"vorna/copy.vrd"_s), firm.path(u"vorna/2"_s));
            const qint64 onBytes = writeJournalLinesInParts(
                edited, firm.path(u"vorna/copy.vrd"_s),
                [&](JournalLine &l) {
                    converted += l.date.endsWith(u"2025") ? 1 : 0;
                    return settle(l);
                },
                [] {
                    return [](std::span<const QByteArrayView> items, std::span<QByteArrayView> replaced) {
                        if (items[kLineDate].endsWith("2025")) {
                            replaced[kLineSettled] = items[kLineDate];
                            replaced[kLinePaid] = " 0";
                        }
                        return true;
                    };
                });
            edited.commit();
            QCOMPARE(damagedLine, 0LL);
            QCOMPARE(onBytes + converted, 133333);
            QVERIFY(onBytes > 0);
        } catch (const MalformedFile &error) {
            QCOMPARE(error.where().line, damagedLine);
            return;
        }
        QCOMPARE(firm.bytes(u"vorna/copy.vrd"_s), firm.bytes(kJournal));
    }

    // A damaged line, wherever it stands, stops the copy as it stops a
    // rewrite: the same file and line named, nothing written.
    void startUpCopyOfDamagedJournal_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<qint64>("line");
        const QByteArray plain(" 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n");
        QTest::newRow("text for a number") << plain + plain + " 3, x,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n" + plain << 3LL;
        QTest::newRow("short line") << plain + "\r\n" + " 3, 13,12-11-2026, 1, 7\r\n" + plain + plain << 3LL;
        QTest::newRow("long line") << plain + plain + plain + " 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20, 1\r\n" << 4LL;
        QTest::newRow("undefined byte") << plain + " 3, 13,12-11-2026, 1, 7, 2, 5, 9,\x98, 0, 0, 20\r\n" << 2LL;
        QTest::newRow("cut short") << plain + " 3, 13,12-11" << 2LL;
    }
    void startUpCopyOfDamagedJournal()
    {
        QFETCH(QByteArray, journal);
        QFETCH(qint64, line);
        Firm firm;
        firm.put(kJournal, journal);
        try {
            Rewrite copy(firm.path(kJournal), firm.path(u"vorna/2"_s));
            copyJournal(copy, firm.path(kJournal), u"2026");
            QFAIL("a damaged journal was copied");
        } catch (const MalformedFile &error) {
            QCOMPARE(error.where().line, line);
            QCOMPARE(error.where().file, firm.path(kJournal));
        }
        try {
            rewriteJournal(firm.path(kJournal), firm.path(u"vorna/1"_s), [](JournalLine &) { return true; });
            QFAIL("a damaged journal was rewritten");
        } catch (const MalformedFile &error) {
            QCOMPARE(error.where().line, line);
        }
        QCOMPARE(firm.bytes(kJournal), journal);
        QCOMPARE(firm.files(), QStringList{kJournal});
    }

    void seriesCounterValue_data()
    {
        QTest::addColumn<QString>("value4");
        QTest::addColumn<double>("nextMain");
        QTest::addColumn<double>("nextSecond");
        QTest::newRow("125 and 37") << " 125. 37" << 126.0 << -38.0;
        QTest::newRow("without the blank after the point") << " 125.37" << 126.0 << -38.0;
        QTest::newRow("zero") << "0" << 1.0 << -1.0;
        QTest::newRow("empty") << "" << 1.0 << -1.0;
        QTest::newRow("main only") << " 9" << 10.0 << -1.0;
        QTest::newRow("second only") << " 0. 4" << 1.0 << -5.0;
    }
    void seriesCounterValue()
    {
        QFETCH(QString, value4);
        QFETCH(double, nextMain);
        QFETCH(double, nextSecond);
        const SeriesCounter c = parseSeriesCounter(value4);
        QCOMPARE(nextMainNumber(c), nextMain);
        QCOMPARE(nextSecondNumber(c), nextSecond);
    }

    void counterText()
    {
        QCOMPARE(seriesCounterText({125, 37}), u" 125. 37"_s);
        // A posting raises its own series only.
        QCOMPARE(seriesCounterText(afterPosting({125, 37}, 126)), u" 126. 37"_s);
        QCOMPARE(seriesCounterText(afterPosting({125, 37}, -38)), u" 125. 38"_s);
        QCOMPARE(seriesCounterText(afterPosting(parseSeriesCounter(u"0"), 1)), u" 1. 0"_s);
    }

    // An edited invoice goes back before the first line of its year with a
    // larger number, or to the end.
    void editedInvoicePlace_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("position"); // index of its first line afterwards
        QTest::newRow("5 goes before 8") << 5.0 << "12-11-2026" << 3;
        QTest::newRow("the largest goes to the end") << 12.0 << "12-11-2026" << 6;
        QTest::newRow("the smallest goes before 3") << 1.0 << "12-11-2026" << 1;
        QTest::newRow("second series -4 before 8") << -4.0 << "12-11-2026" << 3;
        QTest::newRow("another year goes to the end") << 5.0 << "01-03-2027" << 6;
    }
    void editedInvoicePlace()
    {
        QFETCH(double, number);
        QFETCH(QString, date);
        QFETCH(int, position);
        // 2025's invoice 9, then this year's 3, -2 and 8 (two lines), 10.
        QStringList journal{line(9, u"12-30-2025"_s), line(3, u"01-10-2026"_s), line(-2, u"02-10-2026"_s),
                            line(8, u"03-10-2026"_s, 7), line(8, u"03-10-2026"_s, 9), line(10, u"04-10-2026"_s)};
        Firm firm;
        firm.put(kJournal, journal);
        const QVector<JournalLine> invoice{journalLine(number, date, 7), journalLine(number, date, 11)};
        insertEditedInvoice(firm.path(kJournal), firm.path(QStringLiteral("vorna/naklout")), invoice);
        journal.insert(position, journalLineText(invoice[1]));
        journal.insert(position, journalLineText(invoice[0]));
        QCOMPARE(firm.bytes(kJournal), crlf(journal));
        QCOMPARE(firm.files(), QStringList{kJournal});
    }

    void editedInvoiceIntoEmptyJournal()
    {
        Firm firm;
        const JournalLine l = journalLine(5, u"12-11-2026"_s, 7);
        insertEditedInvoice(firm.path(kJournal), firm.path(QStringLiteral("vorna/naklout")), {l});
        QCOMPARE(firm.bytes(kJournal), crlf({journalLineText(l)}));
    }

    // The lines around the edited invoice stay as they are written (an older
    // program's " .5"), and a last line without its end gets one.
    void editedInvoiceKeepsTheOtherLines()
    {
        Firm firm;
        const QByteArray three(" 3, 3,01-10-2026, 1, 8, 2, .5, 4,0, 0, 5, 0\r\n");
        const QByteArray eight(" 3, 8,03-10-2026, 1, 8, 2, 1, 4,0, 0, 5, 0");
        firm.put(kJournal, three + eight);
        const JournalLine five = journalLine(5, u"02-10-2026"_s, 7);
        insertEditedInvoice(firm.path(kJournal), firm.path(QStringLiteral("vorna/naklout")), {five});
        QCOMPARE(firm.bytes(kJournal), three + crlf({journalLineText(five)}) + eight + "\r\n");
    }

    void rewriteChangesAndDrops()
    {
        Firm firm;
        firm.put(kJournal, QStringList{line(3, u"01-10-2026"_s), line(5, u"02-10-2026"_s), line(8, u"03-10-2026"_s)});
        rewriteJournal(firm.path(kJournal), firm.path(QStringLiteral("vorna/vrd.tmp")), [](JournalLine &l) {
            if (l.number == 8)
                l.settled = u"12-11-2026"_s;
            return l.number != 5;
        });
        QCOMPARE(firm.bytes(kJournal),
                 QByteArray(" 3, 3,01-10-2026, 1, 7, 2, 5, 9,0, 0, 0, 20\r\n"
                            " 3, 8,03-10-2026, 1, 7, 2, 5, 9,12-11-2026, 0, 0, 20\r\n"));
        QCOMPARE(firm.files(), QStringList{kJournal});
    }
};

VORNA_TEST(TestJournal)
#include "test_journal.moc"
