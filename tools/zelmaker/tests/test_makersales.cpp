#include "platform/testing.h"
#include "store/codec.h"
#include "store/numbers.h"
#include "store/records.h"
#include "store/testing/firm.h"
#include "tools/common/textcells.h"
#include "tools/zelmaker/makersales.h"

#include <random>

using namespace zelmaker;
using store::testing::Firm;
using store::testing::goodsRecord;
using store::testing::lot;
using store::testing::sale;

namespace {

// A firm whose report meets every boundary of the pass: invoices of several
// lines (rows of equal keys), numbers past five digits (keys cut inside
// them), goods whose names agree in the thirty characters a row shows,
// sales on the first and the last day of the period and on the days around
// it, returned goods, lots received back (sums that fall), a warehouse
// without a stock file, clients and goods left out of the request.
struct BusyFirm {
    QVector<store::GoodsRecord> goods;
    QStringList clients;
    QMap<int, QVector<store::StockLot>> lots; // by warehouse number
    QVector<store::JournalLine> journal;
    MakerRequest request;

    BusyFirm()
    {
        const QString longName = QStringLiteral("Краска фасадная акриловая белая для наружных работ");
        goods = {goodsRecord(1, "Гвозди", "Россия"), goodsRecord(2, longName + " 1", "Россия"),
                 goodsRecord(3, longName + " 2", "Россия"), goodsRecord(4, "Дрель", "Германия"),
                 goodsRecord(5, "Шуруп", "Китай")};
        clients = {"Альфа, 1", "Торговый дом Север, 2", "Бета, 3", "Гамма, 4"};
        std::mt19937 random(20260101);
        const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
        for (const int warehouse : {1, 2}) {
            QVector<store::StockLot> &file = lots[warehouse];
            for (int i = 0; i < 40; ++i) {
                const int goodsCode = 1 + pick(5);
                // Now and then a lot received back: its goods' sums fall.
                const double received = pick(9) == 0 ? -double(1 + pick(3)) : double(1 + pick(12)) + (pick(4) == 0 ? 0.5 : 0);
                file << lot(9, i + 1, "12-01-2025", 1, goodsCode, 10 + pick(50) + 0.25 * pick(4), 99, 99, 99, received, 0);
            }
        }
        const QStringList days{"12-31-2025", "01-01-2026", "01-01-2026", "01-15-2026", "01-31-2026",
                               "02-01-2026", "01-10-2026", "01-20-2026"};
        int number = 1;
        for (int invoice = 0; invoice < 160; ++invoice) {
            // Most invoices in a few numbers, some far past five digits.
            number = pick(6) == 0 ? 123450 + pick(30) : 1 + pick(12);
            const QString day = days[pick(int(days.size()))];
            const double client = 1 + pick(4);
            for (int line = 0, lines = 1 + pick(4); line < lines; ++line) {
                const double quantity = pick(7) == 0 ? -1 : 1 + pick(5);
                journal << sale(client, number, day, 1, 1 + pick(5), 1 + pick(3), quantity, 15 + pick(20) + 0.1 * pick(10));
            }
        }
        request.makers = {"Россия", "Китай"};
        request.clients = {1, 2, 3};
        request.from = {1, 1, 2026};
        request.to = {31, 1, 2026};
    }

    void put(Firm &firm) const
    {
        firm.clients(clients).goods(goods).journal(journal);
        for (auto it = lots.cbegin(); it != lots.cend(); ++it)
            firm.stock(QStringLiteral("Склад.%1").arg(it.key()), it.value());
    }

