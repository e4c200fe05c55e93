// vornadesk --batch --post run as a program over a small firm: what it
// posts, the number it prints, and the rows it refuses with nothing changed.
#include "platform/testing.h"
#include "store/config.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/stock.h"
#include "store/testing/firm.h"

#include <QProcess>

using store::testing::Firm;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program over the firm on a fixed day, the table written beside the firm.
Run post(const Firm &firm, const QByteArray &table, const QStringList &options, const QString &tableName = QStringLiteral("table.csv"))
{
    firm.put(tableName, table);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORNA_TODAY"), QStringLiteral("2026-01-15"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VORNADESK_PROGRAM),
                  QStringList{QStringLiteral("--batch"), QStringLiteral("--dir"), firm.work()} + options + QStringList{firm.path(tableName)});
    if (!program.waitForFinished(60000))
        return {};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(program.readAllStandardError())};
}

// A firm with two goods in Склад.1 (soap 10 at 12.00, salt 3 at 5.00), a
// shop client, the warehouses' clients and one basis.
void setUp(Firm &firm)
{
    firm.config(QStringLiteral("Фирма"));
    firm.clients({QStringLiteral("Магазин, 5"), QStringLiteral("Склад.1, 7"), QStringLiteral("Склад.2, 8"),
                  QStringLiteral("Поставщик, 9")});
    firm.bases({QStringLiteral("Наличные, 1")});
    firm.goods({store::testing::goodsRecord(1, QStringLiteral("Мыло"), QStringLiteral("Хозторг")),
                store::testing::goodsRecord(2, QStringLiteral("Соль"))});
    firm.stock(QStringLiteral("Склад.1"),
               {store::testing::lot(9, 100, QStringLiteral("01-02-2026"), 1, 1, 8, 12, 13, 14, 10, 10),
                store::testing::lot(9, 100, QStringLiteral("01-02-2026"), 1, 2, 3, 5, 6, 7, 3, 3)});
    firm.stock(QStringLiteral("Склад.2"), {});
}

const QStringList kOutgoing{"--post", "outgoing", "--warehouse", "Склад", "--party", "5", "--basis", "1"};

} // namespace

