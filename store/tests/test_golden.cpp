#include "platform/testing.h"
#include "store/clients.h"
#include "store/codec.h"
#include "store/config.h"
#include "store/dates.h"
#include "store/goods.h"
#include "store/journal.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "store/smallfiles.h"
#include "store/sorting.h"
#include "store/stock.h"
#include "store/testing/firm.h"

#include <QDirIterator>
#include <QFile>
#include <functional>

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::Firm;

namespace {

QString fixturesDir() { return QStringLiteral(STORE_FIXTURES_DIR); }

QByteArray fixtureBytes(const QString &relative)
{
    const QString path = fixturesDir() + u'/' + relative;
    if (!QFile::exists(path))
        qFatal("missing fixture %s", qPrintable(path));
    return store::testing::readBytes(path);
}

// Golden files: each kind of file built from nothing through the store's
// own operations, compared byte for byte with a file written by hand.
struct GoldenCase {
    const char *name;
    QString written; // the file in the firm directory
    QString golden;  // its golden file under fixtures/golden/
    std::function<void(const Paths &)> build;
};

GoodsRecord goods(const QString &name, const QString &group)
{
    GoodsRecord g;
    g.name = name;
    g.group = group;
    return g;
}

void buildCatalogue(const Paths &paths)
{
    GoodsTable table = loadGoodsTable(paths.inData(u"towar.vrd"));
    GoodsRecord juice = goods(u"Сок \"Рай\", яблочный"_s, u"Соки"_s);
    juice.date = u"03-31-2027"_s;
    juice.maker = u"ООО Сады"_s;
    juice.ak = 0.5;
    juice.nds = 20;
    juice.weight = 1.25;
    juice.perPackage = 12;
    juice.customs = u"10005020/121126/0001"_s;
    juice.unit = u"пак."_s;
    appendGoods(paths, table, juice);
    GoodsRecord nails = goods(u"Гвозди 100 мм"_s, u"Без группы"_s);
    nails.weight = 0.001;
    nails.unit = u"кг"_s;
    appendGoods(paths, table, nails);
    GoodsRecord bread = goods(u"Хлеб"_s, u"Бакалея"_s);
    bread.maker = u"Хлебозавод №1"_s;
    bread.nds = 10;
    bread.weight = 1234.5;
    appendGoods(paths, table, bread);
    sortCatalogue(paths);
}

StockLot lot(double supplier, double number, const QString &date, double basis, double goods,
             std::initializer_list<double> prices, double quantity)
{
    StockLot l;
    l.supplier = supplier;
    l.number = number;
    l.date = date;
    l.basis = basis;
    l.goods = goods;
    auto p = prices.begin();
    l.purchase = p[0];
    l.price1 = p[1];
    l.price2 = p[2];
    l.price3 = p[3];
    l.received = quantity;
    l.remaining = quantity;
    l.nds = 20;
    return l;
}

void buildStockFile(const Paths &paths)
{
    const QString file = paths.inWarehouses(u"sklad.3");
    StockLot second = lot(12, -3, u"12-11-2026"_s, 2, 9, {0.5, 0.75, 1, 1234.5}, 2.5);
    second.settled = u"12-20-2026"_s;
    second.paid = 99.99;
    second.ak = 1.5;
    appendLots(file, {lot(4, 1211, u"12-11-2026"_s, 1, 7, {8, 10, 11, 12}, 10), second});
    StockLot transfer = lot(5, 14, u"12-12-2026"_s, 1, 7, {9, 12.5, 13, 14}, 6);
    transfer.settled = u"-1"_s;
    appendLots(file, {transfer});
    consumeLots(file, paths.inWork(u"vrl.tmp"), {{7, 5}}, u' ');
}

JournalLine journalLine(double client, double number, const QString &date, double basis, double goods,
                        double quantity, double price)
{
    JournalLine l;
    l.client = client;
    l.number = number;
    l.date = date;
    l.basis = basis;
    l.goods = goods;
    l.warehouse = 2;
    l.quantity = quantity;
    l.price = price;
    l.nds = 20;
    return l;
}

void buildJournal(const Paths &paths)
{
    const QString file = paths.inData(u"naklout.vrd");
    // Invoice 13 with a discount of 10 %, then transfer -2.
    JournalLine second = journalLine(3, 13, u"12-11-2026"_s, 1, 9, 1.5, roundMoney(9.99 * 0.9, 0));
    second.ak = 1.5;
    appendJournalLines(file, {journalLine(3, 13, u"12-11-2026"_s, 1, 7, 5, roundMoney(10 * 0.9, 0)), second});
    JournalLine transfer = journalLine(6, -2, u"12-11-2026"_s, 1, 7, 3, 8);
    transfer.settled = u"-1"_s;
    appendJournalLines(file, {transfer});
    // Invoice 12, edited and settled, goes back in number order.
    JournalLine edited = journalLine(4, 12, u"12-10-2026"_s, 2, 7, 1, 10);
    edited.settled = u"12-11-2026"_s;
    edited.paid = 10;
    edited.nds = 20;
    insertEditedInvoice(file, paths.inData(u"naklout"), {edited});
}

void buildClients(const Paths &paths)
{
    const QString file = paths.inData(u"klient.vrd");
    appendNamedEntry(file, mapTypedText(u"ООО \"Рога и копыта\""), nextCode(readNamedList(file)));
    appendNamedEntry(file, mapTypedText(u"ИП Петров; опт"), nextCode(readNamedList(file)));
    appendNamedEntry(file, u"sklad.3"_s, nextCode(readNamedList(file)));
    renameNamedEntry(file, paths.inData(u"klient"), 2, mapTypedText(u"ИП Петров, розница"));
    appendNamedEntry(file, u"Сидоров"_s, nextCode(readNamedList(file)));
}

void buildClientDetails(const Paths &paths)
{
    const QString clients = paths.inData(u"klient.vrd");
    for (const QString &name : {u"А"_s, u"Б"_s, u"В"_s})
        appendNamedEntry(clients, name, nextCode(readNamedList(clients)));
    appendClientDetails(paths.inData(u"firmkl.vrd"),
                        cardClientDetails(1,
                                          {u"7701234567/770101001"_s, u"Банк \"Альфа\""_s, u"40702810000000000001"_s,
                                           u"044525593"_s, u"30101810200000000593"_s},
                                          u"Москва, ул. Мира, 1"_s));
    addMissingClientDetails(paths);
}

void buildBases(const Paths &paths)
{
    const QString file = paths.inData(u"oplata.vrd");
    for (const QString &name : {u"Наличные"_s, u"Безнал"_s, u"Бартер"_s})
        appendNamedEntry(file, name, nextCode(readNamedList(file)));
    removeNamedEntry(file, paths.inData(u"oplata"), 2);
    appendNamedEntry(file, u"Кредит"_s, nextCode(readNamedList(file)));
}

void buildRate(const Paths &paths)
{
    readRate(paths); // creates the default
    writeRate(paths, u"27,5"_s);
}

void buildDelay(const Paths &paths)
{
    ensureDelaySetting(paths);
    writeDelay(paths, u"2.5"_s);
}

void buildConfig(const Paths &paths)
{
    Config c;
    c.password = u"Ab3$kL9#pQ"_s;
    c.firmName = u"Рога и копыта"_s;
    c.workingDate = fileDate(platform::today());
    c.seriesCounter = seriesCounterText(afterPosting(parseSeriesCounter(u" 125. 37"), 126));
    c.languageIndex = 1;
    writeConfig(paths, c);
}

const std::vector<GoldenCase> &goldenCases()
{
    static const std::vector<GoldenCase> cases{
        {"catalogue", u"vorna/towar.vrd"_s, u"towar.vrd"_s, buildCatalogue},
        {"stock file", u"vorna/vorna/sklad.3"_s, u"sklad.3"_s, buildStockFile},
        {"journal", u"vorna/naklout.vrd"_s, u"naklout.vrd"_s, buildJournal},
        {"client directory", u"vorna/klient.vrd"_s, u"klient.vrd"_s, buildClients},
        {"client details", u"vorna/firmkl.vrd"_s, u"firmkl.vrd"_s, buildClientDetails},
        {"settlement bases", u"vorna/oplata.vrd"_s, u"oplata.vrd"_s, buildBases},
        {"rate", u"vorna/kurs.vrd"_s, u"kurs.vrd"_s, buildRate},
        {"delay", u"vorna/adjustment.vrd"_s, u"adjustment.vrd"_s, buildDelay},
        {"configuration", u"vorna.cnf"_s, u"vorna.cnf"_s, buildConfig},
    };
    return cases;
}

// Reads a file of a fixture firm and writes it back unchanged, the way its
// own module rewrites it.
void rewriteUnchanged(const Firm &firm, const QString &fixture, const QString &relative)
{
    const Paths &paths = firm.paths;
    const QString path = firm.path(relative);
    if (relative == u"vorna.cnf") {
        writeConfig(paths, readConfig(paths));
    } else if (relative == u"vorna/towar.vrd") {
        QVERIFY(rewriteCatalogue(paths, paths.inWork(u"1"), u"FtowarinpCommand1Click"_s,
                                 [](GoodsRecord &) { return true; }));
        QCOMPARE(firm.bytes(relative), fixtureBytes(fixture + u'/' + relative));
        QVERIFY(sortCatalogue(paths)); // the fixtures are sorted
    } else if (relative.startsWith(u"vorna/vorna/")) {
        rewriteStockFile(path, paths.inData(u"vrd.tmp"), [](StockLot &) { return true; });
    } else if (relative == u"vorna/naklout.vrd") {
        rewriteJournal(path, paths.inData(u"naklout"), [](JournalLine &) { return true; });
    } else if (relative == u"vorna/klient.vrd" || relative == u"vorna/oplata.vrd") {
        rewriteNamedList(path, paths.inData(QFileInfo(relative).baseName()), [](NamedEntry &) { return true; });
    } else if (relative == u"vorna/firmkl.vrd") {
        for (const QStringList &record : readClientDetails(path))
            replaceClientDetails(path, paths.inWork(u"1"), record);
    } else if (relative == u"vorna/kurs.vrd") {
        writeRate(paths, readAllLines(path).value(0));
    } else if (relative == u"vorna/adjustment.vrd") {
        writeDelay(paths, readAllLines(path).value(0).section(u',', 0, 0));
    } else {
        QFAIL(qPrintable(u"no rewrite for "_s + relative));
    }
}

} // namespace