    // The rows as the report defines them, made the plain way: every line in
    // file order moves its goods' position in its warehouse, each row of the
    // range costed on that warehouse's lots, the rows sorted as a list.
    QStringList expectedRows(store::Money *sales, store::Money *cost) const
    {
        QHash<qint64, QString> names;
        for (const QString &line : clients)
            names.insert(store::entryCode(line), line.section(u',', 0, 0));
        QHash<qint64, QString> goodsNames;
        for (const store::GoodsRecord &g : goods)
            if (request.makers.contains(g.maker))
                goodsNames.insert(g.code, g.name);
        QHash<QPair<double, qint64>, double> sold;
        QStringList rows;
        const int from = dateNumber(request.from);
        const int to = dateNumber(request.to);
        for (const store::JournalLine &line : journal) {
            const qint64 code = qint64(line.goods);
            if (!request.clients.contains(qint64(line.client)) || !goodsNames.contains(code))
                continue;
            double &soldSoFar = sold[{line.warehouse, code}];
            soldSoFar = store::quantitySum(soldSoFar, line.quantity);
            const QString date = line.date;
            const int key = date.mid(6).toInt() * 10000 + date.left(2).toInt() * 100 + date.mid(3, 2).toInt();
            if (key < from || key > to)
                continue;
            std::vector<ReceivedLot> received;
            for (const store::StockLot &l : lots.value(int(line.warehouse)))
                if (qint64(l.goods) == code)
                    received.push_back({l.received, l.purchase});
            const double purchase = firstInFirstOutPrice(received, soldSoFar);
            rows << resultRow(Sale{date, line.number, names.value(qint64(line.client)), goodsNames.value(code),
                                   line.quantity, line.price, purchase});
            *sales += store::amountOf(line.quantity, line.price);
            *cost += store::amountOf(line.quantity, purchase);
        }
        tools::sortAsList(rows);
        return rows;
    }
};

struct Outcome {
    QStringList rows;
    QByteArray text;
    SalesTotals totals;
    QString failure; // the message of what was thrown
    qint64 failedLine = 0;
};

Outcome runPass(const Firm &firm, const MakerRequest &request, const SalesTuning &tuning)
{
    Outcome outcome;
    try {
        MakerSources sources = readMakerSources(firm.paths);
        outcome.totals = forEachRowBatch(firm.paths, sources, request, kRowTexts | kReportText, [&](RowBatch &batch) {
            outcome.rows += batch.rows;
            outcome.text += batch.text;
        }, tuning);
    } catch (const store::StoreError &error) {
        outcome.failure = error.message();
        outcome.failedLine = error.line();
    }
    return outcome;
}

SalesTuning tuning(qint64 pieceBytes, qsizetype runSales, qsizetype batchSales, int threads)
{
    SalesTuning t;
    t.pieceBytes = pieceBytes;
    t.runSales = runSales;
    t.batchSales = batchSales;
    t.threads = threads;
    return t;
}

// The journal's lines as the fixture writes them.
QStringList journalLines(const QVector<store::JournalLine> &journal)
{
    QStringList lines;
    for (const store::JournalLine &line : journal)
        lines << store::journalLineText(line);
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(zelmaker::SalesTuning)

class TestMakerSales : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Pieces down to a byte (one line each), runs and batches down to one
    // sale, one thread or several: the same rows, the same bytes, the same totals.
    void everyCutGivesTheSameReport_data()
    {
        QTest::addColumn<SalesTuning>("cut");
        QTest::newRow("as the report runs") << SalesTuning{};
        QTest::newRow("one thread") << tuning(1 << 19, 1 << 15, 2048, 1);
        QTest::newRow("a piece per line, three threads") << tuning(1, 1 << 15, 2048, 3);
        QTest::newRow("pieces of 97 bytes, runs of one sale") << tuning(97, 1, 2048, 3);
        QTest::newRow("runs of two, batches of one") << tuning(1 << 19, 2, 1, 2);
        QTest::newRow("runs of three, batches of two") << tuning(13, 3, 2, 4);
        QTest::newRow("runs of seven, batches of five") << tuning(211, 7, 5, 1);
    }
    void everyCutGivesTheSameReport()
    {
        QFETCH(SalesTuning, cut);
        const BusyFirm busy;
        Firm firm;
        busy.put(firm);
        store::Money sales, cost;
        const QStringList expected = busy.expectedRows(&sales, &cost);
        QVERIFY(expected.size() > 100);
        const Outcome outcome = runPass(firm, busy.request, cut);
        QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
        const QString diff = store::testing::lineDifference(outcome.rows, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(outcome.text, store::testing::crlf(expected));
        QCOMPARE(outcome.totals.sales, sales);
        QCOMPARE(outcome.totals.cost, cost);
    }

    // Amounts past the bound of sums are held there on the way (the sums of
    // this firm are), in file order as one pass holds them, however many
    // threads read the lines.
    void sumsHeldAtTheirBoundInFileOrder()
    {
        BusyFirm busy;
        for (qsizetype i = 0; i < busy.journal.size(); i += 3)
            busy.journal[i].price = i % 2 == 0 ? 9e14 : -4e14;
        Firm firm;
        busy.put(firm);
        store::Money sales, cost;
        const QStringList expected = busy.expectedRows(&sales, &cost);
        for (const int threads : {1, 4}) {
            const Outcome outcome = runPass(firm, busy.request, tuning(61, 3, 2, threads));
            QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
            QCOMPARE(outcome.rows, expected);
            QCOMPARE(outcome.totals.sales, sales);
            QCOMPARE(outcome.totals.cost, cost);
        }
    }

    // The first and the last day of the period are in it, the days around it not.
    void salesAtTheEdgesOfThePeriod()
    {
        const BusyFirm busy;
        Firm firm;
        busy.put(firm);
        const Outcome outcome = runPass(firm, busy.request, tuning(1, 2, 1, 3));
        QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
        QStringList days;
        for (const QString &row : outcome.rows)
            if (!days.contains(row.left(10)))
                days << row.left(10);
        days.sort();
        QCOMPARE(days, (QStringList{"01-01-2026", "10-01-2026", "15-01-2026", "20-01-2026", "31-01-2026"}));
    }

    // Lines the quick reading leaves to the record reader, from that line to
    // the end: the report is that of the reader, wherever the pieces are cut.
    void linesTheReaderReads_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<qint64>("pieceBytes");
        QTest::addColumn<qint64>("failedLine"); // 0: the report is made
        for (const long long piece : {7LL, 61LL, 1LL << 19}) {
            QTest::addRow("a quoted item, pieces of %lld", piece) << 0 << qint64(piece) << qint64(0);
            QTest::addRow("lone CR line ends, pieces of %lld", piece) << 1 << qint64(piece) << qint64(0);
            QTest::addRow("blank lines between, pieces of %lld", piece) << 2 << qint64(piece) << qint64(0);
            QTest::addRow("a text in an unlisted client's price, pieces of %lld", piece) << 3 << qint64(piece) << qint64(0);
            QTest::addRow("the last line without its end, pieces of %lld", piece) << 4 << qint64(piece) << qint64(0);
            QTest::addRow("a record over two lines, pieces of %lld", piece) << 5 << qint64(piece) << qint64(41);
            QTest::addRow("a text in a listed sale's quantity, pieces of %lld", piece) << 6 << qint64(piece) << qint64(77);
            QTest::addRow("a NUL byte, pieces of %lld", piece) << 7 << qint64(piece) << qint64(120);
        }
    }
    void linesTheReaderReads()
    {
        QFETCH(int, variant);
        QFETCH(qint64, pieceBytes);
        QFETCH(qint64, failedLine);
        BusyFirm busy;
        // A line of an unlisted client at line 60 (1-based), a listed sale at line 77.
        busy.journal[59].client = 4;
        busy.journal[76].client = 1;
        busy.journal[76].goods = 1;
        Firm firm;
        busy.put(firm);
        store::Money sales, cost;
        const QStringList expected = busy.expectedRows(&sales, &cost);
        QStringList lines = journalLines(busy.journal);
        QByteArray end = "\r\n";
        switch (variant) {
        case 0:
            lines[10].replace(QStringLiteral(", 1,"), QStringLiteral(",\" 1\","));
            break;
        case 1:
            end = "\r";
            break;
        case 2:
            lines[5] += QStringLiteral("\r\n  \r\n");
            lines[30] += QStringLiteral("\r\n\t");
            break;
        case 3:
            lines[59] = lines[59].section(u',', 0, 6) + QStringLiteral(", цена,") + lines[59].section(u',', 8);
            break;
        case 5:
            lines[40] = lines[40].section(u',', 0, 5) + QStringLiteral("\r\n") + lines[40].section(u',', 6);
            break;
        case 6:
            lines[76] = lines[76].section(u',', 0, 5) + QStringLiteral(", пять,") + lines[76].section(u',', 7);
            break;
        default:
            break;
        }
        QByteArray bytes;
        for (const QString &line : lines) {
            if (variant == 7 && &line == &lines[119])
                bytes += '\0'; // in front of the line's first item
            bytes += store::toCp1251(line) + end;
        }
        if (variant == 4)
            bytes.chop(2);
        firm.put(QStringLiteral("vorna/naklout.vrd"), bytes);

        for (const int threads : {1, 3}) {
            const Outcome outcome = runPass(firm, busy.request, tuning(pieceBytes, 5, 3, threads));
            if (failedLine != 0) {
                QVERIFY(!outcome.failure.isEmpty());
                QCOMPARE(outcome.failedLine, failedLine);
                continue;
            }
            QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
            const QString diff = store::testing::lineDifference(outcome.rows, expected);
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
            QCOMPARE(outcome.totals.sales, sales);
            QCOMPARE(outcome.totals.cost, cost);
        }
    }

    // A damaged stock file is told when a sale first needs its warehouse,
    // at its own line; one no sale needs costs nothing.
    void damagedStockFile_data()
    {
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<bool>("fails");
        QTest::newRow("a warehouse the sales leave") << 1 << true;
        QTest::newRow("a warehouse no sale leaves") << 7 << false;
    }
    void damagedStockFile()
    {
        QFETCH(int, warehouse);
        QFETCH(bool, fails);
        const BusyFirm busy;
        Firm firm;
        busy.put(firm);
        QStringList lots;
        for (const store::StockLot &l : busy.lots.value(1))
            lots << store::stockLotLine(l);
        lots[12] = lots[12].section(u',', 0, 7); // a short record: the next one is read shifted
        firm.put(QStringLiteral("vorna/vorna/Склад.1"), QStringList());
        firm.put(QStringLiteral("vorna/vorna/Склад.%1").arg(warehouse), lots);
        const Outcome outcome = runPass(firm, busy.request, tuning(53, 4, 2, 3));
        if (fails) {
            QVERIFY(outcome.failure.contains(QStringLiteral("Склад.1")));
            QCOMPARE(outcome.failedLine, 13);
        } else {
            QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
            QVERIFY(!outcome.rows.isEmpty());
        }
    }

    // The sums a stock file keeps give the price firstInFirstOutPrice gives,
    // also where lots received back make them fall.
    void receivedSumsPriceAsFirstInFirstOut()
    {
        std::mt19937 random(7);
        for (int round = 0; round < 200; ++round) {
            std::vector<ReceivedLot> lots;
            for (int i = 0, n = int(random() % 6); i < n; ++i)
                lots.push_back({double(int(random() % 9)) - (round % 3 == 0 ? 3 : 0) + 0.001 * int(random() % 3),
                                double(10 + i)});
            const std::vector<int> slots(size_t(lots.size()), 0);
            const ReceivedSums sums(1, slots, lots);
            for (double sold = -4; sold <= 30; sold += 0.5) {
                const double expected = firstInFirstOutPrice(lots, sold);
                QCOMPARE(sums.price(0, store::Quantity::fromValue(sold)), expected);
            }
        }
    }
};

VORNA_TEST(TestMakerSales)
#include "test_makersales.moc"
