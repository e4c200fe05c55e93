#include "platform/testing.h"
#include "store/codec.h"
#include "store/error.h"
#include "store/goods.h"
#include "store/numbers.h"
#include "store/records.h"
#include "store/stock.h"
#include "store/testing/firm.h"

using namespace store;
using store::testing::crlf;
using store::testing::Firm;
using namespace Qt::StringLiterals;

namespace {

// Runs a script of reads over a reader: a number n reads n items (shown
// joined by "|"), "L" a whole line, "E" atEnd(), "F" atEndForLines(),
// "#" the line number the next read starts on.
QStringList runScript(RecordReader &reader, const QString &script)
{
    QStringList out;
    for (const QString &op : script.split(u' ', Qt::SkipEmptyParts)) {
        if (op == u"L")
            out << reader.wholeLine();
        else if (op == u"E")
            out << (reader.atEnd() ? QStringLiteral("end") : QStringLiteral("more"));
        else if (op == u"F")
            out << (reader.atEndForLines() ? QStringLiteral("end") : QStringLiteral("more"));
        else if (op == u"#")
            out << QString::number(reader.lineNumber());
        else
            out << reader.items(op.toInt()).join(u'|');
    }
    return out;
}

QByteArray cp(const QString &text) { return toCp1251(text); }

} // namespace

class TestRecordReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A file that is there but cannot be read is an error, never an empty
    // file: a rewrite would otherwise replace it with nothing.
    void unreadableFileIsAnError()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("склад.1"));
        QVERIFY(QDir().mkdir(path));
        QVERIFY_THROWS_EXCEPTION(StoreError, RecordReader reader(path); reader.atEnd());
        QVERIFY_THROWS_EXCEPTION(StoreError, rewriteStockFile(path, dir.filePath(QStringLiteral("vrd.tmp")),
                                                              [](StockLot &) { return true; }));
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("vrd.tmp"))));
    }

    void reads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("malformedLine"); // 0: none

        const QStringList twoRecords{"1|2|3", "4|5|6", "end"};
        QTest::newRow("CR LF") << QByteArray("1,2,3\r\n4,5,6\r\n") << "3 3 E" << twoRecords << 0;
        QTest::newRow("LF") << QByteArray("1,2,3\n4,5,6\n") << "3 3 E" << twoRecords << 0;
        QTest::newRow("lone CR") << QByteArray("1,2,3\r4,5,6\r") << "3 3 E" << twoRecords << 0;
        QTest::newRow("no final line end") << QByteArray("1,2,3\r\n4,5,6") << "3 3 E" << twoRecords << 0;
        QTest::newRow("mixed line ends") << QByteArray("1,2,3\r4,5,6\n7,8,9\r\n") << "3 3 3 E"
                                         << QStringList{"1|2|3", "4|5|6", "7|8|9", "end"} << 0;
        QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb\r\n") << "L L L F"
                                           << QStringList{"a", "", "b", "end"} << 0;
        QTest::newRow("blank trailing lines") << QByteArray("1,2,3\r\n\r\n   \r\n\t\r\n") << "3 E F"
                                              << QStringList{"1|2|3", "end", "end"} << 0;
        QTest::newRow("blank line between records") << QByteArray("1,2,3\r\n\r\n4,5,6\r\n") << "3 3 E"
                                                    << twoRecords << 0;
        QTest::newRow("blanks around items") << QByteArray(" 1 ,\t 2\t,  x y  \r\n") << "3"
                                             << QStringList{"1|2|x y"} << 0;
        QTest::newRow("empty items") << QByteArray(",,\r\n") << "3 E" << QStringList{"||", "end"} << 0;
        QTest::newRow("quoted item keeps its comma") << QByteArray("\"a,b\" junk,c\r\n") << "2"
                                                     << QStringList{"a,b|c"} << 0;
        QTest::newRow("record written in pieces across line ends")
            << QByteArray("1\r\n2\r\n3\r\n4,5,6\r\n") << "3 3 E" << twoRecords << 1;
        QTest::newRow("short record: the next records read shifted")
            << QByteArray("1,2\r\n3,4,5\r\n6,7,8\r\n") << "3 3 3 E" << QStringList{"1|2|3", "4|5|6", "7|8|", "end"}
            << 1;
        QTest::newRow("long record: the extra items start the next read")
            << QByteArray("1,2,3,4\r\n5,6,7\r\n8,9,10\r\n") << "3 3 3 3 E"
            << QStringList{"1|2|3", "4|5|6", "7|8|9", "10||", "end"} << 1;
        QTest::newRow("first bad record is reported at its own line")
            << QByteArray("1,2,3\r\n4,5\r\n6,7,8\r\n9,9\r\n") << "3 3 3 E"
            << QStringList{"1|2|3", "4|5|6", "7|8|9", "more"} << 2;
        QTest::newRow("long record at line 3") << QByteArray("1,2,3\r\n4,5,6\r\n7,8,9,0\r\n") << "3 3 3 3"
                                               << QStringList{"1|2|3", "4|5|6", "7|8|9", "0||"} << 3;
        QTest::newRow("file ends inside a record") << QByteArray("1,2,3\r\n4,5") << "3 3 E"
                                                   << QStringList{"1|2|3", "4|5|", "end"} << 2;
        QTest::newRow("whole line keeps commas")
            << cp(u"Рога, копыта и К°\r\n 5,00-00-0000\r\n"_s) << "L 2"
            << QStringList{u"Рога, копыта и К°"_s, "5|00-00-0000"} << 0;
        QTest::newRow("whole line takes what items left")
            << QByteArray("1,2,rest, of it\r\nnext\r\n") << "2 L L F" << QStringList{"1|2", "rest, of it", "next", "end"}
            << 1;
        QTest::newRow("whole lines keep empty and blank lines") << QByteArray("a\r\n\r\n  \r\nb") << "L L L L F"
                                                                << QStringList{"a", "", "  ", "b", "end"} << 0;
        QTest::newRow("line numbers") << QByteArray("1,2\r\n\r\n3,4\r\n") << "# 2 # 2 # E"
                                      << QStringList{"1", "1|2", "2", "3|4", "4", "end"} << 0;
        QTest::newRow("empty file") << QByteArray() << "E F" << QStringList{"end", "end"} << 0;
        QTest::newRow("only line ends") << QByteArray("\r\n\r\n\n\r") << "E" << QStringList{"end"} << 0;
        // A CR LF split over the reader's 64 KiB pieces is still one line end.
        QTest::newRow("CR LF across a read piece")
            << QByteArray(65535, 'x') + "\r\ny\r\n" << "L L F" << QStringList{QString(65535, u'x'), "y", "end"} << 0;
        QTest::newRow("long line of items") << QByteArray(100000, ' ') + "7,8\r\n" << "2 E"
                                            << QStringList{"7|8", "end"} << 0;
        QByteArray junk("\x00\x98\xff\x01,\x7f\x10\r\n", 9);
        QTest::newRow("binary junk") << junk << "2 E"
                                     << QStringList{QString(QChar(0)) + QChar(0x98) + u'я' + QChar(1) + u'|'
                                                        + QChar(0x7f) + QChar(0x10),
                                                    "end"}
                                     << 1; // 0x98 is no character of the code page
        QTest::newRow("NUL inside a text item") << QByteArray("1,a\0b\r\n", 7) << "2 E"
                                                << QStringList{QStringLiteral("1|a") + QChar(0) + u'b', "end"} << 1;
        QTest::newRow("NUL in a whole line") << QByteArray("ok\r\nna\0me\r\n", 11) << "L L F"
                                             << QStringList{"ok", QStringLiteral("na") + QChar(0) + QStringLiteral("me"), "end"}
                                             << 2;
    }
    void reads()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        QFETCH(int, malformedLine);
        Firm firm;
        firm.put(QStringLiteral("data.vrd"), content);
        RecordReader reader(firm.path(QStringLiteral("data.vrd")));
        QCOMPARE(runScript(reader, script), expected);
        if (malformedLine == 0) {
            QVERIFY2(!reader.firstMalformed(), qPrintable(reader.firstMalformed() ? reader.firstMalformed()->what : QString()));
        } else {
            QVERIFY(reader.firstMalformed().has_value());
            QCOMPARE(reader.firstMalformed()->line, qint64(malformedLine));
            QCOMPARE(reader.firstMalformed()->file, firm.path(QStringLiteral("data.vrd")));
            QVERIFY(!reader.firstMalformed()->what.isEmpty());
        }
    }

    void missingFileReadsEmptyAndStaysMissing()
    {
        Firm firm;
        const QString path = firm.path(QStringLiteral("vorna/naklout.vrd"));
        {
            RecordReader reader(path);
            QVERIFY(reader.atEnd());
            QVERIFY(reader.atEndForLines());
            QVERIFY(!reader.firstMalformed());
        }
        std::optional<Malformed> malformed;
        QVERIFY(readStockFile(path, &malformed).isEmpty());
        QVERIFY(!malformed);
        QVERIFY(loadGoodsTable(path).rows.isEmpty());
        QVERIFY(readAllLines(path).isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // Stock lots (15 items) show the shift on real records: a lot short of
    // one item takes the supplier of the next line as its item 15, and every
    // later lot reads one item late.
    void shiftedStockLots_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lots"); // stockLotLine of each lot read
        QTest::addColumn<int>("malformedLine");
        const QString good1 = QStringLiteral(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 5,0, 0, 0, 20");
        const QString good2 = QStringLiteral(" 6, 12,12-12-2026, 2, 9, 1.5, 2, 2.5, 3, 4, 4,-1, 0, 0, 0");
        QTest::newRow("well formed") << crlf({good1, good2}) << QStringList{good1, good2} << 0;
        QTest::newRow("short lot")
            << crlf({QStringLiteral(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 5,0, 0, 0"), good2})
            << QStringList{QStringLiteral(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 5,0, 0, 0, 6"),
                           QStringLiteral(" 12, 12,2, 9, 1.5, 2, 2.5, 3, 4, 4,-1,0, 0, 0, 0")}
            << 1;
        QTest::newRow("long lot")
            << crlf({good1 + u", 99", good2})
            << QStringList{good1, QStringLiteral(" 99, 6,12, 12, 2, 9, 1.5, 2, 2.5, 3, 4,4,-1, 0, 0"),
                           QStringLiteral(" 0, 0,, 0, 0, 0, 0, 0, 0, 0, 0,, 0, 0, 0")}
            << 1;
        QTest::newRow("text where a number is expected")
            << crlf({QStringLiteral("abc, 1211,12-11-2026, 1, 7, zwei, 10, 11, 12, 10, 5,0, 0, 0, 20"), good2})
            << QStringList{QStringLiteral(" 0, 1211,12-11-2026, 1, 7, 0, 10, 11, 12, 10, 5,0, 0, 0, 20"), good2} << 1;
        QTest::newRow("binary junk reads as zeros")
            << QByteArray("\x01\x02,\xff\xfe,,,,,,,,,,,,,\r\n", 20) + crlf({good2})
            << QStringList{QStringLiteral(" 0, 0,, 0, 0, 0, 0, 0, 0, 0, 0,, 0, 0, 0"), good2} << 1;
        QTest::newRow("empty number items are zeros")
            << crlf({QStringLiteral(",,12-11-2026,,,,,,,,,0,,,"), good2})
            << QStringList{QStringLiteral(" 0, 0,12-11-2026, 0, 0, 0, 0, 0, 0, 0, 0,0, 0, 0, 0"), good2} << 0;
    }
    void shiftedStockLots()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lots);
        QFETCH(int, malformedLine);
        Firm firm;
        firm.put(QStringLiteral("vorna/vorna/sklad.1"), content);
        std::optional<Malformed> malformed;
        QStringList read;
        for (const StockLot &lot : readStockFile(firm.path(QStringLiteral("vorna/vorna/sklad.1")), &malformed))
            read << stockLotLine(lot);
        QCOMPARE(read, lots);
        QCOMPARE(malformed ? int(malformed->line) : 0, malformedLine);
    }

    // A damaged code never becomes a huge number that could size a table.
    void codeOfGuards_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<qint64>("code");
        QTest::newRow("plain") << " 12" << qint64(12);
        QTest::newRow("fraction cut") << " 12.9" << qint64(12);
        QTest::newRow("negative") << "-3" << qint64(-3);
        QTest::newRow("text") << "abc" << qint64(0);
        QTest::newRow("largest accepted") << " 999999999999999" << qint64(999999999999999);
        QTest::newRow("just too big") << " 1000000000000000" << qint64(0);
        QTest::newRow("huge") << " 1e300" << qint64(0);
        QTest::newRow("huge negative") << "-1e300" << qint64(0);
        QTest::newRow("overflow") << " 1e999" << qint64(0);
        QTest::newRow("twenty digits") << " 99999999999999999999" << qint64(0);
    }
    void codeOfGuards()
    {
        QFETCH(QString, item);
        QFETCH(qint64, code);
        QCOMPARE(codeOf(parseNumber(item)), code);
    }

    void hugeCodesInFiles()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/towar.vrd"),
                 QStringList{u"Хлеб"_s, u" 1e300,00-00-0000"_s, QString(), u" 0, 20, 0,Без группы, 0"_s, QString(),
                             u"шт."_s, u"Соль"_s, u" 4,00-00-0000"_s, QString(), u" 0, 20, 0,Без группы, 0"_s,
                             QString(), u"шт."_s});
        const GoodsTable table = loadGoodsTable(firm.path(QStringLiteral("vorna/towar.vrd")));
        QCOMPARE(table.rows.size(), 2);
        QCOMPARE(table.rows[0].code, qint64(0));
        QCOMPARE(table.maxCode, qint64(4));
        QCOMPARE(table.find(4)->name, u"Соль"_s);
    }
};

VORNA_TEST(TestRecordReader)
#include "test_records.moc"