class TestGoldenFiles : public QObject
{
    Q_OBJECT
    platform::testing::FixedClock m_clock{store::testing::testMoment()};

private Q_SLOTS:
    void written_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(goldenCases().size()); ++i)
            QTest::newRow(goldenCases()[i].name) << i;
    }
    void written()
    {
        QFETCH(int, index);
        const GoldenCase &c = goldenCases()[index];
        Firm firm;
        c.build(firm.paths);
        const QByteArray golden = fixtureBytes(u"golden/"_s + c.golden);
        QVERIFY(!golden.isEmpty());
        QCOMPARE(firm.bytes(c.written), golden);
        // No temporary file is left behind, and no protocol line written.
        for (const QString &file : firm.files())
            QVERIFY2(!file.endsWith(u".tmp") && !file.endsWith(u".new") && QFileInfo(file).fileName() != u"1"
                         && file != u"vorna/klient" && file != u"vorna/oplata" && file != u"vorna/naklout"
                         && file != u"protokol.txt",
                     qPrintable(file));
    }

    // Every file of the fixture firms comes back byte for byte.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("firmFolder");
        QTest::addColumn<QString>("file");
        const QDir root(fixturesDir() + u"/roundtrip");
        const QStringList firms = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QVERIFY(firms.size() >= 2);
        for (const QString &firm : firms) {
            const QDir dir(root.filePath(firm));
            QStringList files;
            QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << dir.relativeFilePath(it.next());
            files.sort();
            for (const QString &file : files)
                QTest::newRow(qPrintable(firm + u'/' + file)) << firm << file;
        }
    }
    void roundTrip()
    {
        QFETCH(QString, firmFolder);
        QFETCH(QString, file);
        Firm firm;
        // Rewrites of one file must not depend on the others, so each row
        // starts from the whole fixture firm and compares all its files.
        firm.copyFrom(fixturesDir() + u"/roundtrip/"_s + firmFolder);
        const QStringList before = firm.files();
        rewriteUnchanged(firm, u"roundtrip/"_s + firmFolder, file);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(firm.files(), before);
        for (const QString &f : before)
            QCOMPARE(firm.bytes(f), fixtureBytes(u"roundtrip/"_s + firmFolder + u'/' + f));
    }

};

VORNA_TEST(TestGoldenFiles)
#include "test_golden.moc"