class TestBatchPost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outgoingPosted()
    {
        Firm firm;
        setUp(firm);
        const Run run = post(firm, "Наименование,Производитель,Кол-во,Цена\r\nМыло,Хозторг,2,\"15,50\"\r\nсоль,,1.5,\r\n",
                             kOutgoing);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("1"));
        const QVector<store::JournalLine> journal = store::readJournal(firm.paths.journal());
        QCOMPARE(journal.size(), 2);
        QCOMPARE(journal[0].client, 5.0);
        QCOMPARE(journal[0].number, 1.0);
        QCOMPARE(journal[0].date, QStringLiteral("01-15-2026"));
        QCOMPARE(journal[0].goods, 1.0);
        QCOMPARE(journal[0].quantity, 2.0);
        QCOMPARE(journal[0].price, 15.5); // the table's price
        QCOMPARE(journal[1].goods, 2.0);  // the name matched whatever its case
        QCOMPARE(journal[1].quantity, 1.5);
        QCOMPARE(journal[1].price, 5.0); // none in the table: the first price list's
        const QVector<store::StockLot> lots = store::readStockFile(firm.paths.stockFile(u"Склад.1"));
        QCOMPARE(lots[0].remaining, 8.0);
        QCOMPARE(lots[1].remaining, 1.5);
        QCOMPARE(store::readConfig(firm.paths).seriesCounter, QStringLiteral("1. 0"));

        // The next one takes the next number; one given is taken as it is.
        QCOMPARE(post(firm, "Наименование,Кол-во\nМыло,1\n", kOutgoing).out, QStringLiteral("2"));
        QCOMPARE(post(firm, "Наименование,Кол-во\nМыло,1\n", kOutgoing + QStringList{"--number", "40"}).out,
                 QStringLiteral("40"));
        QCOMPARE(store::readJournal(firm.paths.journal()).last().number, 40.0);
    }

    void refusedWithNothingChanged_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("text for a quantity, an empty name, a negative quantity")
            << QByteArray("Наименование,Кол-во\nМыло,1\nСоль,две\n,1\nМыло,-1\n") << kOutgoing << 7
            << QStringList{"строка 3: в столбце «Количество» не число: «две»", "строка 4: нет наименования",
                           "строка 5: в столбце «Количество» число меньше нуля: -1", "nothing posted"};
        QTest::newRow("more than the stock, over two rows") << QByteArray("Наименование,Кол-во\nМыло,6\nМыло,5\n")
                                                           << kOutgoing << 7 << QStringList{"строка 3: товара «Мыло» на складе 4, а нужно 5"};
        QTest::newRow("goods the catalogue lacks") << QByteArray("Наименование,Кол-во\nПерец,1\n") << kOutgoing << 7
                                                  << QStringList{"строка 2: товара «Перец» нет в каталоге"};
        QTest::newRow("no such client") << QByteArray("Наименование,Кол-во\nМыло,1\n")
                                       << QStringList{"--post", "outgoing", "--warehouse", "Склад", "--party", "55", "--basis", "1"}
                                       << 7 << QStringList{"нет клиента с кодом 55"};
        QTest::newRow("no header") << QByteArray("Мыло,1\n") << kOutgoing << 7 << QStringList{"строка 1: нет заголовков"};
        QTest::newRow("no such warehouse") << QByteArray("Наименование,Кол-во\nМыло,1\n")
                                          << QStringList{"--post", "outgoing", "--warehouse", "Подвал", "--party", "5", "--basis", "1"}
                                          << 7 << QStringList{"нет склада «Подвал»"};
        QTest::newRow("wrong command line") << QByteArray("Наименование,Кол-во\nМыло,1\n")
                                           << QStringList{"--post", "sale", "--warehouse", "Склад", "--party", "5", "--basis", "1"}
                                           << 2 << QStringList{"--post takes incoming, outgoing or transfer"};
        QTest::newRow("an incoming invoice twice") << QByteArray("Наименование,Кол-во\nМыло,1\n")
                                                  << QStringList{"--post", "incoming", "--warehouse", "Склад", "--party", "9",
                                                                 "--basis", "1", "--number", "100"}
                                                  << 7 << QStringList{""};
    }
    void refusedWithNothingChanged()
    {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QStringList, told);
        Firm firm;
        setUp(firm);
        if (QByteArray(QTest::currentDataTag()).contains("twice"))
            firm.stock(QStringLiteral("Склад.1"),
                       {store::testing::lot(9, 100, QStringLiteral("01-15-2026"), 1, 1, 8, 12, 13, 14, 1, 1)});
        firm.put(QStringLiteral("table.csv"), table);
        const auto before = firm.snapshot();
        const Run run = post(firm, table, options);
        QCOMPARE(run.exitCode, exitCode);
        for (const QString &line : told)
            QVERIFY2(run.err.contains(line), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QVERIFY(firm.snapshot() == before);
    }

    void incomingMakesNewGoods()
    {
        Firm firm;
        setUp(firm);
        const Run run = post(firm,
                             "Наименование;Производитель;Ед.;Кол-во;Цена закупки;Цена 1;НДС\r\n"
                             "Мыло;Хозторг;шт.;5;9,10;13;20\r\n"
                             "Перец, черный;Восток;кг;2;100;150;10\r\n",
                             {"--post", "incoming", "--warehouse", "Склад.1", "--party", "9", "--basis", "1", "--group", "Специи"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("115")); // 0: the month and day
        const store::GoodsTable goods = store::loadGoodsTable(firm.paths.catalogue());
        QCOMPARE(goods.rows.size(), 3);
        const store::GoodsRecord &pepper = goods.rows[2];
        QCOMPARE(pepper.code, 3);
        QCOMPARE(pepper.name, QStringLiteral("Перец. черный")); // the card's rule: a comma becomes a point
        QCOMPARE(pepper.maker, QStringLiteral("Восток"));
        QCOMPARE(pepper.group, QStringLiteral("Специи"));
        QCOMPARE(pepper.unit, QStringLiteral("кг"));
        QCOMPARE(pepper.nds, 10.0);
        const QVector<store::StockLot> lots = store::readStockFile(firm.paths.stockFile(u"Склад.1"));
        QCOMPARE(lots.size(), 4);
        QCOMPARE(lots[2].goods, 1.0);
        QCOMPARE(lots[2].purchase, 9.1);
        QCOMPARE(lots[2].price1, 13.0);
        QCOMPARE(lots[2].price2, 13.0); // not in the table: what the warehouse had
        QCOMPARE(lots[2].received, 5.0);
        QCOMPARE(lots[2].date, QStringLiteral("01-15-2026"));
        QCOMPARE(lots[3].goods, 3.0);
        QCOMPARE(lots[3].purchase, 100.0);
        QCOMPARE(lots[3].price1, 150.0);
        QCOMPARE(lots[3].number, 115.0);
    }

    void transferPosted()
    {
        Firm firm;
        setUp(firm);
        const Run run = post(firm, "Наименование,Кол-во\nСоль,2\n",
                             {"--post", "transfer", "--warehouse", "Склад.1", "--to", "Склад.2", "--basis", "1"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("1"));
        const QVector<store::StockLot> received = store::readStockFile(firm.paths.stockFile(u"Склад.2"));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].goods, 2.0);
        QCOMPARE(received[0].received, 2.0);
        QCOMPARE(received[0].settled, QStringLiteral("-1"));
        QCOMPARE(store::readStockFile(firm.paths.stockFile(u"Склад.1"))[1].remaining, 1.0);
    }
};

VORNA_TEST(TestBatchPost)
#include "test_batchpost.moc"
